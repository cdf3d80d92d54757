// Something that the player does with their hands. Exactly one action is current, and only one of a strictly higher
// priority interrupts it; PlayerInstance keeps one of each kind and holds the rules.
#pragma once

#include "engine/core/Task.h"

namespace nf {

class AnimUnit;
class EnemyBase;
class PlayerInstance;

enum class PlayerAction { None, Defence, WeaponWheel, TakePill, MeleeAtk, Fire, Reload, TakeOut, DriveBoat, Assassin };

/// What an action is entered with.
struct PlayerActionArgs {
    float fadeTime = 0;        ///< For None: seconds in which the idle pose comes in.
    bool aimOnly = false;      ///< For Fire.
    Handle<EnemyBase> target;  ///< For Assassin.
};

class PlayerActionBase : public Object {
public:
    /// The sounds that stop with the action.
    static constexpr const char* ActionAudioGroup = "ActionAudioGroup";
    static constexpr float kIdleFadeSeconds = 0.1f;

    PlayerAction ActionType() const { return type; }
    int Priority() const { return priority; }
    /// What was current when this one was entered.
    PlayerAction LastAction() const { return lastAction; }

    /// False while what it needs is missing. Asked at the request, and again after a wait.
    virtual bool CanEnter() const { return true; }
    void Enter(PlayerAction last, const PlayerActionArgs& args);
    /// Its button was pressed or released while it is current.
    virtual void Action(bool /*buttonDown*/) {}
    /// It is interrupted: stops its tasks and sounds.
    virtual void Break();
    /// It has finished: returns to None, or goes on to the action that waits.
    virtual void End() { Finish(kIdleFadeSeconds); }
    /// A charged blow is being wound up, which a talent lets soak up some of the damage taken.
    virtual bool IsCharging() const { return false; }

protected:
    PlayerActionBase(PlayerInstance& owner, PlayerAction type, int priority);

    /// The action's own steps, begun by Enter().
    virtual Task Run(PlayerActionArgs args) = 0;
    /// As a task that Break() stops.
    TaskHandle Start(Task task) const;
    void Finish(float idleFadeSeconds);
    /// End(), and back to aiming if that is what it interrupted.
    void EndAndResumeAim();

    /// Waits until the unit has played out; not at all if there is none.
    struct [[nodiscard]] PlayedOut : Awaiter {
        explicit PlayedOut(Handle<AnimUnit> unit) : unit(std::move(unit)) {}
        bool await_ready() const noexcept { return !unit; }
        void await_suspend(Task::Coroutine task) noexcept;

        Handle<AnimUnit> unit;
    };

    const Handle<PlayerInstance> owner;

private:
    const PlayerAction type;
    const int priority;
    PlayerAction lastAction = PlayerAction::None;
};

}  // namespace nf
