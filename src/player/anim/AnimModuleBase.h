// Plays an actor's animation units by name. The player and every enemy have one.
#pragma once

#include "player/anim/AnimUnit.h"
#include "player/anim/CustomAnimationComponent.h"

namespace nf {

class AnimModuleBase : public Object {
public:
    /// Values of `fromTime`.
    static constexpr float kRestart = -1, kContinue = 0;

    /// Once, when the actor is set up. Its object need not be active.
    virtual void Init(IAnimationOwner& actor);

    /// A unit of the current group. A negative `fromTime` restarts it; with any other, one that is playing goes on.
    /// Empty if there is no such group, or, with an error line, no such unit in it.
    Handle<AnimUnit> Play(std::string_view unitName, float fadeTime, float fromTime = kContinue, float playSpeed = 1);
    void BackDefaultAnim();

    const std::string& CurrentAnimGroupName() const { return currentAnimGroupName; }
    void SwitchGroup(std::string group) {
        currentAnimGroupName = std::move(group);
        lastFound = nullptr;
    }
    void SetDefaultAnim(std::string name) { defaultAnimName = std::move(name); }

    /// Empty until something has played on the layer.
    Handle<AnimUnit> GetCurPlayAnimUnit(int layer) const { return currentUnit.at(layer); }
    float GetCurAnimSpeed(int layer) const { return GetCurPlayAnimUnit(layer)->State()->Speed(); }
    /// In any group.
    bool HaveAnim(std::string_view unitName) const;
    /// Closes the open windows of every layer's current unit.
    void BreakCurrentActions();

    const Handle<CustomAnimationComponent>& AnimationComponent() const { return animationComponent; }
    /// World metres per second; exactly zero while the units that play stay in place.
    Vector3 RootVelocity() const { return animationComponent->RootVelocity(); }

protected:
    Handle<IAnimationOwner> animOwner;
    int layerCount = 1;

private:
    using Group = std::map<std::string, Ref<AnimUnit>, std::less<>>;

    Handle<CustomAnimationComponent> animationComponent;
    std::string defaultAnimName = "Idle";
    std::string currentAnimGroupName = AnimUnitData::kDefaultGroup;
    std::map<std::string, Group> states;
    std::vector<Handle<AnimUnit>> currentUnit;
    /// The unit that Play() found last, in the current group. The groups are never changed once made.
    const Group::value_type* lastFound = nullptr;
};

}  // namespace nf
