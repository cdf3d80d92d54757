/*
 * Keeps one current action for the player's hands and body, and moves weapons, damage, death,
 * revival and sounds around it. A press goes to the current action or challenges it by priority,
 * and a challenger that loses waits in a single slot until the hands are idle or its time runs
 * out. Weapon changes, death and revival skip that contest and go through Player_None, which does
 * nothing in the boat. The health, armour and move input used here live in PlayerCore, while the
 * weapons come from a pool and go back to it. OnUpdate runs the timers for the waiting slot, the
 * spoken lines and the footsteps.
 */
#include "player/PlayerInstance.h"

#include "engine/core/Enums.h"
#include "engine/core/Fields.h"
#include "framework/AssetMgr.h"
#include "framework/CfgCore.h"
#include "framework/EventTool.h"
#include "framework/ExtendUtil.h"
#include "framework/LayerTools.h"
#include "framework/ResPath.h"
#include "framework/TimeTools.h"
#include "framework/audio/AudioCore.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "level/CameraCore.h"
#include "level/LevelCore.h"
#include "level/TheLevel.h"
#include "level/cutscenes/TimelineCore.h"
#include "player/EntryGetter.h"
#include "player/PlayerAimAssist.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"
#include "player/actions/PlayerAction_Assassin.h"
#include "player/actions/PlayerAction_Defence.h"
#include "player/actions/PlayerAction_Fire.h"
#include "player/actions/PlayerAction_Melee.h"
#include "player/actions/PlayerAction_None.h"
#include "player/actions/PlayerAction_Reload.h"
#include "player/actions/PlayerAction_TakeOut.h"
#include "player/actions/PlayerAction_TakePill.h"
#include "player/anim/AnimKey.h"
#include "player/weapons/MeleeBase.h"
#include "player/weapons/PlayerWeaponBase.h"
#include "services/BagCore.h"
#include "services/TalentCore.h"
#include "services/WeaponCore.h"

namespace nf {
namespace {

// Row of the constants table whose Value1 becomes baseArmor, the divisor's fixed part in
// DamageFactor.
constexpr int kArmorConstantsRow = 4;
// How long a request that lost to the current action stays in the waiting slot.
constexpr float kWaitSeconds = 1.5f;
// Shared by all spoken lines: after one has played, any other is dropped until this much time has
// passed.
constexpr float kVocalColdSeconds = 30;
constexpr float kHurtCrySeconds = 3;
constexpr const char* kHurtCry = "Wanjiashouji";
constexpr const char* kDeadWindow = "DeadUI";
/// The hold of a melee weapon held up at rest, which names its units.
constexpr std::string_view kMeleeHeld = "MeleeHeld";

/// A held weapon, gun or blade, is drawn by the hands' camera, as the hands are: the world's would show it through
/// walls, cut it at its nearer clip, and show it where the player stands while a cutscene's camera looks elsewhere.
void PutOnHandsLayer(SceneObject& object) {
    object.SetLayer(LayerTools::HandsLayer);
    // Goes down through all descendants, so that parts nested deep in a weapon get the layer too.
    for (int child = 0; child < object.ChildCount(); ++child) PutOnHandsLayer(*object.ChildAt(child));
}

// Camera shake on a hit.
constexpr float kHitShakeSeconds = 0.3f, kHitShakeStrength = 0.05f;
constexpr int kHitShakeVibrato = 20;

// Footsteps.
constexpr float kMovingSquared = 0.001f;
// Time between two steps, so a larger number means a slower gait.
constexpr float kSprintStepSeconds = 0.3f, kCrouchStepSeconds = 1, kWalkStepSeconds = 0.6f;
constexpr int kOutdoorArea = 1;
constexpr const char* kOutdoorStep = "Zouludi1";
constexpr const char* kIndoorStep = "Zoushinei1";

// Aiming on the move.
constexpr float kAimWalkInput = 0.01f;
constexpr float kAimWalkFade = 0.1f, kAimStandFade = 0.2f;

}  // namespace

void PlayerInstance::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("monsterRayPointsStand", monsterRayPointsStand);
    fields.Required("monsterRayPointsCrouch", monsterRayPointsCrouch);
    fields.Required("weaponRoot", weaponRoot);
    fields.Required("weaponLeftRoot", weaponLeftRoot);
    fields.Required("evCamera", evCamera);
    fields.Required("characterCtrl", characterCtrl);
    fields.Optional("allAnimUnits", allAnimUnits);
    fields.Optional("meleeColliders", meleeColliders);
    fields.Required("pills", pills);
}

// GetPlayerRayPoint takes element 0 of one list or the other, depending on the stance, so neither
// may be empty.
void PlayerInstance::Validate() {
    if (monsterRayPointsStand.empty() || monsterRayPointsCrouch.empty())
        Fail("monsterRayPoints: one of each is needed");
    if (pills.empty()) Fail("pills: the hand needs one to show");
}

// The order matters. Loading a weapon uses the animation component, the animation module and the
// current action, so all three must be there before the weapon slots are read.
void PlayerInstance::OnCreated() {
    animationComponent = GetObject().GetComponentInChildren<CustomAnimationComponent>(Inactive::Include);
    if (!animationComponent) Fail("the player has no CustomAnimationComponent");
    aimAssist = GetComponent<PlayerAimAssist>();
    animModule = New<PlayerAnimModule>();
    animModule->Init(*this);

    curStatus = PlayerStatus::None;
    CreateActions();
    // Set directly, because Player_None asks the current action for its type before it replaces
    // it, and would find nothing on the first call.
    curAction = actions.at(PlayerAction::None);
    Player_None(PlayerActionBase::kIdleFadeSeconds);

    const WeaponCore& weapons = WeaponCore::Ins();
    // An empty slot is skipped, and the player then starts without that weapon.
    if (const auto pistol = weapons.WeaponSlot(WeaponType::Pistol)) LoadWeaponInstance(pistol->config.ID);
    if (const auto melee = weapons.WeaponSlot(WeaponType::MeleeWeapon)) LoadMeleeWeapon(melee->config.ID);

    baseArmor = ExtendUtil::ToFloat(CfgCore::Configs().TbConstantConfig.Get(kArmorConstantsRow).Value1);
    // Allows one escape from death, which TryCheatDeath spends. It is set without SetHolyCount, so
    // no event goes out.
    holyCount = 1;
}

void PlayerInstance::OnDestroyed() {
    // Scheduled tasks carry the name of their action as a tag. Stopping every tag keeps a delayed
    // step from running after the player is gone.
    for (const auto& [type, action] : actions) Scheduler::StopTag(NameOf(type));
}

void PlayerInstance::CreateActions() {
    AddAction(New<PlayerAction_None>(*this));
    AddAction(New<PlayerAction_Fire>(*this));
    AddAction(New<PlayerAction_Reload>(*this));
    AddAction(New<PlayerAction_TakeOut>(*this));
    AddAction(New<PlayerAction_Melee>(*this));
    AddAction(New<PlayerAction_Defence>(*this));
    AddAction(New<PlayerAction_TakePill>(*this));
    AddAction(New<PlayerAction_WeaponWheel>(*this));
    AddAction(New<PlayerAction_DriveBoat>(*this));
    AddAction(New<PlayerAction_Assassin>(*this));
}

// Files the action under the type it reports itself. A second action of the same type would
// replace the first.
void PlayerInstance::AddAction(Ref<PlayerActionBase> action) {
    const PlayerAction type = action->ActionType();
    actions.insert_or_assign(type, std::move(action));
}

// While this holds, OnUpdate leaves the aiming animation alone, but the waiting slot and the other
// timers run on.
bool PlayerInstance::IsBanActionStatus() const {
    return curStatus == PlayerStatus::Timeline || curStatus == PlayerStatus::Dead || UILocker::IsUILocked();
}

// The action machine.

void PlayerInstance::Button(PlayerAction action, bool down) {
    // Three cases: the current action gets both press and release, another action's press
    // challenges the current one, and a release is noted if its press is still waiting. Any other
    // release is dropped.
    if (IsDoing(action)) {
        curAction->Action(down);
    } else if (down) {
        BreakCurAction(action, {});
    } else if (waiting && waiting->action == action) {
        // Delivered once the action has begun, so that a press that had to wait does not go on for ever.
        waiting->released = true;
    }
}

void PlayerInstance::Player_Melee(bool down) {
    // Refused before Button, so that a strike pressed while a pill is taken neither breaks in nor
    // waits behind it.
    if (IsDoing(PlayerAction::TakePill)) return;
    Button(PlayerAction::MeleeAtk, down);
}

// A toggle: the second call ends the aim that the first one began. If the current action does not
// give way, the aim waits like any other request.
void PlayerInstance::Player_Aim() {
    if (IsDoing(PlayerAction::Fire)) {
        curAction->End();
    } else {
        BreakCurAction(PlayerAction::Fire, {.aimOnly = true});
    }
}

void PlayerInstance::Request(PlayerAction action) {
    // Asking again for what is already running changes nothing, so a repeated press does not
    // restart a reload.
    if (IsDoing(action)) return;
    const auto* fire = dynamic_cast<const PlayerAction_Fire*>(curAction.Get());
    if (action == PlayerAction::Reload && fire && fire->OwesAShot()) {
        // The tap just before it has yet to fire: breaking the aim would swallow that shot, and with the magazine
        // still full the reload would be refused outright. It waits for the shot instead.
        waiting = Waiting{action, {}, kWaitSeconds};
        return;
    }
    // Checked before the contest, so that a pointless reload neither breaks the current action nor
    // takes the waiting slot from another request.
    if (action == PlayerAction::Reload && !CanReload()) return;
    BreakCurAction(action, {});
}

void PlayerInstance::BreakCurAction(PlayerAction challenger, const PlayerActionArgs& args) {
    const auto found = actions.find(challenger);
    // An action that cannot be entered now is dropped here and does not wait.
    if (found == actions.end() || !found->second->CanEnter()) return;
    // Equal priority loses as well, so an action cannot be broken by one of its own rank. The slot
    // holds one request: with a reload waiting and 1.0 s left, another reload keeps the 1.0 s,
    // while a strike that loses replaces it and gets a fresh 1.5 s.
    if (curAction->Priority() >= found->second->Priority()) {
        // The same request again does not win more time.
        if (!waiting || waiting->action != challenger) waiting = Waiting{challenger, args, kWaitSeconds};
        return;
    }
    SwitchAction(challenger, args);
}

// Makes the change without looking at priorities. The type of the outgoing action is read first
// and handed to Enter, so that the new one knows what it broke. Break, not End, tells the old
// action that it was cut short.
void PlayerInstance::SwitchAction(PlayerAction action, const PlayerActionArgs& args) {
    const PlayerAction last = curAction->ActionType();
    curAction->Break();
    curAction = actions.at(action);
    curAction->Enter(last, args);
}

void PlayerInstance::UpdateWaitAction(float dt) {
    if (!waiting) return;
    waiting->secondsLeft -= dt;
    // The last chance: the request starts if the hands are idle at this moment, and is lost
    // otherwise.
    if (waiting->secondsLeft <= 0) PlayWaitAction();
}

void PlayerInstance::PlayWaitAction() {
    // The slot is emptied before any action is called. The request is thus spent whether or not it
    // starts, and one made during End or Enter below is not wiped out.
    const std::optional<Waiting> next = std::exchange(waiting, std::nullopt);
    if (!next || !IsDoing(PlayerAction::None)) return;
    const Ref<PlayerActionBase>& action = actions.at(next->action);
    // What it needs may have gone while it waited: the rounds for a reload, say.
    if (!action->CanEnter() || (next->action == PlayerAction::Reload && !CanReload())) return;
    curAction->End();
    curAction = action;
    curAction->Enter(PlayerAction::None, next->args);
    // Enter may already have led on to another action, and the late release must not reach that
    // one.
    if (next->released && curAction == action) curAction->Action(false);
}

// Starts again an action that something else broke, once the hands are back in None. Only a reload
// and an aim are taken up; for other actions the call does nothing.
void PlayerInstance::TakeUp(PlayerAction broken) {
    if (!IsDoing(PlayerAction::None)) return;
    if (broken == PlayerAction::Reload) {
        const Ref<PlayerActionBase>& reload = actions.at(PlayerAction::Reload);
        if (!CanReload() || !reload->CanEnter()) return;
        // Entered as if from what it broke into itself, so that an aim that it broke comes back after it too.
        const PlayerAction before =
            reload->LastAction() == PlayerAction::Fire ? PlayerAction::Fire : PlayerAction::None;
        // Done by hand, since SwitchAction would name None as the last action. Take an aim broken
        // by a reload that was itself broken: the reload is entered with Fire again, not None, and
        // can still return to the aim.
        curAction->Break();
        curAction = reload;
        curAction->Enter(before, {});
        return;
    }
    if (broken != PlayerAction::Fire) return;
    const auto* fire = dynamic_cast<const PlayerAction_Fire*>(actions.at(PlayerAction::Fire).Get());
    if (!fire || !fire->WhenBroken().aiming) return;
    // Copied first, because BreakCurAction enters the same Fire action that holds this record.
    const bool shotOwed = fire->WhenBroken().shotOwed;
    // With a shot owed this is a full press, and the release below completes the tap. Without one,
    // only the aim comes back.
    BreakCurAction(PlayerAction::Fire, {.aimOnly = !shotOwed});
    // As a press that waited and has since come up.
    if (shotOwed && IsDoing(PlayerAction::Fire)) curAction->Action(false);
}

void PlayerInstance::TakeWaitingReload() {
    if (!waiting || waiting->action != PlayerAction::Reload) return;
    // Emptied first, so that the reload goes in as a new press and passes all the checks again.
    waiting.reset();
    Player_Reload();
}

// Forces the hands to idle whatever the priorities. In the boat it returns at once, so callers
// cannot count on None being current afterwards.
void PlayerInstance::Player_None(float fadeTime) {
    if (PlayerCore::Ins().IsInBoat()) return;
    const PlayerAction last = curAction->ActionType();
    if (last != PlayerAction::None) {
        curAction->Break();
    } else {
        // Its idle task starts afresh.
        Scheduler::StopTag(NameOf(PlayerAction::None));
    }
    curAction = actions.at(PlayerAction::None);
    // A negative fade time is taken as no fade at all.
    curAction->Enter(last, {.fadeTime = std::max(fadeTime, 0.0f)});
    // A reload waits behind the aim only for a tap's shot that had yet to go. Lowered without it (a sprint lowers the
    // gun), the shot will never come to let the reload go, and the press came before the gun was lowered.
    if (last == PlayerAction::Fire) TakeWaitingReload();
}

// Weapons.

void PlayerInstance::PutAwayWeapon() {
    // With nothing in hand this clears lastWeapon too, so it holds what was in hand at the latest
    // call, even if that was nothing.
    lastWeapon = curWeapon;
    if (curWeapon) {
        // Must come before the weapon goes back to the pool, from where it may be handed out
        // again.
        curWeapon->PreRecycle();
        AssetMgr::RecycleObject(curWeapon->GetObject());
    }
    curWeapon = nullptr;
}

void PlayerInstance::LoadWeaponInstance(int weaponId) {
    // Equipping the gun already in hand is ignored, so it is neither taken out again nor announced
    // again.
    if (curWeapon && curWeapon->Config().ID == weaponId) return;
    PutAwayWeapon();
    const std::shared_ptr<WeaponData> data = WeaponCore::Ins().GetWeaponData(weaponId);
    curWeapon = AssetMgr::LoadObjectSyncWithPool<PlayerWeaponBase>(
        fmt::format(fmt::runtime(ResPath::WeaponPath), data->config.Template));
    curWeapon->GetObject().SetParent(curWeapon->rightOrLeftHand ? weaponRoot : weaponLeftRoot, Keep::Local);
    PutOnHandsLayer(curWeapon->GetObject());
    // Puts the weapon exactly on the hand's root, whatever offset the pooled object came with.
    curWeapon->GetTransform().SetLocalPosition({});
    curWeapon->GetTransform().SetLocalRotation({});
    curWeapon->Init(data, *this);
    animationComponent->Rebind();
    EventTool::Send(EventKey::OnEquipWeapon, curWeapon);
    animModule->SwitchGroup(curWeapon->GetWeaponName());

    // Breaks off what the hands were doing with the old weapon, so that it cannot outrank the
    // reload or take-out asked for next.
    Player_None(PlayerActionBase::kIdleFadeSeconds);
    TryAutoReloadOrTakeOut();
    EventTool::Send(EventKey::OnRefreshBtn);
}

// The blade is held beside the gun, not instead of it, so the gun, the animation group and the
// current action stay as they are.
void PlayerInstance::LoadMeleeWeapon(int weaponId) {
    if (curMeleeWeapon && curMeleeWeapon->Config().ID == weaponId) return;
    if (curMeleeWeapon) AssetMgr::RecycleObject(curMeleeWeapon->GetObject());
    const std::shared_ptr<WeaponData> data = WeaponCore::Ins().GetWeaponData(weaponId);
    curMeleeWeapon = AssetMgr::LoadObjectSyncWithPool<MeleeBase>(
        fmt::format(fmt::runtime(ResPath::WeaponPath), data->config.Template));
    curMeleeWeapon->GetObject().SetParent(weaponRoot, Keep::Local);
    PutOnHandsLayer(curMeleeWeapon->GetObject());
    curMeleeWeapon->GetTransform().SetLocalPosition({});
    curMeleeWeapon->GetTransform().SetLocalRotation({});
    curMeleeWeapon->Init(data, *this);
    EventTool::Send(EventKey::OnEquipMeleeWeapon, curMeleeWeapon);
    // It stays hidden until ShowMeleeWeapon brings it out.
    curMeleeWeapon->GetObject().SetActive(false);
}

void PlayerInstance::ForceUnloadWeapon() {
    PutAwayWeapon();
    // Comes after the weapon is put away, so that the idle action starts with empty hands and not
    // with the old gun's animations.
    Player_None(PlayerActionBase::kIdleFadeSeconds);
}

void PlayerInstance::UnloadPlayer() {
    ForceUnloadWeapon();
    if (curMeleeWeapon) AssetMgr::RecycleObject(curMeleeWeapon->GetObject());
    curMeleeWeapon = nullptr;
}

void PlayerInstance::TryAutoReloadOrTakeOut() {
    if (PlayerCore::Ins().IsInBoat() || !curWeapon) return;
    const WeaponData& data = curWeapon->Data();
    // An empty gun is reloaded only if the bag has rounds for it. Magazine 0 and bag 12 gives a
    // reload; magazine 0 and bag 0 gives a plain take-out.
    if (data.IsMagazineEmpty() && BagCore::Ins().GetAmmoCount(data.config.BulletID) > 0) {
        Player_Reload();
    } else {
        Player_TakeOut();
    }
}

// What a reload needs beyond its own CanEnter. It is asked again when a waiting or broken reload
// starts, since rounds, weapon or status may have changed meanwhile.
bool PlayerInstance::CanReload() const {
    return curWeapon && !curWeapon->IsLoaded() && BagCore::Ins().GetAmmoCount(curWeapon->Config().BulletID) > 0 &&
           !PlayerCore::Ins().IsInBoat() && curStatus != PlayerStatus::Dead;
}

void PlayerInstance::ShowRangedWeapon(bool shown) const {
    if (curWeapon) curWeapon->GetObject().SetActive(shown);
}

void PlayerInstance::ShowMeleeWeapon(bool shown) const {
    if (curMeleeWeapon) curMeleeWeapon->GetObject().SetActive(shown);
}

void PlayerInstance::RestoreHands() {
    // Cleared along with hiding the blade, since WeaponInHand would otherwise go on naming its
    // units for empty hands.
    meleeHeldUp = false;
    ShowMeleeWeapon(false);
    ShowRangedWeapon(true);
    animModule->SwitchGroup(curWeapon ? curWeapon->GetWeaponName() : std::string(AnimUnitData::kDefaultGroup));
}

void PlayerInstance::HoldUpMeleeWeapon() {
    // Only for a player without a gun; with one in hand, the gun is what shows at rest.
    if (curWeapon || !curMeleeWeapon) return;
    meleeHeldUp = true;
    ShowMeleeWeapon(true);
}

std::optional<IPlayerAnimationOwner::HeldWeapon> PlayerInstance::WeaponInHand() const {
    if (!curWeapon) {
        // Its units are the hands' own: "MeleeHeldIdle" and the like.
        if (meleeHeldUp && curMeleeWeapon) return HeldWeapon{kMeleeHeld};
        return std::nullopt;
    }
    // The second value is true only for a weapon that has an empty state and an empty magazine. A
    // weapon without that state is reported the same way, loaded or not.
    return HeldWeapon{NameOf(curWeapon->DetailType()),
                      curWeapon->haveEmptyStatus && curWeapon->Data().IsMagazineEmpty()};
}

void PlayerInstance::OnMeleeStrike(float atkAdd, int atkIdx) {
    if (curMeleeWeapon) curMeleeWeapon->Attack(atkAdd, atkIdx);
}

void PlayerInstance::OnReceiveAnimEvent(AnimUnit& unit, const AnimEvent& event) {
    // The player's hands run only their own strikes; the other kinds are the enemies'.
    if (event.type == AnimEventType::PlayerMelee) unit.RunAction(*this, event);
}

// Damage, death and revival.

bool PlayerInstance::CanBeHurt() const {
    return curStatus != PlayerStatus::Dead && curStatus != PlayerStatus::Revive && !PlayerCore::Ins().IsInBoat() &&
           !LoadingUI::IsOpen() && !UILocker::IsUILocked();
}

// The factor that a direct hit is multiplied by. The two reductions multiply rather than add: with
// 0.2 off for charging, armour 50 and baseArmor 100, it is 0.8 * (1 - 50 / 150), about 0.53. More
// armour helps less and less and never reaches full protection. baseArmor must be above zero, or
// no armour would mean 0 / 0.
float PlayerInstance::DamageFactor() const {
    const float charging = curAction->IsCharging() ? EntryGetter::GetTalentChargeReduceHurt() : 0;
    const float armor = PlayerCore::Ins().PlayerAttr().Armor;
    return (1 - charging) * (1 - armor / (armor + baseArmor));
}

PlayerHurtResult PlayerInstance::GetDamaged(ToPlayerDamage& damage) {
    if (!CanBeHurt()) return PlayerHurtResult::Ignored;
    const bool overTime = damage.effectType == HurtPlayerEffectType::Buff;
    // Scaled in the caller's own object, which afterwards holds the damage really dealt. Damage
    // over time skips armour and charging, and further down the camera shake.
    if (!overTime) damage.damage *= DamageFactor();

    PlayerAttr& attributes = PlayerCore::Ins().PlayerAttr();
    attributes.ChangeHP(-damage.damage);
    EventTool::Send(EventKey::OnPlayerGetHurt, damage.effectType);
    PlayHurtCry();

    if (attributes.Hp <= 0) {
        // A player who escapes death goes on to the debuffs below but gets no shake. One who dies
        // returns here, so no new debuff is put on the dead.
        if (!TryCheatDeath()) {
            Dead_Action(false);
            return PlayerHurtResult::Killed;
        }
    } else if (!overTime) {
        CameraCore::Ins().Shake(kHitShakeSeconds, kHitShakeStrength, kHitShakeVibrato);
    }

    PlayerCore& core = PlayerCore::Ins();
    if (damage.fireDamage > 0) {
        // The last argument is the cap for stacking, which a debuff has no use for.
        core.AddBuff(PlayerBuffType::Debuff_Fire, damage.unnormalTime, damage.fireDamage, 0);
    }
    if (damage.electricDamage > 0) {
        core.AddBuff(PlayerBuffType::Debuff_Electric, damage.unnormalTime, damage.electricDamage, 0);
    }
    if (damage.poisonDamage > 0) {
        core.AddBuff(PlayerBuffType::Debuff_Poison, damage.unnormalTime, damage.poisonDamage, 0);
    }
    return PlayerHurtResult::Hurt;
}

bool PlayerInstance::TryCheatDeath() {
    // Needs both the talent and an unspent count. The count goes from 1 to 0 on use and back to 1
    // on revival, so it works once per life.
    if (holyCount < 1 || !TalentCore::Ins().CheckIsTalentAttrActived(E_TalentAttrType::DeathExemption)) return false;
    PlayerCore::Ins().PlayerAttr().Hp = 1;
    SetHolyCount(0);
    return true;
}

void PlayerInstance::SetHolyCount(int count) {
    holyCount = count;
    EventTool::Send(EventKey::OnHolyCntChange, count);
}

void PlayerInstance::Dead_Action(bool deadInCatch) {
    if (deadInCatch) {
        // A death in a catch shows the window at once; any other death plays its cutscene first
        // and opens the window when that ends.
        UICore::Ins().Open(kDeadWindow);
    } else {
        TimelineCore::Ins().PlayerDead({this, [] { UICore::Ins().Open(kDeadWindow); }});
    }
    AudioCore& audio = AudioCore::Ins();
    audio.BGMFade(true);
    audio.BGMFightFade(false);
    audio.BossFightBGMStop();

    PlayerCore& core = PlayerCore::Ins();
    core.PlayerAttr().StopExhaustedAudio();
    characterCtrl->LookAtForward();
    core.DeadAdd();
    // Nothing that was asked for before the death may start after it.
    waiting.reset();
    // By now the slot must be empty: when it lowers an aim, this call lets a waiting reload go,
    // and CanReload would not refuse it, because the status turns to Dead only on the next line.
    Player_None(PlayerActionBase::kIdleFadeSeconds);
    curStatus = PlayerStatus::Dead;
}

void PlayerInstance::Revive_Action() {
    Player_None(PlayerActionBase::kIdleFadeSeconds);
    curStatus = PlayerStatus::Revive;
    const Action<> done{this, &PlayerInstance::OnRevived};
    const Ref<RevivePoint_Arg> arg = LevelCore::Ins().GetReviveParam(LevelCore::Ins().CurRevivePointUnitId);
    // Without data for the current revive point, the ordinary revival is played. A room revival
    // takes its place and direction from the point.
    if (const RevivePoint_Arg* point = arg.Get(); point && point->isRoomRevive) {
        TimelineCore::Ins().PlayerReviveRoom(point->timelinePos, point->timelineRot, done);
    } else {
        TimelineCore::Ins().PlayerRevive(done);
    }
    // Given back as the cutscene starts, not when it ends.
    SetHolyCount(1);
}

void PlayerInstance::OnRevived() {
    PlayVocal(PlayerVocal::Revived);
    characterCtrl->LookAtForward();
    // The hands were sent to idle before the cutscene, so the gun has to be taken out again, or
    // reloaded if it is empty.
    TryAutoReloadOrTakeOut();
}

Vector3 PlayerInstance::GetPlayerRayPoint() const {
    return characterCtrl->IsCrouching() ? monsterRayPointsCrouch.at(0) : monsterRayPointsStand.at(0);
}

// Sounds.

void PlayerInstance::PlayVocal(const std::string& vocalName) {
    // A line that comes too early is lost, not kept for later. After one at 0 s, another at 20 s
    // is dropped and one at 31 s plays.
    if (curVocalPlayColdTime < kVocalColdSeconds) return;
    curVocalPlayColdTime = 0;
    PlayAudioFollow(vocalName);
}

void PlayerInstance::PlayHurtCry() {
    // Has its own clock, apart from the spoken lines, so that quick hits or damage over time do
    // not pile cries on each other.
    if (Time::Now() - lastHurtAudioTime < kHurtCrySeconds) return;
    lastHurtAudioTime = Time::Now();
    PlayAudioFollow(kHurtCry);
}

void PlayerInstance::PlayAudioAtPos(const std::string& name, bool loop) const {
    if (name.empty()) return;
    // Given a position, so the sound stays where it started. PlayAudioFollow passes the transform
    // instead, and its sound goes along with the player.
    AudioCore::Ins().Play(name, playerAudioGroup, GetTransform().Position(), loop ? AudioFlag::Loop : AudioFlag::None);
}

void PlayerInstance::PlayAudioFollow(const std::string& name, bool loop) const {
    if (name.empty()) return;
    AudioCore::Ins().Play(name, playerAudioGroup, GetTransform(), loop ? AudioFlag::Loop : AudioFlag::None);
}

void PlayerInstance::StopAudioByName(const std::string& name) const {
    if (!name.empty()) AudioCore::Ins().StopAudioInGroup(playerAudioGroup, name);
}

// Each frame, paused or not.

void PlayerInstance::OnUpdate(float) {
    // The frame time passed in is ignored, and all the timers here count by TimeTools instead.
    const float dt = TimeTools::DeltaTime();
    // Move uses the weapon without checking it, so this test has to stay in front.
    if (curWeapon && !IsBanActionStatus()) Move(PlayerCore::Ins().MoveDir());
    UpdateWaitAction(dt);
    curVocalPlayColdTime += dt;
    UpdateFootsteps(dt);
}

// Chooses the aiming animation only; it does not move the player. While the gun is shooting it
// stands back, so as not to cut off the shot's animation.
void PlayerInstance::Move(Vector2 direction) const {
    if (!IsDoing(PlayerAction::Fire) || curWeapon->IsShooting()) return;
    const bool walking = glm::length(direction) > kAimWalkInput;
    animModule->PlayPlayerAnim(walking ? AnimKey::AimWalk : AnimKey::Aim, walking ? kAimWalkFade : kAimStandFade, 0, 1);
}

void PlayerInstance::UpdateFootsteps(float dt) {
    // Compares squared lengths, which saves a root: an input of 0.04 gives 0.0016 and counts as
    // moving, one of 0.03 gives 0.0009 and does not.
    const bool moving = glm::dot(PlayerCore::Ins().MoveDir(), PlayerCore::Ins().MoveDir()) > kMovingSquared;
    if (!moving) {
        // Standing still starts the count again, so the first step sounds one full interval after
        // setting off.
        sinceFootstep = 0;
        return;
    }
    const CharacterMover& mover = characterCtrl->CharacterMovement();
    // In the air the count is held, not cleared, and goes on from there after landing.
    if (!mover.IsGrounded() || PlayerCore::Ins().IsInBoat()) return;
    // Sprinting while aiming does not count as a sprint here; the stance then decides between the
    // two slower paces.
    const float interval = characterCtrl->IsSprinting() && !IsDoing(PlayerAction::Fire) ? kSprintStepSeconds
                           : characterCtrl->IsCrouching()                               ? kCrouchStepSeconds
                                                                                        : kWalkStepSeconds;
    sinceFootstep += dt;
    if (sinceFootstep < interval) return;
    sinceFootstep = 0;
    // The interval is already spent at this point, so a step without a ground collider is silent
    // and the next comes a full interval later.
    if (!mover.GroundCollider()) return;
    const Handle<LevelArea> area = LevelArea::CurArea();
    const LevelArea* current = area.Get();
    // Outside any known area the indoor step is played.
    PlayAudioAtPos(current && current->AreaId() == kOutdoorArea ? kOutdoorStep : kIndoorStep);
}

}  // namespace nf
