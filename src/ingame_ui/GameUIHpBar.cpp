/*
 * Picks the enemy whose health is shown and animates its bar. An enemy that is hurt takes the
 * display at once; otherwise the controller chooses on every third frame, preferring the sole
 * enemy in the fight and then the one under the centre of the screen. SetEnemy() is the gate for
 * these changes: it swaps the bar to suit the enemy's type and fills it. Later hits shorten the
 * fill by the damage and leave a trail of two pieces that shrinks away. A status icon shows either
 * a running status or its build-up.
 */
#include "ingame_ui/GameUIHpBar.h"

#include "config/EnemyRecords.h"
#include "enemies/EnemyBase.h"
#include "enemies/modules/EnemyBuffModule.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/host/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTween.h"
#include "framework/EventTool.h"
#include "framework/Lang.h"
#include "framework/LayerTools.h"
#include "level/LevelCore.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"

namespace nf {
namespace {

constexpr int kLevelFormat = 102001;
/// The choice is made on every third frame only.
constexpr int kFramesPerChoice = 3;
/// Keeps the bar of a dead enemy from lingering.
constexpr float kForgetAtOnce = 9999;

/// Every enemy that the level knows is an EnemyBase.
EnemyBase* AsEnemy(LevelEnemy* enemy) {
    return static_cast<EnemyBase*>(enemy);
}

}  // namespace

void GameUIHpBar::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("hpBar", hpBar);
    fields.Required("followL", followL);
    fields.Required("followR", followR);
    fields.Required("nameText", nameText);
    fields.Required("lvText", lvText);
}

void GameUIHpBar::OnCreated() {
    // The full size, against which shares are measured. It must be read before a value is set,
    // because afterwards the rectangle has the width of the current fill.
    startWidth = hpBar->SizeDelta().x;
    startHeight = hpBar->SizeDelta().y;
}

void GameUIHpBar::SetCurValue(float curPercent) {
    // A value set outright leaves no trail, so nothing from the enemy shown before runs on.
    ResetFollow();
    hpBar->SetSizeDelta({startWidth * curPercent, startHeight});
}

void GameUIHpBar::SetText(const std::string& name, int level) {
    nameText->SetPlainText(name);
    lvText->SetPlainText(Lang::Get(kLevelFormat, level));
}

void GameUIHpBar::BeDamage(float percent) {
    const float width = hpBar->SizeDelta().x;
    // The loss is a share of the full width but cannot exceed what is left. On a bar 200 wide with
    // 30 remaining, a hit of 0.25 would take 50, so it takes 30 and the trail gets no more than
    // that.
    const float lost = std::min(startWidth * percent, width);
    hpBar->SetSizeDelta({std::max(width - lost, 0.0f), startHeight});
    followSeq.Kill();
    // A negative share is a gain: the fill has already widened above, and there is no loss for a
    // trail to show.
    if (percent < 0) {
        ResetFollow();
        return;
    }
    const double now = Time::UnscaledNow();
    float delay = 0;
    for (const Handle<UiRect>& piece : {followL, followR}) {
        // After a pause the trail starts afresh and waits before it shrinks. A hit that follows
        // quickly adds to what remains and shrinks without a wait: if 12 is left in each piece and
        // 20 is lost, each goes to 22.
        if (now - hitTime > NotDecayInterval) {
            piece->SetSizeDelta({lost / 2, piece->SizeDelta().y});
            delay = DecayDelay;
        } else {
            piece->SetSizeDelta({piece->SizeDelta().x + lost / 2, piece->SizeDelta().y});
        }
    }
    // Both pieces shrink together, on unscaled time like the hit times above, so slowed game time
    // does not stretch the trail.
    followSeq = Tween::Sequence(this)
                    .AppendInterval(delay)
                    .Append(UiTween::SizeDelta(followL, {0, followL->SizeDelta().y}, DecayTime))
                    .Join(UiTween::SizeDelta(followR, {0, followR->SizeDelta().y}, DecayTime))
                    .Unscaled();
    // Stored after the loop, since both pieces must be compared with the hit before this one.
    hitTime = now;
}

void GameUIHpBar::ResetFollow() {
    // The animation goes first, or it would write its own widths over the zeros.
    followSeq.Kill();
    for (const Handle<UiRect>& piece : {followL, followR}) piece->SetSizeDelta({0, piece->SizeDelta().y});
}

float GameUIHpBar::FillWidth() const {
    return hpBar->SizeDelta().x;
}

float GameUIHpBar::FollowWidth() const {
    return followL->SizeDelta().x + followR->SizeDelta().x;
}

void GameUIEnemyBuff::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("type", type);
    fields.Required("fillImg", fillImg);
    fields.Required("processActive", processActive);
    fields.Required("processUnActive", processUnActive);
}

void GameUIEnemyBuff::SetTarget(Handle<EnemyBase> target) {
    enemy = target;
    const EnemyBase* shown = target.Get();
    const EnemyBuffModule* statuses = shown ? shown->BuffModule.Get() : nullptr;
    GetObject().SetActive(statuses && (statuses->GetBuff(type) || statuses->GetBuffAccPercent(type) > 0));
}

void GameUIEnemyBuff::Refresh() {
    const EnemyBase* shown = enemy.Get();
    const EnemyBuffModule* statuses = shown ? shown->BuffModule.Get() : nullptr;
    if (!statuses) return;
    // A running status takes precedence over build-up. The two helper objects tell them apart, as
    // both use the same fill image.
    if (const EnemyBuffBase* active = statuses->GetBuff(type).Get()) {
        GetObject().SetActive(true);
        processActive->SetActive(true);
        processUnActive->SetActive(false);
        fillImg->SetFillAmount(active->GetPercent());
        return;
    }
    const float buildUp = statuses->GetBuffAccPercent(type);
    if (buildUp <= 0) {
        GetObject().SetActive(false);
        return;
    }
    GetObject().SetActive(true);
    processActive->SetActive(false);
    processUnActive->SetActive(true);
    fillImg->SetFillAmount(buildUp);
}

void GameUIHpBarCtrl::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("normalBar", normalBar);
    fields.Required("eliteBar", eliteBar);
    fields.Required("bossBar", bossBar);
    fields.Required("enemyBuffs", enemyBuffs);
    fields.Required("enemyBuffContent", enemyBuffContent);
    fields.Required("buffPosList", buffPosList);
}

void GameUIHpBarCtrl::OnCreated() {
    HideBars();
}

void GameUIHpBarCtrl::OnEnabled() {
    EventTool::Reg(EventKey::OnEnemyHurt, {this, &GameUIHpBarCtrl::OnEnemyHurt});
}

void GameUIHpBarCtrl::OnDisabled() {
    EventTool::UnReg(EventKey::OnEnemyHurt, {this, &GameUIHpBarCtrl::OnEnemyHurt});
}

void GameUIHpBarCtrl::OnEnemyHurt(Handle<EnemyBase> enemy, float damagePercent) {
    // Comes first, so that the damage lands on the bar of the enemy that was hurt. For the enemy
    // already on show it returns early, and the trail of earlier hits lives on.
    SetEnemy(enemy);
    if (GameUIHpBar* bar = curActiveBar.Get()) bar->BeDamage(damagePercent);
}

void GameUIHpBarCtrl::OnUpdate(float) {
    for (const Handle<GameUIEnemyBuff>& icon : enemyBuffs) icon->Refresh();
    if (++frame % kFramesPerChoice == 0) Choose();
}

void GameUIHpBarCtrl::Choose() {
    const LevelCore& level = LevelCore::Ins();
    // A dead enemy's bar goes at once, wherever the aim is: its body no longer answers the aim, and waiting for the
    // aim to have left it would leave an empty bar up.
    if (const EnemyBase* shown = enemyTarget.Get(); shown && shown->IsDead()) {
        noTargetTime = kForgetAtOnce;
        NoTarget();
    }
    // A lone opponent keeps its bar wherever the player aims, so neither sight nor facing is asked
    // about.
    if (level.FightEnemies().size() == 1) {
        SetEnemy(AsEnemy(level.FightEnemies().front().Get()));
        return;
    }
    EnemyBase* enemy = EnemyInSight();
    if (!enemy) {
        NoTarget();
        return;
    }
    const PlayerCore& player = PlayerCore::Ins();
    if (const PlayerInstance* instance = player.Player().Get()) {
        const Vector3 forward = instance->GetObject().GetTransform().Forward();
        // Feet to feet, so that this asks about facing only: measured to its chest, an enemy at arm's length in
        // front lies further above the facing than the limit, and the bar would go on naming whoever it named before.
        const Vector3 toEnemy = enemy->GetTransform().Position() - player.PlayerPosition();
        constexpr float kTiny = 1e-15f;
        // An enemy outside the angle changes nothing: the present bar stays, and the time without
        // a target does not grow. A vector of next to no length has no direction to compare, so
        // the angle is not asked about then.
        if (glm::length(forward) * glm::length(toEnemy) >= kTiny && Angle(forward, toEnemy) >= kMaxAngle) return;
    }
    if (enemy->IsDead()) {
        noTargetTime = kForgetAtOnce;
        NoTarget();
    } else if (enemy->CanShowHpBar()) {
        SetEnemy(enemy);
        noTargetTime = 0;
    }
}

EnemyBase* GameUIHpBarCtrl::EnemyInSight() const {
    const Camera* camera = Camera::Main().Get();
    if (!camera) return nullptr;
    const Ray aim = camera->ScreenPointToRay(Screen::Size() / 2.0f);
    const std::optional<RayHit> hit = Physics::Raycast(aim, kRayLength, LayerTools::EnemyHpBarMask, Triggers::Ignore);
    if (!hit) return nullptr;
    // The ray may strike a part of the body, so the enemy is looked for upwards from there.
    EnemyBase* enemy = AsEnemy(hit->GetObject().GetComponentInParent<LevelEnemy>().Get());
    if (!enemy || !enemy->CanShowBloodBar()) return nullptr;
    const Vector3 eye = camera->GetObject().GetTransform().Position();
    const Vector3 toEnemy = enemy->CenterPoint() - eye;
    // The second ray runs from the eye to the enemy's centre and no further, so obstacles behind
    // it do not count. At zero distance there is no direction to divide out, and the ray is left
    // out.
    const float distance = glm::length(toEnemy);
    if (distance > 0 &&
        Physics::Raycast({eye, toEnemy / distance}, distance, LayerTools::EnemyViewObstacleMask, Triggers::Ignore)) {
        return nullptr;
    }
    return enemy;
}

void GameUIHpBarCtrl::NoTarget() {
    // Called from the choice, which runs on every third frame, so it counts three frames at a
    // time: 0.06 seconds for frames of 0.02. The sum goes back to zero when an enemy in sight gets
    // the bar.
    noTargetTime += kFramesPerChoice * Time::Delta();
    if (noTargetTime > kForgetSeconds) SetEnemy(nullptr);
}

void GameUIHpBarCtrl::SetEnemy(Handle<EnemyBase> enemy) {
    // The choice names the same enemy again and again; without this return each time would refill
    // the bar and wipe its trail.
    if (enemy == enemyTarget) return;
    enemyTarget = enemy;
    HideBars();
    curActiveBar = nullptr;
    const EnemyBase* shown = enemy.Get();
    if (!shown) return;
    const EnemyConfig& config = shown->Config();
    // A type that is neither elite nor normal gets the boss bar.
    curActiveBar = config.Type == static_cast<int>(EnemyType::Elite)    ? eliteBar
                   : config.Type == static_cast<int>(EnemyType::Normal) ? normalBar
                                                                        : bossBar;
    curActiveBar->GetObject().SetActive(true);
    curActiveBar->SetCurValue(shown->GetHpPercent());
    curActiveBar->SetText(Lang::Get(config.Name), shown->CurLevel);
}

void GameUIHpBarCtrl::OnHideEnemyBar() {
    HideBars();
    // The target has to be forgotten together with the bar. Otherwise SetEnemy() would take the
    // same enemy for one already on show and leave its bar hidden.
    enemyTarget = nullptr;
    curActiveBar = nullptr;
}

void GameUIHpBarCtrl::HideBars() {
    for (const Handle<GameUIHpBar>& bar : {normalBar, eliteBar, bossBar}) bar->GetObject().SetActive(false);
    for (const Handle<GameUIEnemyBuff>& icon : enemyBuffs) icon->GetObject().SetActive(false);
}

}  // namespace nf
