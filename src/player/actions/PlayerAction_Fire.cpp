#include "player/actions/PlayerAction_Fire.h"

#include "framework/EventTool.h"
#include "framework/TimeTools.h"
#include "framework/audio/AudioCore.h"
#include "level/CameraCore.h"
#include "player/EntryGetter.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "player/anim/AnimKey.h"
#include "player/weapons/PlayerWeaponBase.h"
#include "services/BagCore.h"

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

bool PlayerAction_Reload::CanEnter() const {
    return owner->CurWeapon() && owner->CanReload();
}

Task PlayerAction_Reload::Run(PlayerActionArgs) {
    // One task, so that stopping the action's tag stops every step.
    PlayerInstance& player = *owner;
    const Handle<PlayerWeaponBase> weapon = player.CurWeapon();
    if (!weapon) {
        End();
        co_return;
    }
    PlayerAnimModule& anim = player.AnimModule();
    if (!weapon->LoadsShellByShell()) {
        weapon->StartReload();
        const float bonus = weapon->GetFinalReloadSpeed();
        const Handle<AnimUnit> unit = anim.PlayPlayerAnim(AnimKey::Reload, 0, AnimModuleBase::kContinue, 1 + bonus);
        if (unit) {
            AudioCore::Ins().Play(weapon->reloadAudio, ActionAudioGroup, player.GetTransform());
            co_await PlayedOut(unit);
        }
        if (!weapon) co_return;
        weapon->ReloadOver();
        EndAndAimAgain(*this, *owner);
        co_return;
    }

    co_await PlayedOut(anim.PlayPlayerAnim(AnimKey::Reload, 0, AnimModuleBase::kContinue));
    while (weapon) {
        const WeaponData& data = weapon->Data();
        // Never a shell that the bag does not hold, even into an empty magazine.
        const bool inBag = BagCore::Ins().GetAmmoCount(data.config.BulletID) > 0;
        const bool fireWaits = player.WaitingAction() == PlayerAction::Fire;
        if (inBag && ((!data.IsMagazineFull() && !fireWaits) || data.IsMagazineEmpty())) {
            const Handle<AnimUnit> shell = anim.PlayPlayerAnim(AnimKey::Reload1, 0.1f, AnimModuleBase::kRestart);
            if (shell) {
                AudioCore::Ins().Play(weapon->reloadAudio, ActionAudioGroup, player.GetTransform());
                co_await PlayedOut(shell);
            }
            if (!weapon) co_return;
            weapon->ReloadOver();
            co_await NextFrame();
            continue;
        }
        if (!fireWaits) {
            const Handle<AnimUnit> closing = anim.PlayPlayerAnim(AnimKey::Reload2, 0, AnimModuleBase::kContinue);
            if (closing && weapon->DetailType() == WeaponDetailType::XM1014) {
                AudioCore::Ins().Play(weapon->reloadOverAudio, ActionAudioGroup, player.GetTransform());
            }
            co_await PlayedOut(closing);
        }
        EndAndAimAgain(*this, *owner);
        co_return;
    }
}

void PlayerAction_Reload::Break() {
    PlayerActionBase::Break();
    if (const Handle<PlayerWeaponBase> weapon = owner->CurWeapon()) weapon->BreakReload();
}

bool PlayerAction_TakeOut::CanEnter() const {
    return static_cast<bool>(owner->CurWeapon());
}

Task PlayerAction_TakeOut::Run(PlayerActionArgs) {
    PlayerInstance& player = *owner;
    const Handle<AnimUnit> unit = player.AnimModule().PlayPlayerAnim(AnimKey::TakeOut, 0, AnimModuleBase::kContinue);
    if (!unit) {
        End();
        co_return;
    }
    // After a revival the draw waits for the cutscene to let the game go on.
    co_await Until([] { return !TimeTools::IsPause(); });
    if (const Handle<PlayerWeaponBase> weapon = player.CurWeapon(); weapon && !PlayerCore::Ins().IsInBoat()) {
        AudioCore::Ins().Play(weapon->takeOutAudio, ActionAudioGroup, PlayerCore::Ins().GetPlayerAimPos());
    }
    co_await PlayedOut(unit);
    End();
}

}  // namespace nf
