/*
 * Draws the weapon wheel, its slots, the button that asks for it and the crosshair. Showing the
 * wheel takes one pause on the game and redraws each slot from the equipped weapons, the bag and
 * the weapon in hand; a click on a filled slot passes the weapon's id to the player and hides the
 * wheel. Hiding ends in OnDisabled(), which gives the pause back, so the holding flag must change
 * together with the TimeTools calls. The button opens nothing itself but goes through the player,
 * and the crosshair follows the equip, aim, fire and hit events.
 */
#include "ingame_ui/GameUIWeaponWheel.h"

#include "config/WeaponRecords.h"
#include "engine/core/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/EventTool.h"
#include "framework/TimeTools.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UITools.h"
#include "ingame_ui/tutorials/TeachBase.h"
#include "ingame_ui/tutorials/TeachCore.h"
#include "level/LevelCore.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "player/weapons/MeleeBase.h"
#include "player/weapons/PlayerWeaponBase.h"
#include "player/weapons/WeaponDetailType.h"
#include "services/BagCore.h"
#include "services/WeaponCore.h"
#include "services/WeaponData.h"

namespace nf {
namespace {

constexpr float kUnselectedScale = 0.74f;
// The crosshair's way out to the peak of the kick, and its way back.
constexpr float kKickSeconds = 0.05f, kSettleSeconds = 0.2f;
/// A shot's spread over this is the crosshair's kick, which is at least the minimum.
constexpr float kSpreadPerScale = 2.6f, kMinKick = 1.3f;
const Color kBagLeft = Color::Hex(0x9B9B9B);
const Color kBagEmpty = Color::Hex(0xD84F3D);

// Null while there is no player, so callers test it; it is fetched afresh for each use rather than
// kept.
PlayerInstance* Player() {
    return PlayerCore::Ins().Player().Get();
}

// The index into aimerSprites while aiming. Kinds without a case, such as throwers, get 0, which
// is also the shape when not aiming.
size_t AimShape(WeaponType type) {
    switch (type) {
        case WeaponType::Pistol: return 1;
        case WeaponType::Rifle: return 7;
        case WeaponType::Shotgun: return 4;
        case WeaponType::Injecter: return 6;
        case WeaponType::SpecialWeapon: return 2;
        default: return 0;
    }
}

}  // namespace

// The wheel.

void GameUIWeaponWheel::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("bgButton", bgButton);
    fields.Required("weaponSlot", weaponSlot);
    fields.Required("qualitySprites", qualitySprites);
}

void GameUIWeaponWheel::OnCreated() {
    bgButton->AddListener({this, &GameUIWeaponWheel::Hide});
}

// Forgets any covered wheel first, so that a later ComeBack() cannot act on an old record. The
// object is activated before the hold is considered, because the hold depends on the wheel being
// visible through all its parents; under an inactive parent holding stays false and nothing is
// paused.
void GameUIWeaponWheel::Show() {
    coveredAt.reset();
    GetObject().SetActive(true);
    // A second showing must not take a second hold, which the one hiding would leave behind.
    if (GetObject().IsActiveInHierarchy() && !std::exchange(holding, true)) TimeTools::Pause(this);
    // Slots keep no watch on the bag or the equipment, so they are redrawn at each showing.
    for (const Handle<GameUIWeaponSlot>& slot : weaponSlot) slot->Init(this);
    CoverTheLesson(true);
}

// Hide() clears the wheel's own active flag, so IsShown() is false by now and no return is
// recorded. When a parent goes inactive instead, the flag is still set, and this tells a covered
// wheel from a closed one.
void GameUIWeaponWheel::OnDisabled() {
    // Also when a window closes the display with the wheel open: the game must not stay held by a wheel that is not
    // seen, and the window holds it while it needs to. Nor may the wheel come back with the display by itself,
    // without the hold that it stands for: ComeBack() shows it again, hold and all.
    if (IsShown()) coveredAt = LevelCore::Ins().CurRevivePointUnitId;
    if (std::exchange(holding, false)) TimeTools::Continue(this);
    if (IsShown()) GetObject().SetActive(false);
    CoverTheLesson(false);
}

void GameUIWeaponWheel::ComeBack() {
    // Takes the record out whatever follows, so one covering gives at most one return.
    const std::optional<int> at = std::exchange(coveredAt, std::nullopt);
    // A window that took the player somewhere else, or is loading a level, leaves the wheel behind.
    if (!at || *at != LevelCore::Ins().CurRevivePointUnitId || LoadingUI::IsOpen()) return;
    if (!WeaponCore::Ins().IsEquipOneGun()) return;
    // As Q or the wheel button brings it: the hands hold what they were doing until it goes again.
    if (PlayerInstance* player = Player()) player->Player_WeaponWheel();
    // The player's handling of the request may have shown the wheel already.
    if (!IsShown()) Show();
}

void GameUIWeaponWheel::CoverTheLesson(bool covered) {
    if (const Handle<TeachBase>& lesson = TeachCore::Ins().CurTeaching()) lesson->SetCovered(covered);
}

// A slot.

void GameUIWeaponSlot::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("slotType", slotType);
    fields.Required("btn", btn);
    fields.Required("weaponName", weaponName);
    fields.Required("ammoCount", ammoCount);
    fields.Required("ammoCountCapacity", ammoCountCapacity);
    fields.Required("weaponPic", weaponPic);
    fields.Required("weaponQualityImg", weaponQualityImg);
    fields.Required("selectImg", selectImg);
    fields.Required("kindMark", kindMark);
    fields.Optional("unselectedTint", unselectedTint);
}

void GameUIWeaponSlot::OnCreated() {
    btn->AddListener({this, &GameUIWeaponSlot::OnClickSlot});
}

// Must run before SetData(), which reads the quality frames through the owner. An empty slot hides
// all its weapon parts and keeps just the mark of its kind.
void GameUIWeaponSlot::Init(Handle<GameUIWeaponWheel> wheel) {
    owner = wheel;
    const WeaponCore::Weapon weapon = WeaponCore::Ins().WeaponSlot(slotType);
    kindMark->SetActive(!weapon);
    if (weapon) {
        SetData(*weapon);
        return;
    }
    selectImg->SetActive(false);
    for (Component* part : std::initializer_list<Component*>{weaponName.Get(), ammoCount.Get(), ammoCountCapacity.Get(),
                                                             weaponPic.Get(), weaponQualityImg.Get()}) {
        part->GetObject().SetActive(false);
    }
}

void GameUIWeaponSlot::SetData(const WeaponData& weapon) {
    const WeaponConfig& config = weapon.config;
    // The quality frame is left out of this list, since it depends on the weapon and is switched
    // further down.
    for (Component* part : std::initializer_list<Component*>{weaponName.Get(), ammoCount.Get(), ammoCountCapacity.Get(),
                                                             weaponPic.Get()}) {
        part->GetObject().SetActive(true);
    }
    weaponName->SetPlainText(weapon.Name());
    const int bag = BagCore::Ins().GetAmmoCount(config.BulletID);
    const bool thrower = config.WeaponType == WeaponType::Thrower;
    // A thrower counts what is in the bag: with 3 there and 1 loaded, both labels read 3. With an
    // empty bag it falls back to the magazine, so the last loaded one is still counted.
    ammoCount->SetPlainText(std::to_string(thrower && bag > 0 ? bag : weapon.magazine));
    ammoCountCapacity->SetPlainText(std::to_string(bag));
    ammoCountCapacity->SetColor(bag > 0 ? kBagLeft : kBagEmpty);
    UITools::LoadWeaponWheelIcon(weaponPic, config.WheelIcon);

    constexpr int kFirstFramedQuality = 2;
    const int frame = config.WeaponQuality - kFirstFramedQuality;
    // Quality 2 takes sprite 0 and quality 4 takes sprite 2. Quality 1 gives -1 and a quality past
    // the list gives too high an index; both go without a frame.
    const bool framed = frame >= 0 && frame < static_cast<int>(owner->qualitySprites.size());
    weaponQualityImg->GetObject().SetActive(framed);
    if (framed) weaponQualityImg->SetSprite(owner->qualitySprites[frame]);

    const PlayerInstance* player = Player();
    const PlayerWeaponBase* held = player ? player->CurWeapon().Get() : nullptr;
    // Compared by config id, not by object, because the slot holds the weapon's data and the hand
    // holds its instance.
    const bool inHand = held && held->Config().ID == config.ID;
    selectImg->SetActive(inHand);
    // Size and tint are set for both cases, as the slot may still carry the look of the last
    // showing.
    weaponPic->GetObject().GetTransform().SetLocalScale(Vector3(inHand ? 1 : kUnselectedScale));
    weaponPic->SetColor(inHand ? Color{1, 1, 1} : unselectedTint);
}

void GameUIWeaponSlot::OnClickSlot() {
    // Looked up again rather than remembered from Init(), so the click acts on what is equipped
    // now.
    const WeaponCore::Weapon weapon = WeaponCore::Ins().WeaponSlot(slotType);
    PlayerInstance* player = Player();
    if (!weapon || !player) return;
    if (weapon->config.WeaponType == WeaponType::Thrower && weapon->IsMagazineEmpty()) {
        // Nothing to load it with: the wheel stays open for another choice.
        if (BagCore::Ins().GetAmmoCount(weapon->config.BulletID) <= 0) return;
        // The argument is worked out first: the magazine is loaded, and the number that
        // ReloadMagazine() returns is what the bag is charged with. This comes before the
        // equipping, so the thrower is in hand already loaded.
        BagCore::Ins().ReduceAmmo(*weapon, weapon->ReloadMagazine());
    }
    player->LoadWeaponInstance(weapon->config.ID);
    if (GameUIWeaponWheel* wheel = owner.Get()) wheel->Hide();
}

// The wheel's button.

void GameUIWheelBtn::WheelImg::Describe(Fields& fields) {
    fields.Required("type", type);
    fields.Required("sprite", sprite);
}

void GameUIWheelBtn::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("selfBtn", selfBtn);
    fields.Required("weaponImg", weaponImg);
    fields.Optional("weaponImgs", weaponImgs);
}

void GameUIWheelBtn::OnCreated() {
    selfBtn->AddListener({this, &GameUIWheelBtn::OnClickWheel});
    // The weapon in the event is ignored; Refresh() asks the player, as it also does each time the
    // button is enabled.
    EventTool::Reg(EventKey::OnEquipWeapon, {this, [this](Handle<PlayerWeaponBase>) { Refresh(); }});
}

// The weapon from CurWeapon() goes before the melee one. No player, no weapon and a kind missing
// from weaponImgs all end the same way, at end(), with the icon hidden.
void GameUIWheelBtn::Refresh() {
    const PlayerInstance* player = Player();
    const PlayerWeaponBase* ranged = player ? player->CurWeapon().Get() : nullptr;
    const PlayerWeaponBase* melee = player ? player->CurMeleeWeapon().Get() : nullptr;
    const PlayerWeaponBase* shown = ranged ? ranged : melee;
    const auto entry = shown ? std::ranges::find(weaponImgs, shown->DetailType(), &WheelImg::type) : weaponImgs.end();
    // Without a picture of its own the icon would be a blank plate.
    weaponImg->GetObject().SetActive(entry != weaponImgs.end());
    if (entry != weaponImgs.end()) weaponImg->SetSprite(entry->sprite);
}

void GameUIWheelBtn::OnClickWheel() {
    if (PlayerInstance* player = Player()) player->Player_WeaponWheel();
}

// The crosshair.

void GameUIAimer::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("aimer", aimer);
    fields.Required("hitReact", hitReact);
    fields.Required("hitDeadReact", hitDeadReact);
    fields.Required("aimerSprites", aimerSprites);
}

void GameUIAimer::OnCreated() {
    // Registered for good, unlike the events in OnEnabled(), so a change of weapon resets the
    // shape even while the crosshair is disabled.
    EventTool::Reg(EventKey::OnEquipWeapon, {this, &GameUIAimer::OnEquipWeapon});
    hitReact->SetActive(false);
    hitDeadReact->SetActive(false);
}

void GameUIAimer::OnEnabled() {
    EventTool::Reg(EventKey::OnAim, {this, &GameUIAimer::OnAim});
    EventTool::Reg(EventKey::OnFire, {this, &GameUIAimer::TweenAimer});
    EventTool::Reg(EventKey::OnHitEnemy, {this, &GameUIAimer::OnHitEnemy});
}

// Mirrors OnEnabled(): an event added there needs its removal here, or each new enabling would
// register it once more.
void GameUIAimer::OnDisabled() {
    EventTool::UnReg(EventKey::OnAim, {this, &GameUIAimer::OnAim});
    EventTool::UnReg(EventKey::OnFire, {this, &GameUIAimer::TweenAimer});
    EventTool::UnReg(EventKey::OnHitEnemy, {this, &GameUIAimer::OnHitEnemy});
}

void GameUIAimer::SetShape(size_t index) {
    // Stored even when the list has no sprite for it; the image then keeps its last sprite while
    // Shape() reports the new index.
    shape = index;
    if (index < aimerSprites.size()) {
        aimer->SetSprite(aimerSprites[index]);
        aimer->SetNativeSize();
    }
}

void GameUIAimer::OnEquipWeapon(Handle<PlayerWeaponBase>) {
    SetShape(0);
}

void GameUIAimer::OnAim(bool aim) {
    const PlayerInstance* player = Player();
    const PlayerWeaponBase* weapon = player ? player->CurWeapon().Get() : nullptr;
    // Aiming with a melee weapon leaves the shape alone. Ending the aim still goes on to the line
    // below and sets shape 0.
    if (aim && weapon && weapon->Config().WeaponType == WeaponType::MeleeWeapon) return;
    SetShape(aim && weapon ? AimShape(weapon->Config().WeaponType) : 0);
}

void GameUIAimer::TweenAimer(float diffuse) {
    // A shot during the last kick would otherwise leave two tweens setting the same scale.
    kick.Kill();
    const Handle<Transform> transform = &aimer->GetObject().GetTransform();
    // A spread of 5.2 gives a peak of 2; a spread of 2.6 would give 1, no kick at all, and is
    // raised to 1.3.
    const float peak = std::max(diffuse / kSpreadPerScale, kMinKick);
    kick = Tween::Sequence(this)
               .Append(Tween::Scale(transform, Vector3(peak), kKickSeconds).SetEase(Ease::OutExpo))
               .Append(Tween::Scale(transform, Vector3(1), kSettleSeconds).SetEase(Ease::Linear))
               .Unscaled();
}

void GameUIAimer::OnHitEnemy(bool enemyDead) {
    // Without this, a hit 0.4 seconds after another would lose its mark after 0.1 seconds, when
    // the first task switched both marks off.
    Scheduler::Stop(hitHandle);
    hitHandle = Scheduler::Start(ShowHit(enemyDead));
}

// Sets both marks each time, so a kill that follows a hit replaces its mark instead of adding to
// it.
Task GameUIAimer::ShowHit(bool enemyDead) {
    hitDeadReact->SetActive(enemyDead);
    hitReact->SetActive(!enemyDead);
    co_await Seconds(kHitSeconds);
    hitReact->SetActive(false);
    hitDeadReact->SetActive(false);
}

}  // namespace nf
