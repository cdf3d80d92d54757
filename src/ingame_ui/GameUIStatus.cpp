/*
 * Shows the player's condition during play: rounds left, flashes for hurts and pills, experience,
 * health, stamina and running buffs. Most of it is driven by events: handlers registered with
 * EventTool in Init or OnCreated look up the current values and redraw their own part. Health,
 * stamina and the buff countdowns are instead read afresh in OnUpdate. Effects that go out by
 * themselves are ended by a scheduled task, which a newer event of the same kind stops and starts
 * again. GetExp also writes the player's level and experience back, and its next animation starts
 * from there.
 */
#include "ingame_ui/GameUIStatus.h"

#include "ingame_ui/GameUI.h"
#include "ingame_ui/GameUIControls.h"
#include "ingame_ui/GameUIMenu.h"

#include <fmt/format.h>

#include "config/WeaponRecords.h"
#include "engine/core/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticles.h"
#include "engine/ui/UiRect.h"
#include "framework/CfgCore.h"
#include "framework/EventTool.h"
#include "framework/audio/AudioCore.h"
#include "framework/ui/UIBtnBase.h"
#include "level/LevelCore.h"
#include "player/PlayerBuff.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "player/ToPlayerDamage.h"
#include "player/weapons/PlayerWeaponBase.h"
#include "services/BagCore.h"
#include "services/TalentCore.h"
#include "services/WeaponData.h"

namespace nf {
namespace {

/// The special weapon whose rounds look like a rifle's.
constexpr int kRifleRoundSpecial = 1060501;
constexpr float kHurtSeconds = 1, kHealSeconds = 3;
// These take turns at indices 1 to 3 of getHurtEffects; index 0 is lit with each of them, which is
// why Init asks for four entries.
constexpr int kSecondaryHurtFlashes = 3;

/// The lesson on free ammunition points at the shop's button, which the display shows only from a point in the story:
/// before that it would point at nothing.
bool ShopButtonShown() {
    // The display, its menu or the button may each be empty, and the answer is then no. The whole
    // hierarchy is tested, so a button inside a hidden panel does not count as shown.
    const Handle<GameUI> hud = GameUI::Get();
    const GameUIMenu* menu = hud ? hud->menu.Get() : nullptr;
    const UIBtnBase* shop = menu ? menu->shopBtn.Get() : nullptr;
    return shop && shop->GetObject().IsActiveInHierarchy();
}

// Gives an index into ammoTypeSprites, which is read with a bounds check, so the list needs at
// least five pictures. Index 3 serves whatever weapon has no case of its own, apart from the one
// special weapon that borrows the rifle's.
size_t AmmoSprite(const WeaponConfig& config) {
    switch (config.WeaponType) {
        case WeaponType::Pistol: return 0;
        case WeaponType::Rifle: return 1;
        case WeaponType::Shotgun: return 2;
        case WeaponType::Injecter: return 4;
        default: return config.ID == kRifleRoundSpecial ? 1 : 3;
    }
}

// Plays the particles explicitly, so that an effect still showing from last time begins again
// rather than just staying on.
void Restart(const Handle<SceneObject>& effect) {
    effect->SetActive(true);
    UiParticles::PlayAll(*effect);
}

}  // namespace

// The ammunition box.

void GameUIAmmo::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("ammoCntNode", ammoCntNode);
    fields.Required("ammoTypeImg", ammoTypeImg);
    fields.Required("ammoTypeSprites", ammoTypeSprites);
    fields.Required("ammoText", ammoText);
}

void GameUIAmmo::Init() {
    EventTool::Reg(EventKey::OnChangedAmmo, {this, &GameUIAmmo::OnChangedMagazine});
    EventTool::Reg(EventKey::OnGetBullet, {this, &GameUIAmmo::OnChangedMagazine});
    EventTool::Reg(EventKey::OnEquipWeapon, {this, &GameUIAmmo::OnEquipWeapon});
}

// This is the one place that shows the box; OnChangedMagazine can only hide it. A thrower's box
// therefore stays hidden when ammunition events arrive while it is held.
void GameUIAmmo::OnEquipWeapon(Handle<PlayerWeaponBase> weapon) {
    const PlayerWeaponBase* held = weapon.Get();
    if (!held) return;
    const WeaponConfig& config = held->Config();
    if (config.WeaponType == WeaponType::Thrower) {
        ammoCntNode->SetActive(false);
        return;
    }
    // A melee weapon leaves the picture as the last gun set it.
    if (config.WeaponType != WeaponType::MeleeWeapon) ammoTypeImg->SetSprite(ammoTypeSprites.at(AmmoSprite(config)));
    ammoCntNode->SetActive(true);
    OnChangedMagazine();
}

// Serves both ammunition events and OnEquipWeapon, so it takes no arguments and reads the magazine
// from the weapon in hand and the reserve from the bag.
void GameUIAmmo::OnChangedMagazine() {
    const PlayerInstance* player = PlayerCore::Ins().Player().Get();
    const PlayerWeaponBase* weapon = player ? player->CurWeapon().Get() : nullptr;
    if (!weapon) {
        // Bare hands, or a gun put away: an empty box would only be clutter.
        ammoCntNode->SetActive(false);
        return;
    }
    const WeaponData& data = weapon->Data();
    const int bag = BagCore::Ins().GetAmmoCount(weapon->Config().BulletID);
    // Empty is tested before full, so a magazine that is both gets the empty colour. With 0 in the
    // magazine and 12 in the bag the text is 0 in red, a slash, and 12 in grey.
    const char* magazineColour = data.IsMagazineEmpty()                   ? "<color=#F24F4F>"
                                 : data.magazine == data.GetMaxMagazine() ? "<color=#18E269>"
                                                                          : "<color=#ACACAC>";
    const char* bagColour = bag > 0 ? "<color=#ACACAC>" : "<color=#F24F4F>";
    ammoText->SetText(fmt::format("{0}{1}</color>/{2}{3}</color>", magazineColour, data.magazine, bagColour, bag));
    // Goes out only when neither the magazine nor the bag has a round left, and again on each
    // later refresh that finds the same.
    if (data.magazine == 0 && bag == 0 && ShopButtonShown())
        EventTool::Send(EventKey::TeachEvent, "ShopFreeBulletTeach");
}

// The screen's effects.

void GameUIScreenEffects::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("getHurtEffects", getHurtEffects);
    fields.Required("zhenZiEffect", zhenZiEffect);
    fields.Required("fireEffect", fireEffect);
    fields.Required("poisonEffect", poisonEffect);
    fields.Required("paralysisEffect", paralysisEffect);
    fields.Required("takePillEffect", takePillEffect);
}

void GameUIScreenEffects::Init() {
    // OnPlayerHurtEffect indexes the list without a check, so its size has to be settled here.
    if (getHurtEffects.size() != 1 + kSecondaryHurtFlashes) Fail("getHurtEffects: there must be four");
    EventTool::Reg(EventKey::OnPlayerGetHurt, {this, &GameUIScreenEffects::OnPlayerHurtEffect});
    EventTool::Reg(EventKey::OnPlayerTakePill, {this, &GameUIScreenEffects::OnPlayerTakePill});
    HideHurt();
    for (const Handle<SceneObject>& overlay : {fireEffect, poisonEffect, paralysisEffect, takePillEffect}) {
        overlay->SetActive(false);
    }
}

// Harm from a buff gives no flash at all. Any other hurt lights the common flash and the next of
// the three secondary ones: the first four hurts light entries 1, 2, 3 and then 1 again.
void GameUIScreenEffects::OnPlayerHurtEffect(HurtPlayerEffectType type) {
    if (type == HurtPlayerEffectType::Buff) return;
    if (type == HurtPlayerEffectType::ZhenZi) zhenZiEffect->SetActive(true);
    getHurtEffects[0]->SetActive(true);
    getHurtEffects[1 + hurtEffectIndex % kSecondaryHurtFlashes]->SetActive(true);
    ++hurtEffectIndex;
    // The old countdown must be stopped first, or it would put out the new flash early. Hurts less
    // than a second apart thus keep the earlier flashes lit too, and they all go out together one
    // second after the last.
    Scheduler::Stop(effectHandle);
    effectHandle = Scheduler::Start(HideHurtLater(), TaskStage::RealTime);
}

// A second pill starts the three seconds anew: taken two seconds after the first, it keeps the
// effect up until five seconds after the first.
void GameUIScreenEffects::OnPlayerTakePill() {
    if (const Handle<GameUI> hud = GameUI::Get()) hud->controls->RefreshPillCount();
    Restart(takePillEffect);
    Scheduler::Stop(healeffectHandle);
    healeffectHandle = Scheduler::Start(HideHealLater(), TaskStage::RealTime);
}

// No timer runs for these, so an overlay stays until the caller passes false for it.
void GameUIScreenEffects::ShowOverlay(Overlay overlay, bool shown) {
    switch (overlay) {
        case Overlay::Fire: fireEffect->SetActive(shown); break;
        case Overlay::Poison: poisonEffect->SetActive(shown); break;
        case Overlay::Paralysis: paralysisEffect->SetActive(shown); break;
    }
}

void GameUIScreenEffects::HideHurt() {
    for (const Handle<SceneObject>& flash : getHurtEffects) flash->SetActive(false);
    zhenZiEffect->SetActive(false);
}

Task GameUIScreenEffects::HideHurtLater() {
    co_await Seconds(kHurtSeconds);
    HideHurt();
}

Task GameUIScreenEffects::HideHealLater() {
    co_await Seconds(kHealSeconds);
    takePillEffect->SetActive(false);
}

// The experience bar.

void GameUIExpBar::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("expArea", expArea);
    fields.Required("expSlider", expSlider);
    fields.Required("expText", expText);
    fields.Required("levelUpIcon", levelUpIcon);
    fields.Required("levelUpEft", levelUpEft);
}

// Animates from the level and experience stored in the player's attributes to the ones passed in,
// then stores the new ones. Both levels need a record in TbPlayerUpConfig, since a share is the
// experience divided by what that level asks for.
void GameUIExpBar::GetExp(int curLevel, int gainExp, int curExp) {
    nf::PlayerAttr& attributes = PlayerCore::Ins().PlayerAttr();
    const auto& levels = CfgCore::Configs().TbPlayerUpConfig;
    const auto share = [&](int level, int exp) { return static_cast<float>(exp) / levels.Get(level).Exp; };
    // Copied now because attributes is a reference and its values are overwritten at the end.
    const int storedLevel = attributes.playerLevel;
    const float storedShare = share(storedLevel, attributes.curExp);

    expArea->SetActive(true);
    levelUpIcon->SetActive(curLevel > storedLevel);
    expText->SetPlainText(fmt::format("{0}EXP", gainExp));

    // One sweep of the bar. Its length is the same however far it goes, and the slider's listeners
    // are not told of the values in between.
    const auto pass = [this](float from, float to) {
        return Tween::Between(expSlider, from, to, 1,
                              [slider = expSlider](float value) { slider->SetValueWithoutNotify(value); })
            .SetEase(Ease::Linear);
    };
    const auto levelUp = [this] {
        AudioCore::Ins().PlayUI(kLevelUpSound);
        Restart(levelUpEft);
    };
    // A running sequence is not stopped: a second kill in quick succession plays over it.
    expSeq = Tween::Sequence(this);
    if (curLevel <= storedLevel) {
        expSeq.Append(pass(storedShare, share(curLevel, curExp)));
    } else {
        // The bar fills once for each level gained and then goes on to the new share. From level 2
        // at a half to level 4 at a fifth it runs 0.5 to 1, 0 to 1 and 0 to 0.2, with the level-up
        // sound and effect after each of the first two.
        expSeq.Append(pass(storedShare, 1)).AppendCallback({this, levelUp});
        for (int level = storedLevel + 1; level < curLevel; ++level) {
            expSeq.Append(pass(0, 1)).AppendCallback({this, levelUp});
        }
        expSeq.Append(pass(0, share(curLevel, curExp)));
    }
    // The finished bar stays up for a moment before the area and the icon are hidden.
    expSeq.AppendInterval(1)
        .AppendCallback({this,
                         [this] {
                             expArea->SetActive(false);
                             levelUpIcon->SetActive(false);
                         }})
        .Unscaled();

    constexpr int kFirstTalentLevel = 2, kLastTalentLevel = 9;
    // Depends on the level reached and not on having just risen to it, so each gain of experience
    // from level 2 to level 9 sends it.
    if (curLevel >= kFirstTalentLevel && curLevel <= kLastTalentLevel) {
        EventTool::Send(EventKey::TeachEvent, "TalentTeach");
    }
    // Stored at once, without waiting for the animation, so a gain that comes while the bar still
    // moves starts from the right values.
    attributes.playerLevel = curLevel;
    attributes.curExp = curExp;
}

// Health and stamina.

void GameUIPlayerArea::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("HPArea", HPArea);
    fields.Required("EnduranceArea", EnduranceArea);
    fields.Required("hpBar", hpBar);
    // This and tiliLowEffect2 may be absent from a layout, so OnUpdate tests both before using
    // them.
    fields.Optional("hpBarHead", hpBarHead);
    fields.Required("hpBarColors", hpBarColors);
    fields.Required("enduranceBar", enduranceBar);
    fields.Required("fullScreenHpLowEffect", fullScreenHpLowEffect);
    fields.Required("hpLowEffect", hpLowEffect);
    fields.Required("tiliLowEffect", tiliLowEffect);
    fields.Optional("tiliLowEffect2", tiliLowEffect2);
    fields.Required("ExposedImg1", ExposedImg1);
    fields.Required("ExposedImg2", ExposedImg2);
    fields.Required("ExposedImg3", ExposedImg3);
}

void GameUIPlayerArea::OnCreated() {
    // OnUpdate picks a colour by band, 0 to 2, without checking the size.
    if (hpBarColors.size() != 3) Fail("hpBarColors: high, middle and low");
    EventTool::Reg(EventKey::OnPlayerHpMaxChange, {this, &GameUIPlayerArea::OnHpMaxChange});
    EventTool::Reg(EventKey::OnPlayerEnduranceMaxChange, {this, &GameUIPlayerArea::OnEnduranceMaxChange});
}

void GameUIPlayerArea::OnDestroyed() {
    EventTool::UnReg(EventKey::OnPlayerHpMaxChange, {this, &GameUIPlayerArea::OnHpMaxChange});
    EventTool::UnReg(EventKey::OnPlayerEnduranceMaxChange, {this, &GameUIPlayerArea::OnEnduranceMaxChange});
}

// While there is no player the bars keep what they last showed.
void GameUIPlayerArea::OnUpdate(float) {
    PlayerCore& core = PlayerCore::Ins();
    if (!core.Player()) return;
    const nf::PlayerAttr& attributes = core.PlayerAttr();

    constexpr float kStaminaShownBelow = 0.98f;
    const float stamina = attributes.GetEndurancePercent();
    // The parent is switched, so that whatever frames the bar goes with it. At 98 percent or more
    // it is hidden.
    enduranceBar->GetObject().Parent()->SetActive(stamina < kStaminaShownBelow);
    enduranceBar->SetFillAmount(stamina);
    tiliLowEffect->SetActive(attributes.IsExhausted);
    if (tiliLowEffect2) tiliLowEffect2->SetActive(attributes.IsExhausted);

    constexpr float kHigh = 0.65f, kMiddle = 0.3f;
    hpBar->SetFillAmount(attributes.GetHPPercent());
    const float health = hpBar->FillAmount();
    // Both limits belong to the band below them: 0.65 is already middle and 0.3 already low. The
    // low band also turns on both warnings further down, and it includes zero health.
    const size_t band = health > kHigh ? 0 : health > kMiddle ? 1 : 2;
    hpBar->SetColor(hpBarColors[band]);
    if (hpBarHead) hpBarHead->SetColor(hpBarColors[band]);
    fullScreenHpLowEffect->SetActive(band == 2);
    hpLowEffect->SetActive(band == 2);

    // At most one of the three pictures is on, since each is tied to a different state.
    const FightState exposure = LevelCore::Ins().GetCurEnemyFightState();
    ExposedImg1->SetActive(exposure == FightState::Calm);
    ExposedImg2->SetActive(exposure == FightState::Alert);
    ExposedImg3->SetActive(exposure == FightState::Fight);
}

void GameUIPlayerArea::OnHpMaxChange() {
    // The cast keeps the ratio from being cut to a whole number. The configured starting health
    // gives HpMinLength and twice that health twice the length, until HpMaxLength stops it; a
    // maximum below the start still gets HpMinLength.
    const float base = static_cast<float>(CfgCore::Configs().TbPlayerConfig.Get(1).HP);
    const float width = PlayerCore::Ins().PlayerAttr().HpMax / base * HpMinLength;
    HPArea->SetSize(kAxisX, std::clamp(width, HpMinLength, HpMaxLength));
}

void GameUIPlayerArea::OnEnduranceMaxChange() {
    const float base = static_cast<float>(CfgCore::Configs().TbPlayerConfig.Get(1).Stamina);
    const float width = PlayerCore::Ins().PlayerAttr().EnduranceMax / base * EnduranceMinLength;
    EnduranceArea->SetSize(kAxisX, std::clamp(width, EnduranceMinLength, EnduranceMaxLength));
}

// Buffs.

void GameUIPlayerBuff::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("type", type);
    fields.Required("timeTxt", timeTxt);
}

// Looks the buff up by this cell's type, so opening a cell that is already open simply picks up
// the current buff. With no such buff the cell stays hidden.
void GameUIPlayerBuff::OnOpen() {
    buff = PlayerCore::Ins().GetCurBuff(type);
    GetObject().SetActive(static_cast<bool>(buff));
}

void GameUIPlayerBuff::OnClose() {
    buff = nullptr;
    GetObject().SetActive(false);
}

void GameUIPlayerBuff::OnUpdate(float) {
    const PlayerBuff* active = buff.Get();
    // The buff can be gone without OnClose having been called; the cell then hides itself, and
    // OnOpen is what brings it back.
    if (!active) {
        GetObject().SetActive(false);
        return;
    }
    // Rounded down: with 10 seconds in all and 2.3 gone it reads 7s, and during the last second
    // 0s.
    timeTxt->SetPlainText(fmt::format("{0}s", static_cast<int>(std::floor(active->lastTime - active->curTime))));
}

void PlayerBuffCtrl::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("buffs", buffs);
    fields.Required("deathExemptionBuff", deathExemptionBuff);
}

void PlayerBuffCtrl::OnCreated() {
    EventTool::Reg(EventKey::OnPlayerBuffAdd, {this, &PlayerBuffCtrl::OnBuffAdd});
    EventTool::Reg(EventKey::OnPlayerBuffRemove, {this, &PlayerBuffCtrl::OnBuffRemove});
    EventTool::Reg(EventKey::OnPlayerBuffRemoveAll, {this, &PlayerBuffCtrl::CloseAll});
    EventTool::Reg(EventKey::OnTalentActived, {this, &PlayerBuffCtrl::OnTalentActived});
    EventTool::Reg(EventKey::OnTalentReset, {this, &PlayerBuffCtrl::OnTalentReset});
    EventTool::Reg(EventKey::OnHolyCntChange, {this, &PlayerBuffCtrl::ShowCharge});
    CloseAll();
    deathExemptionBuff->SetActive(false);
}

void PlayerBuffCtrl::OnDestroyed() {
    EventTool::UnReg(EventKey::OnPlayerBuffAdd, {this, &PlayerBuffCtrl::OnBuffAdd});
    EventTool::UnReg(EventKey::OnPlayerBuffRemove, {this, &PlayerBuffCtrl::OnBuffRemove});
    EventTool::UnReg(EventKey::OnPlayerBuffRemoveAll, {this, &PlayerBuffCtrl::CloseAll});
    EventTool::UnReg(EventKey::OnTalentActived, {this, &PlayerBuffCtrl::OnTalentActived});
    EventTool::UnReg(EventKey::OnTalentReset, {this, &PlayerBuffCtrl::OnTalentReset});
    EventTool::UnReg(EventKey::OnHolyCntChange, {this, &PlayerBuffCtrl::ShowCharge});
    CloseAll();
}

void PlayerBuffCtrl::OnStarted() {
    // The events report only changes, so a talent that was active before this started has to be
    // asked for here.
    if (!TalentCore::Ins().CheckIsTalentAttrActived(E_TalentAttrType::DeathExemption)) return;
    deathExemptionBuff->SetActive(true);
    if (const PlayerInstance* player = PlayerCore::Ins().Player().Get()) ShowCharge(player->HolyCount());
}

void PlayerBuffCtrl::OnBuffAdd(PlayerBuffType type) {
    if (const Handle<GameUIPlayerBuff> cell = FirstOf(type)) cell->OnOpen();
}

void PlayerBuffCtrl::OnBuffRemove(PlayerBuffType type) {
    if (const Handle<GameUIPlayerBuff> cell = FirstOf(type)) cell->OnClose();
}

void PlayerBuffCtrl::CloseAll() {
    for (const Handle<GameUIPlayerBuff>& cell : buffs) cell->OnClose();
}

void PlayerBuffCtrl::OnTalentActived(int talentId) {
    if (talentId == kDeathExemptionTalent) deathExemptionBuff->SetActive(true);
}

void PlayerBuffCtrl::OnTalentReset() {
    deathExemptionBuff->SetActive(false);
    // The charge mark is brought up to date even though its icon is now hidden, so that it is not
    // stale when the talent is taken again.
    if (const PlayerInstance* player = PlayerCore::Ins().Player().Get()) ShowCharge(player->HolyCount());
}

void PlayerBuffCtrl::ShowCharge(int count) {
    // The second child marks the charge as spent: shown at a count of 0, hidden from 1 up. The
    // icon must therefore keep at least two children, in this order.
    deathExemptionBuff->ChildAt(1)->SetActive(count <= 0);
}

// If two cells had the same type, only the earlier would ever open. A type without a cell gives an
// empty handle, which both callers take as nothing to do.
Handle<GameUIPlayerBuff> PlayerBuffCtrl::FirstOf(PlayerBuffType type) const {
    for (const Handle<GameUIPlayerBuff>& cell : buffs) {
        if (cell->type == type) return cell;
    }
    return nullptr;
}

}  // namespace nf
