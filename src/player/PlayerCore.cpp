/*
 * Holds the state that the rest of the game asks about the player: attributes, active buffs, move
 * and look input, and the boat ride. MoveInput and RotateInput only store what they are given;
 * PlayerCharacterCtrl fetches it in its own update. Buffs come in through AddBuff, run in
 * UpdateBuffs, and leave on expiry or by force, with events to tell listeners. DriveBoat saves the
 * capsule's size and LeaveBoat restores it, so they have to be called in turn. Until
 * LoadPlayerTemplate_EnterGame has finished there may be no player, and the simple queries have an
 * answer for that.
 */
#include "player/PlayerCore.h"

#include "engine/input/Input.h"
#include "engine/navigation/Navigation.h"
#include "framework/AssetMgr.h"
#include "framework/Core.h"
#include "framework/EventTool.h"
#include "framework/ExtendUtil.h"
#include "framework/HttpMgr.h"
#include "framework/LayerTools.h"
#include "framework/ResPath.h"
#include "framework/TimeTools.h"
#include "framework/audio/AudioCore.h"
#include "framework/audio/AudioSourceProxy.h"
#include "ingame_ui/tutorials/TeachMaskUI.h"
#include "level/CameraCore.h"
#include "level/LevelCore.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerInstance.h"

namespace nf {
namespace {

// Given by GetPlayerPos and GetPlayerAimPos when there is no controller. PlayerPosition gives the
// origin in that case.
constexpr Vector3 kNoPlayer{0, 100, 0};
// Metres above the player's position at which GetPlayerAimPos puts the point to aim at.
constexpr float kCrouchingAimHeight = 0.4f, kStandingAimHeight = 1.3f;
/// How far from the player the map looks for the walkable underfoot, and how far at most when there is none that near:
/// up on a thing, or thrown aside in a fight, the player is still on the floor that the nearest walkable belongs to.
constexpr float kMapSampleDistance = 0.7f, kMapFarSampleDistance = 2.5f;

// The boat's capsule, wider than it is tall.
constexpr float kBoatHeight = 9, kBoatRadius = 5.2f;
// The walking value repeats PlayerFov::Normal. If they differed, the view would change width
// between leaving the boat and ending the next sprint.
constexpr float kBoatFov = 60, kWalkFov = 45;
constexpr float kBoatEngineIdlePitch = 0.4f;
constexpr const char* kBoatEngineSound = "Kuaitingxingshi";

/// What level data makes of a revive, in this order.
constexpr int kReviveMessages[] = {45, 44, 70};
constexpr int kSyncTimeout = 5;

}  // namespace

// Builds the attributes anew and drops the buffs without calling OnBreak or sending an event,
// unlike ForceRemoveAllBuff.
Task PlayerCore::Init() {
    attributes.emplace();
    buffs.clear();
    co_await NextFrame();
}

void PlayerCore::OnUpdate(float dt) {
    // Buff times and stamina stand still during a pause.
    if (TimeTools::IsPause() || !player) return;
    PlayerAttr().OnUpdate(dt);
    UpdateBuffs(dt);
}

Task PlayerCore::LoadPlayerTemplate_EnterGame() {
    // The player lasts until a restart; the level moves them wherever the game goes on.
    if (player) co_return;
    // Shared, since the task may be stopped before the template arrives.
    const auto arrived = std::make_shared<bool>(false);
    AssetMgr::LoadObjectAsync(ResPath::PlayerTemplatePath, {}, {this, [this, arrived](Handle<SceneObject> instance) {
                                                                    *arrived = true;
                                                                    if (!instance) return;
                                                                    Core::AddDontDestroy(*instance);
                                                                    player = instance->GetComponent<PlayerInstance>();
                                                                    instance->GetTransform().SetPosition({0, 0, 0});
                                                                    instance->GetTransform().SetEuler({0, 180, 0});
                                                                }});
    // The callback sets the flag even when it gets no instance, so a failed load ends the wait and
    // reaches the check below instead of hanging.
    co_await Until([arrived] { return *arrived; });
    if (!player) Fail("{} has no PlayerInstance", ResPath::PlayerTemplatePath);
}

Handle<PlayerCharacterCtrl> PlayerCore::PlayerCtrl() const {
    return player ? player->CharacterCtrl() : nullptr;
}

// With no player the answer is no, so callers that need a living player have to test for one as
// well.
bool PlayerCore::IsPlayerDead() const {
    return player && player->CurStatus() == PlayerStatus::Dead;
}

bool PlayerCore::CanMove() const {
    return player && !player->IsBanActionStatus();
}

Vector3 PlayerCore::PlayerPosition() const {
    return player && player->CharacterCtrl() ? player->GetTransform().Position() : Vector3{};
}

Vector3 PlayerCore::GetPlayerPos() const {
    const auto ctrl = PlayerCtrl();
    return ctrl ? ctrl->GetTransform().Position() : kNoPlayer;
}

Vector3 PlayerCore::GetPlayerAimPos() const {
    const auto ctrl = PlayerCtrl();
    if (!ctrl) return kNoPlayer;
    return ctrl->GetTransform().Position() + kUp * (ctrl->IsCrouching() ? kCrouchingAimHeight : kStandingAimHeight);
}

PlayerMapInfo PlayerCore::GetPlayerMapInfo() const {
    PlayerMapInfo info;
    // In the boat the floor is not looked up, and floorLayer keeps the default of PlayerMapInfo.
    if (!isInBoat) {
        std::optional<NavSample> sample = Navigation::Sample(PlayerPosition(), kMapSampleDistance);
        if (!sample) sample = Navigation::Sample(PlayerPosition(), kMapFarSampleDistance);
        // With none even there the floor is not known, and the map keeps the one it last showed: it is not the
        // island's, whose walkable is area 0.
        const uint32_t mask = sample ? sample->AreaMask() : 0;
        // The highest area bit that is set gives the floor: a mask of 8 has 28 leading zeros, and
        // 31 - 28 = 3. No sample or an empty mask gives -1.
        info.floorLayer = mask == 0 ? -1 : 31 - std::countl_zero(mask);
    }
    info.pos = GetPlayerPos();
    if (const auto ctrl = PlayerCtrl()) info.rot = ctrl->GetTransform().Euler();
    return info;
}

void PlayerCore::PlayerTransport(Vector3 position, Quaternion rotation) {
    const auto ctrl = PlayerCtrl();
    if (!ctrl) return;
    // Otherwise the speed from the old place would carry the player on from the new one.
    ctrl->CharacterMovement().SetVelocity({});
    Transform& transform = ctrl->GetTransform();
    transform.SetPosition(position);
    transform.SetRotation(rotation);
}

// Takes the position and the Euler angles as one text with a bar between them, and splits at the
// first bar. Without a bar it fails before anything is moved.
void PlayerCore::PlayerTransport(const std::string& args) {
    const size_t bar = args.find('|');
    if (bar == std::string::npos) Fail("\"{}\" lacks the bar between position and angles", args);
    const Vector3 position = ExtendUtil::ToVector(std::string_view(args).substr(0, bar));
    const Vector3 euler = ExtendUtil::ToVector(std::string_view(args).substr(bar + 1));
    PlayerTransport(position, FromEuler(euler));
}

void PlayerCore::MoveInput(Vector2 direction) {
    // A lesson that lifts some other control above its mask holds the player where they stand.
    const Handle<TeachMaskUI> mask = TeachMaskUI::Instance();
    // Blocked input is stored as zero, not ignored, so a direction set earlier does not keep the
    // player walking.
    moveDir = CanMove() && !(mask && mask->IsOpen()) ? direction : Vector2{};
}

void PlayerCore::RotateInput(Vector2 delta) {
    rotateDir = CanMove() ? delta : Vector2{};
}

// While no movement key is held, moveDir is left alone, so a direction that another caller gave to
// MoveInput survives.
void PlayerCore::UpdateKeyBoardInput() {
    if (!CanMove()) {
        moveDir = {};
        return;
    }
    const auto axis = [](Key negative, Key positive) {
        return static_cast<float>(Input::IsHeld(positive)) - static_cast<float>(Input::IsHeld(negative));
    };
    // Opposite keys cancel out: A and D held together give 0 sideways.
    const Vector2 keys{axis(Key::A, Key::D), axis(Key::S, Key::W)};
    const bool moving = keys != Vector2{};
    // Once, when the keys come up, so that the player does not walk on by themselves.
    if (moving || std::exchange(keysWereMoving, false)) MoveInput(keys);
    keysWereMoving = moving;

    PlayerCharacterCtrl& ctrl = *PlayerCtrl();
    // One branch at most runs per call, so a press of Shift hides a release of R or C in the same
    // frame.
    if (Input::WentDown(Key::Shift)) {
        ctrl.Sprint();
    } else if (Input::WentUp(Key::Shift)) {
        ctrl.StopSprinting();
    } else if (Input::WentUp(Key::R)) {
        player->Player_Reload();
    } else if (Input::WentUp(Key::C)) {
        // Toggles from the actual posture, not the last request. Under a low ceiling a second
        // press therefore asks to stand again.
        ctrl.Crouch(!ctrl.IsCrouching());
    }
}

// Keeps at most one buff of each type. A bonus that is already active is stacked instead: 0.2 and
// another 0.2 with a cap of 0.3 give 0.3, and its time starts over. The cap is not applied to the
// first value.
void PlayerCore::AddBuff(PlayerBuffType type, float lastTime, float value, float maxValue) {
    if (IsPlayerDead()) return;
    if (const Handle<PlayerBuff> existing = GetCurBuff(type)) {
        // A debuff that is already there keeps its strength and its time.
        if (!PlayerBuff::IsDebuff(type)) existing->AddValue(lastTime, value, maxValue);
        return;
    }
    const Ref<PlayerBuff> buff = PlayerBuff::Create(type);
    // Asked before OnEnter, so a debuff that is kept away shows no mark and sends no event.
    if (buff->IsWardedOff()) return;
    // The time has to be in place before OnEnter, where a status debuff divides it by the
    // resistance: 6 seconds at a resistance of 200 become 3.
    buff->lastTime = lastTime;
    buff->value = value;
    buff->maxValue = maxValue;
    buff->buffType = type;
    buff->OnEnter();
    buffs.push_back(buff);
    // Sent once the buff is in the list, so a listener that calls GetCurBuff finds it.
    EventTool::Send(EventKey::OnPlayerBuffAdd, type);
}

void PlayerCore::ForceRemoveBuff(PlayerBuffType type) {
    const auto found = std::ranges::find(buffs, type, [](const Ref<PlayerBuff>& buff) { return buff->buffType; });
    if (found == buffs.end()) return;
    // Holds the buff past the erase, which might drop the last other reference before OnBreak has
    // run.
    const Ref<PlayerBuff> buff = *found;
    buffs.erase(found);
    buff->OnBreak();
    EventTool::Send(EventKey::OnPlayerBuffRemove, type);
}

void PlayerCore::ForceRemoveAllBuff() {
    // The list is emptied before the first OnBreak, so code called from there finds no active
    // buffs. The one event goes out even if there was nothing to remove.
    const std::vector<Ref<PlayerBuff>> removed = std::move(buffs);
    buffs.clear();
    for (const Ref<PlayerBuff>& buff : removed) buff->OnBreak();
    EventTool::Send(EventKey::OnPlayerBuffRemoveAll);
}

Handle<PlayerBuff> PlayerCore::GetCurBuff(PlayerBuffType type) const {
    const auto found = std::ranges::find(buffs, type, [](const Ref<PlayerBuff>& buff) { return buff->buffType; });
    return found == buffs.end() ? nullptr : Handle<PlayerBuff>(*found);
}

// An absent buff counts as 0, so callers can add the value without asking whether the buff is
// active.
float PlayerCore::GetBuffValue(PlayerBuffType type) const {
    const Handle<PlayerBuff> buff = GetCurBuff(type);
    return buff ? buff->value : 0;
}

void PlayerCore::UpdateBuffs(float dt) {
    if (IsPlayerDead()) {
        ForceRemoveAllBuff();
        return;
    }
    // A burn can kill, which empties the list while it is walked.
    for (size_t i = 0; i < buffs.size();) {
        // A reference of its own keeps the buff alive if its update empties the list.
        const Ref<PlayerBuff> buff = buffs[i];
        buff->OnUpdate(dt);
        // If the buff is no longer in its slot, the index stays: the slot holds another buff or
        // lies past the end. When a burn kills and empties the list, 0 >= 0 leads to the end of
        // the loop.
        if (i >= buffs.size() || buffs[i] != buff) continue;
        if (buff->IsOver()) {
            buff->OnBreak();
            buffs.erase(buffs.begin() + static_cast<ptrdiff_t>(i));
            // The type can still be read here, because OnBreak resets the value and the times but
            // not buffType, and the local reference outlives the erase.
            EventTool::Send(EventKey::OnPlayerBuffRemove, buff->buffType);
        } else {
            ++i;
        }
    }
}

// Needs a player with a controller. The steps that change the player's posture, place and mode
// come before the boat's capsule is set.
void PlayerCore::DriveBoat(const Transform& boat) {
    isInBoat = true;
    ForceRemoveAllBuff();
    PlayerCharacterCtrl& ctrl = *PlayerCtrl();
    // Comes before the capsule's size is saved; a crouched player would otherwise step ashore with
    // the low capsule.
    ctrl.ForceStandUp();
    CharacterMover& mover = ctrl.CharacterMovement();
    // Makes water solid for the mover, so the boat rides on it. LeaveBoat takes the layer out
    // again.
    mover.SetCollisionLayers(mover.CollisionLayers() | LayerMask::Of(LayerTools::Water));
    PlayerTransport(boat.Position(), boat.Rotation());
    ctrl.SetMovementMode(MovementMode::Boating);
    ctrl.LookAtForward();
    originHeight = mover.Height();
    originRadius = mover.Radius();
    mover.SetDimensions(kBoatRadius, kBoatHeight);

    boatObj = AssetMgr::LoadObjectSync(ResPath::PlayerBoatTemplatePath, player->GetObject());
    if (boatObj) boatObj->GetTransform().SetLocalPosition({0, 0.1f, 0});
    // A time of 0 switches the view at once instead of widening it gradually.
    CameraCore::Ins().RunChangeFov(kBoatFov, 0);
    CameraCore::Ins().HidePlayerCamera(true);
    EventTool::Send(EventKey::OnEnterBoat);

    boatAudioProxy = AudioCore::Ins().Play(kBoatEngineSound, ctrl.GetTransform(), AudioFlag::Loop);
    if (boatAudioProxy) boatAudioProxy->SetSpeed(kBoatEngineIdlePitch);
}

void PlayerCore::LeaveBoat(const Transform& shore) {
    isInBoat = false;
    // Also stops the boat's motion, which the change to Walking below would keep.
    PlayerTransport(shore.Position(), shore.Rotation());
    PlayerCharacterCtrl& ctrl = *PlayerCtrl();
    ctrl.SetMovementMode(MovementMode::Walking);
    CharacterMover& mover = ctrl.CharacterMovement();
    mover.SetDimensions(originRadius, originHeight);
    mover.SetCollisionLayers(mover.CollisionLayers() & ~LayerMask::Of(LayerTools::Water));
    if (boatObj) boatObj->Destroy();
    boatObj = nullptr;
    // Matches the load in DriveBoat and comes after the boat object has been destroyed.
    AssetMgr::ReleaseAsset(ResPath::PlayerBoatTemplatePath);
    CameraCore::Ins().RunChangeFov(kWalkFov, 0);
    CameraCore::Ins().HidePlayerCamera(false);
    EventTool::Send(EventKey::OnLeaveBoat);
    if (boatAudioProxy) {
        // Undoes the idle pitch set in DriveBoat before the proxy is let go.
        boatAudioProxy->SetSpeed(1);
        boatAudioProxy->Stop(true);
    }
    boatAudioProxy = nullptr;
    player->TryAutoReloadOrTakeOut();
}

void PlayerCore::PlayerRevive() {
    for (const int id : kReviveMessages) LevelCore::Ins().SendUnitMessage({.messageId = id});
    // The rest waits for the level to call back. The controller and the player are looked up
    // inside the callback, since either may have gone by then.
    LevelCore::Ins().PlayerRevive({this, [this] {
                                       // Up on their feet, as on arriving, however they fell.
                                       if (const Handle<PlayerCharacterCtrl> ctrl = PlayerCtrl()) ctrl->ForceStandUp();
                                       PlayerAttr().Revive();
                                       if (player) player->Revive_Action();
                                   }});
}

// Reports the deaths and the time played since the last report.
void PlayerCore::SyncDeadAndTimer() {
    protos::IndexSyncReq request;
    // Deaths from now on count towards the next report, whatever becomes of this one.
    const int reported = std::exchange(deadCount, 0);
    request.set_deadtimes(reported);
    request.set_passtimes(static_cast<int>(Core::Ins().PassTime()));
    // Cleared only after the time has been read into the request; the other way round would report
    // the cleared timer.
    Core::Ins().ClearPassTimer();
    HttpMgr::Post(Cmd::IndexSync, request,
                  {this,
                   [this, reported](const protos::IndexSyncResp& reply) {
                       // Added rather than assigned, to keep deaths that came in while waiting:
                       // with 3 reported and 1 new, a refused report leaves 4.
                       if (reply.errcode() != ErrCode::Success) deadCount += reported;
                   }},
                  kSyncTimeout);
}

}  // namespace nf
