/*
 * Raises a guard, opens the parry window, then holds the guard and drains stamina. Run() moves
 * defenceStatus through these stages, and a release starts Lower() beside it, which waits for the
 * last of them before ending the action. Both tasks carry the action's tag, so Break() stops both.
 */
#include "player/actions/PlayerAction_Defence.h"

#include "config/PlayerRecords.h"
#include "engine/core/Time.h"
#include "player/EntryGetter.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "player/actions/PlayerAction_Fire.h"
#include "player/anim/AnimKey.h"

namespace nf {
bool PlayerAction_Defence::CanEnter() const {
    return static_cast<bool>(owner->CurMeleeWeapon());
}

Task PlayerAction_Defence::Run(PlayerActionArgs) {
    PlayerInstance& player = *owner;
    endHandle = 0;
    player.ShowRangedWeapon(false);
    player.AnimModule().SwitchGroup(kGroup);
    PlayerAttr& attributes = PlayerCore::Ins().PlayerAttr();
    attributes.EnduranceReduce(PlayerAttr::Config().BlockCost);
    player.SetCurStatus(PlayerStatus::DefenceSwitch);
    defenceStatus = DefenceStatus::PreAction;
    const Handle<AnimUnit> raising = player.AnimModule().Play(AnimKey::DefenceSwitch, 0, AnimModuleBase::kContinue);

    co_await NextFrame();
    player.ShowMeleeWeapon(true);
    co_await PlayedOut(raising);

    player.AnimModule().Play(AnimKey::DefenceHold, 0, AnimModuleBase::kContinue);
    defenceStatus = DefenceStatus::CanParry;
    // Counted in frames, with the talent's fraction cut off: a base of 10 and a talent of 2.9 give
    // 12 frames.
    const int parryFrames =
        PlayerAttr::DefenceSpeicalFrameCount + static_cast<int>(EntryGetter::GetTalentDefenceFrame());
    for (int frame = 0; frame < parryFrames; ++frame) co_await NextFrame();

    defenceStatus = DefenceStatus::CanDefence;
    // There is no way out of this loop but Break(). The cost is per second: 10 at a frame of 0.02
    // s takes 0.2.
    for (;;) {
        attributes.EnduranceReduce(PlayerAttr::Config().BlockSustainCost * Time::Delta());
        co_await NextFrame();
    }
}

void PlayerAction_Defence::Action(bool buttonDown) {
    // A second release while the guard is being lowered must not start another Lower().
    if (buttonDown || Scheduler::IsRunning(endHandle)) return;
    endHandle = Start(Lower());
}

Task PlayerAction_Defence::Lower() {
    // A quick tap still gets the whole raise and parry window before the guard drops.
    co_await Until([this] { return defenceStatus == DefenceStatus::CanDefence; });
    defenceStatus = DefenceStatus::EndAction;
    co_await PlayedOut(owner->AnimModule().Play(AnimKey::DefenceEnd, 0, AnimModuleBase::kContinue));
    EndAndAimAgain(*this, *owner);
}

void PlayerAction_Defence::Break() {
    PlayerActionBase::Break();
    owner->RestoreHands();
}

}  // namespace nf
