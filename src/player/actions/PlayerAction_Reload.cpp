/*
 * Refills the gun in one coroutine with two paths. A gun that does not load by shell plays one
 * animation and calls ReloadOver() once; the other kind plays an opening, repeats a step per
 * shell, then closes. The weapon handle is tested again after a wait, before ReloadOver() uses it.
 */
#include "player/actions/PlayerAction_Reload.h"

#include "framework/audio/AudioCore.h"
#include "player/PlayerInstance.h"
#include "player/actions/PlayerAction_Fire.h"
#include "player/anim/AnimKey.h"
#include "player/weapons/PlayerWeaponBase.h"
#include "services/BagCore.h"

namespace nf {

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
        // The bonus adds to the normal speed: 0.25 plays the unit at 1.25. The refill comes when
        // the unit has played out, so a faster one also loads sooner.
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
        // A waiting shot ends the loading once the magazine holds something: with 2 of 5 shells
        // and Fire waiting the loop stops, with 0 of 5 it still loads one first.
        if (inBag && ((!data.IsMagazineFull() && !fireWaits) || data.IsMagazineEmpty())) {
            // The same unit serves each shell, so it has to go back to its start.
            const Handle<AnimUnit> shell = anim.PlayPlayerAnim(AnimKey::Reload1, 0.1f, AnimModuleBase::kRestart);
            if (shell) {
                AudioCore::Ins().Play(weapon->reloadAudio, ActionAudioGroup, player.GetTransform());
                co_await PlayedOut(shell);
            }
            if (!weapon) co_return;
            weapon->ReloadOver();
            // Keeps the shells at least a frame apart even when no unit was found to wait for.
            co_await NextFrame();
            continue;
        }
        // A waiting shot skips the closing move and so need not sit through it.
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

}  // namespace nf
