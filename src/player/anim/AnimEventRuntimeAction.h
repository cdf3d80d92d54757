// The game's work at a moment, or during a window, of an animation. One action serves all of a unit's events that share
// an id; there is a kind for each AnimEventType.
#pragma once

#include "player/anim/IAnimationOwner.h"

namespace nf {

class AnimEventRuntimeAction : public Object {
public:
    explicit AnimEventRuntimeAction(AnimEvent event) : event(std::move(event)) {}

    /// Opens the window.
    virtual void StartAction(IAnimationOwner& owner);
    /// Closes it. Only while it is open.
    virtual void EndAction();
    /// Closes it if it is open.
    void BreakAction();
    virtual void TriggerAction(IAnimationOwner& owner) { animOwner = owner; }

    bool IsRunning() const { return isRunning; }

protected:
    /// Once a frame while the window is open.
    virtual void UpdateAction(float /*dt*/) {}

    /// Both are empty once the owner is gone, and for an owner that is no enemy.
    Handle<IEnemyAnimationOwner> Enemy() const { return animOwner.As<IEnemyAnimationOwner>(); }
    Handle<IAnimEventSkill> Skill() const;

    const AnimEvent event;
    Handle<IAnimationOwner> animOwner;

private:
    void LogEdge(std::string_view edge) const;

    bool isRunning = false;
};

struct AnimEventRuntimeActionFactory {
    /// Throws if the event's parameters do not fit its type.
    static Ref<AnimEventRuntimeAction> CreateEvent(const AnimEvent& event);
};

}  // namespace nf
