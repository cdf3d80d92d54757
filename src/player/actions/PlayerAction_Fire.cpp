/*
 * Brings the gun up, turns the fire button's events into shots, and lowers it again. Run() raises
 * the aim and replays a press or release that came too early; from then on Action() drives the
 * weapon directly. Single-shot weapons fire on release, the others fire from press to release. A
 * tap during the gun's cycle is left to ShootWhenReady(). Leaving goes through End(), Lower() and
 * Break(), or straight to Break() when interrupted.
 */
#include "player/actions/PlayerAction_Fire.h"

#include "framework/EventTool.h"
#include "level/CameraCore.h"
#include "player/EntryGetter.h"
#include "player/PlayerInstance.h"
#include "player/anim/AnimKey.h"
#include "player/weapons/PlayerWeaponBase.h"

namespace nf {
namespace {

constexpr float kAimFov = 35, kIdleFov = 45;
constexpr float kFovSeconds = 0.2f;
/// Aiming takes this long at no bonus; an aim-speed bonus shortens it.
constexpr float kAimSeconds = 0.15f;

// The scene camera and the hands' view change over the same time, so that they stay in step.
void ChangeFov(float fov) {
    CameraCore::Ins().RunChangeFov(fov, kFovSeconds);
    CameraCore::Ins().PlayerHandChangeFov(fov, kFovSeconds);
}

}  // namespace

void EndAndAimAgain(PlayerActionBase& action, PlayerInstance& player) {
    // Must be read before End(): if the same action was waiting, it is entered there and its last
    // action becomes None.
    const PlayerAction before = action.LastAction();
    action.End();
    if (before == PlayerAction::Fire && !player.IsDoing(PlayerAction::Fire)) player.Player_Aim();
}

bool PlayerAction_Fire::CanEnter() const {
    return static_cast<bool>(owner->CurWeapon());
}

bool PlayerAction_Fire::OwesAShot() const {
    const Handle<PlayerWeaponBase>& weapon = owner->CurWeapon();
    // Flags from an earlier aim mean nothing once another action is current.
    if (&owner->CurAction() != this) return false;
    if (shotQueued) return true;
    // The early tap counts only where Run() will replay it as a single shot, which leaves out
    // aim-only entry, throwers and automatic weapons.
    return quickUp && !aimOnly && owner->CurStatus() == PlayerStatus::AimSwitch && weapon &&
           weapon->IsWeaponSingleShoot() && weapon->Config().WeaponType != WeaponType::Thrower;
}

Task PlayerAction_Fire::Run(PlayerActionArgs args) {
    // The action object is reused, so what the last aim left behind has to be cleared.
    quickUp = false;
    shotQueued = false;
    aimOnly = args.aimOnly;
    EventTool::Send(EventKey::OnAim, true);
    PlayerInstance& player = *owner;
    if (player.CurStatus() == PlayerStatus::None) {
        const Handle<PlayerWeaponBase> weapon = player.CurWeapon();
        if (weapon && weapon->CanAim()) {
            player.SetCurStatus(PlayerStatus::AimSwitch);
            ChangeFov(kAimFov);
            const float bonus = EntryGetter::GetPartsAimSpeedAdd(weapon->Data()) + EntryGetter::GetTalentAimSpeed();
            player.AnimModule().PlayPlayerAnim(AnimKey::Aim, 0.1f, AnimModuleBase::kContinue, 1 + bonus);
            // A bonus of 0.2 plays the animation at 1.2 times its speed and waits 0.12 s instead
            // of 0.15 s.
            co_await Seconds((1 - bonus) * kAimSeconds);
        }
        // Needed before the calls to Action() below, which in any other status would only set
        // quickUp. A weapon that cannot aim gets here without a wait.
        player.SetCurStatus(PlayerStatus::Aim);
    }
    if (args.aimOnly) co_return;
    const Handle<PlayerWeaponBase> weapon = player.CurWeapon();
    if (!weapon || weapon->Config().WeaponType == WeaponType::Thrower) co_return;  // A throw waits for the release.
    if (weapon->IsWeaponSingleShoot()) {
        // With the button still down there is nothing to replay: the coming release fires through
        // Action().
        if (!quickUp) co_return;
        Action(true);
        Action(false);
        // A reload asked for while this shot was still to come follows it.
        if (!shotQueued) player.TakeWaitingReload();
        co_return;
    }
    // An automatic weapon starts even if the button is already up, and is then told to stop at
    // once, since no further release will come.
    const bool released = quickUp;
    Action(true);
    if (released) Action(false);
}

void PlayerAction_Fire::Action(bool buttonDown) {
    PlayerInstance& player = *owner;
    if (player.CurStatus() != PlayerStatus::Aim) {
        quickUp = true;
        return;
    }
    const Handle<PlayerWeaponBase> weapon = player.CurWeapon();
    if (!weapon) return;
    if (weapon->IsWeaponSingleShoot()) {
        if (buttonDown) return;
        // Silently dropped, such a tap would cost the player a shot that they had every reason to think was fired: the
        // pause of the wheel stops the gun's cycle as well, so no feel for its time can tell them when it is over.
        if (weapon->IsShooting() && weapon->Config().WeaponType != WeaponType::Thrower) {
            // One shot is queued at most: three taps within one cycle add a single shot.
            if (!std::exchange(shotQueued, true)) Start(ShootWhenReady());
            return;
        }
        weapon->SingleShoot();
    } else if (buttonDown) {
        weapon->StartShooting();
    } else {
        weapon->EndShooting();
    }
}

Task PlayerAction_Fire::ShootWhenReady() {
    // Also ends if the weapon disappears, which is why the weapon is looked up again before the
    // shot.
    co_await Until([weapon = owner->CurWeapon()] { return !weapon || !weapon->IsShooting(); });
    shotQueued = false;
    if (const Handle<PlayerWeaponBase> weapon = owner->CurWeapon()) weapon->SingleShoot();
    owner->TakeWaitingReload();
}

void PlayerAction_Fire::Break() {
    // Recorded before anything is reset, because OwesAShot() reads shotQueued and the current
    // status.
    whenBroken = {.aiming = owner->CurStatus() != PlayerStatus::AimEnd, .shotOwed = OwesAShot()};
    shotQueued = false;
    PlayerActionBase::Break();
    EventTool::Send(EventKey::OnAim, false);
    if (const Handle<PlayerWeaponBase> weapon = owner->CurWeapon()) weapon->EndShooting();
    ChangeFov(kIdleFov);
}

void PlayerAction_Fire::End() {
    if (const Handle<PlayerWeaponBase> weapon = owner->CurWeapon()) weapon->EndShooting();
    Start(Lower());
}

Task PlayerAction_Fire::Lower() {
    // Break() follows a frame later and finds this status, so it records that the gun was already
    // on its way down.
    owner->SetCurStatus(PlayerStatus::AimEnd);
    co_await NextFrame();
    PlayerActionBase::End();
}

}  // namespace nf
