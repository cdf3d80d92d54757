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

void ChangeFov(float fov) {
    CameraCore::Ins().RunChangeFov(fov, kFovSeconds);
    CameraCore::Ins().PlayerHandChangeFov(fov, kFovSeconds);
}

}  // namespace

void EndAndAimAgain(PlayerActionBase& action, PlayerInstance& player) {
    const PlayerAction before = action.LastAction();
    action.End();
    if (before == PlayerAction::Fire && !player.IsDoing(PlayerAction::Fire)) player.Player_Aim();
}

bool PlayerAction_Fire::CanEnter() const {
    return static_cast<bool>(owner->CurWeapon());
}

Task PlayerAction_Fire::Run(PlayerActionArgs args) {
    quickUp = false;
    EventTool::Send(EventKey::OnAim, true);
    PlayerInstance& player = *owner;
    if (player.CurStatus() == PlayerStatus::None) {
        const Handle<PlayerWeaponBase> weapon = player.CurWeapon();
        if (weapon && weapon->CanAim()) {
            player.SetCurStatus(PlayerStatus::AimSwitch);
            ChangeFov(kAimFov);
            const float bonus = EntryGetter::GetPartsAimSpeedAdd(weapon->Data()) + EntryGetter::GetTalentAimSpeed();
            player.AnimModule().PlayPlayerAnim(AnimKey::Aim, 0.1f, AnimModuleBase::kContinue, 1 + bonus);
            co_await Seconds((1 - bonus) * kAimSeconds);
        }
        player.SetCurStatus(PlayerStatus::Aim);
    }
    if (args.aimOnly) co_return;
    const Handle<PlayerWeaponBase> weapon = player.CurWeapon();
    if (!weapon || weapon->Config().WeaponType == WeaponType::Thrower) co_return;  // A throw waits for the release.
    if (weapon->IsWeaponSingleShoot()) {
        if (!quickUp) co_return;
        Action(true);
        Action(false);
        co_return;
    }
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
        if (!buttonDown) weapon->SingleShoot();
    } else if (buttonDown) {
        weapon->StartShooting();
    } else {
        weapon->EndShooting();
    }
}

void PlayerAction_Fire::Break() {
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
    owner->SetCurStatus(PlayerStatus::AimEnd);
    co_await NextFrame();
    PlayerActionBase::End();
}

}  // namespace nf
