// An animation as the game knows it: a clip or a blend under a name, with its timed events.
#pragma once

#include "engine/animation/AnimationState.h"
#include "player/anim/AnimEventRuntimeAction.h"

namespace nf {

/// What content says about a unit.
struct AnimUnitData {
    static constexpr auto kDefaultGroup = "Default";

    void Describe(Fields& fields);

    std::string groupName = kDefaultGroup;
    std::string unitName;
    ClipPtr clip;
    ClipBlend clipMixer;  ///< Used when there is no clip.
    int layer = 0;
    /// At its end, the module plays its default unit.
    bool backDefault = false;
    std::vector<AnimEvent> eventList;
};

/// Each actor has its own.
class AnimUnit : public Object {
public:
    using EventReceiver = Action<AnimUnit&, const AnimEvent&>;

    /// Throws if there is nothing to play, or an event is malformed.
    explicit AnimUnit(AnimUnitData source);

    void Init(AnimationLayer& layer, EventReceiver eventReceiver, Action<> endCallback);

    const AnimUnitData& Data() const { return data; }
    const std::string& Name() const { return data.unitName; }
    /// Once it is set up.
    const Handle<AnimationState>& State() const { return runtimeState; }
    /// Seconds at speed 1.
    float Length() const { return runtimeState->Length(); }
    /// It is not playing, or has reached its end; a looping unit, the end of its first pass.
    bool PlayOver() const { return !runtimeState || runtimeState->IsOver(); }

    void RunAction(IAnimationOwner& owner, const AnimEvent& event);
    void BreakAllAction();

    /// The parameter of its blend. Always zero for a clip.
    Vector2 GetDirection() const { return runtimeState->Parameter(); }
    void SetDirection(Vector2 direction);
    void ResetDirection() { SetDirection({}); }

private:
    AnimUnitData data;
    std::map<int, Ref<AnimEventRuntimeAction>> runtimeActionList;
    Handle<AnimationState> runtimeState;
};

/// The field that holds an actor's units. Reading it makes new ones, so no two actors share any. An item is a unit, the
/// path of an AnimUnitSet, or {"set": path, "as": ["Glock", ...]}, which takes the set once for each name, with that
/// name as its group and in front of each unit's own. A unit replaces one of its group and name that a set brought.
struct AnimUnitList : std::vector<Ref<AnimUnit>> {};

template <>
struct Codec<AnimUnitList> {
    static void Read(AnimUnitList& units, const Json& json, FieldContext& context);
    static Json Write(const AnimUnitList& units, FieldContext& context);
};

/// Units that several actors or weapons use: {"units": [...]}.
struct AnimUnitSet : Asset {
    void Describe(Fields& fields) { fields.Required("units", units); }

    AnimUnitList units;
};

}  // namespace nf
