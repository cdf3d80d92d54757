/*
 * Runs the life cycle that the player's actions share. Enter() starts Run() as a task tagged with
 * the action's name, and Start() gives helper tasks the same tag, so one Break() stops them
 * together. Finish() returns the hands to idle and then moves on to whatever waits.
 */
#include "player/actions/PlayerActionBase.h"

#include "engine/core/Enums.h"
#include "framework/Clog.h"
#include "framework/audio/AudioCore.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"

namespace nf {

PlayerActionBase::PlayerActionBase(PlayerInstance& owner, PlayerAction type, int priority)
    : owner(owner), type(type), priority(priority) {}

void PlayerActionBase::Enter(PlayerAction last, const PlayerActionArgs& args) {
    lastAction = last;
    Clog::Log(fmt::format("{} 进入了", NameOf(type)));
    Start(Run(args));
}

void PlayerActionBase::Break() {
    Clog::Log(fmt::format("{} 被打断了", NameOf(type)));
    Scheduler::StopTag(NameOf(type));
    AudioCore::Ins().StopGroup(ActionAudioGroup, true);
}

TaskHandle PlayerActionBase::Start(Task task) const {
    return Scheduler::Start(std::move(task), {.tag = std::string(NameOf(type))});
}

void PlayerActionBase::Finish(float idleFadeSeconds) {
    // Going back to None breaks the current action, and an action is broken once.
    if (&owner->CurAction() != this || owner->IsDoing(PlayerAction::None) || PlayerCore::Ins().IsInBoat()) Break();
    // Idle has to come first: PlayWaitAction() drops the waiting request if the hands are still
    // busy.
    owner->Player_None(idleFadeSeconds);
    if (owner->WaitingAction() != PlayerAction::None) owner->PlayWaitAction();
}

void PlayerActionBase::EndAndResumeAim() {
    // Read before End(), which may enter this same action again and so overwrite lastAction.
    const bool wasAiming = lastAction == PlayerAction::Fire;
    End();
    // The action that waited may already have taken the hands back to aiming.
    if (wasAiming && !owner->IsDoing(PlayerAction::Fire)) owner->Player_Aim();
}

void PlayerActionBase::PlayedOut::await_suspend(Task::Coroutine task) noexcept {
    task.promise().wait.condition = this;
    // A unit that vanishes during the wait counts as played out, so the task does not hang on it.
    task.promise().wait.isMet = [](void* held) {
        const Handle<AnimUnit>& unit = static_cast<PlayedOut*>(held)->unit;
        return !unit || unit->PlayOver();
    };
}

}  // namespace nf
