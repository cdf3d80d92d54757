/*
 * Plays the draw of the gun in hand and ends once it has played out; without a draw unit it ends
 * at once. The unit starts before the pause is tested, so the sound is what waits.
 */
#include "player/actions/PlayerAction_TakeOut.h"

#include "framework/TimeTools.h"
#include "framework/audio/AudioCore.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "player/anim/AnimKey.h"
#include "player/weapons/PlayerWeaponBase.h"

namespace nf {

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
    // Looked up after the wait, as the gun may have changed meanwhile. In the boat the draw is
    // silent.
    if (const Handle<PlayerWeaponBase> weapon = player.CurWeapon(); weapon && !PlayerCore::Ins().IsInBoat()) {
        AudioCore::Ins().Play(weapon->takeOutAudio, ActionAudioGroup, PlayerCore::Ins().GetPlayerAimPos());
    }
    co_await PlayedOut(unit);
    End();
}

}  // namespace nf
