/*
 * Turns the units that content describes into playable ones, and carries their timed events to the
 * code that acts on them. Codec<AnimUnitList>::Read() expands sets through SetUse and builds an
 * AnimUnit for each entry; Init() then gives the unit a state in a layer and hangs its events
 * there. When an event comes due, the receiver gets it, and RunAction() finds the matching action
 * by eventId. Init() must come before SetDirection() on a blend, because the state is made there.
 */
#include "player/anim/AnimUnit.h"

namespace nf {
namespace {

struct SetUse {
    void Describe(Fields& fields) {
        fields.Required("set", set);
        fields.Optional("as", names);
    }

    // Works on copies, so the set stays as loaded for its other users. Units "Fire" and "Idle"
    // taken as "Glock" and "M4" come out as GlockFire, M4Fire, GlockIdle, M4Idle, in the groups
    // Glock and M4. With no names, each unit comes out once, unchanged.
    std::vector<AnimUnitData> Units() const {
        std::vector<AnimUnitData> units;
        for (const auto& unit : set->units) {
            if (names.empty()) units.push_back(unit->Data());
            for (const std::string& name : names) {
                AnimUnitData& renamed = units.emplace_back(unit->Data());
                renamed.groupName = name;
                renamed.unitName.insert(0, name);
            }
        }
        return units;
    }

    std::shared_ptr<AnimUnitSet> set;
    std::vector<std::string> names;
};

}  // namespace

void AnimEvent::Describe(Fields& fields) {
    fields.Required("eventId", eventId);
    fields.Required("type", type);
    fields.Optional("startType", startType);
    fields.Optional("triggerTime", triggerTime);
    fields.Optional("mark", mark);
    fields.Optional("stringParam", stringParam);
    fields.Optional("floatParam", floatParam);
    fields.Optional("intParam", intParam);
}

void AnimUnitData::Describe(Fields& fields) {
    fields.Optional("groupName", groupName);
    fields.Required("unitName", unitName);
    fields.Optional("clip", clip);
    fields.Optional("clipMixer", clipMixer);
    fields.Optional("layer", layer);
    fields.Optional("backDefault", backDefault);
    fields.Optional("eventList", eventList);
}

// Refuses a unit without a clip or blend before anything reads clipMixer[0]. A mark overrides a
// written triggerTime, and for a blend it is looked up in the first clip. Actions are kept one to
// an eventId, made from the first event of that id that is not an End: a Start and an End with id
// 7 share one action, which is how the End finds what to break.
AnimUnit::AnimUnit(AnimUnitData source) : data(std::move(source)) {
    if (!data.clip && data.clipMixer.empty()) Fail("{} has neither a clip nor a clipMixer", Name());
    for (AnimEvent& event : data.eventList) {
        if (!event.mark.empty()) event.triggerTime = (data.clip ? data.clip : data.clipMixer[0].clip)->Mark(event.mark);
        if (event.startType != AnimEventStartType::End && !runtimeActionList.contains(event.eventId)) {
            runtimeActionList.emplace(event.eventId, AnimEventRuntimeActionFactory::CreateEvent(event));
        }
    }
}

void AnimUnit::Init(AnimationLayer& layer, EventReceiver eventReceiver, Action<> endCallback) {
    // Units share clips freely, so each takes a state of its own and keeps its events there.
    runtimeState = layer.AddState(data.clip ? ClipBlend{{data.clip}} : data.clipMixer);
    // A state stopped in the middle of a window never reaches its End event, so the open actions
    // are broken here.
    runtimeState->onStopped = {this, &AnimUnit::BreakAllAction};
    if (data.backDefault) runtimeState->onEnd = std::move(endCallback);
    for (const AnimEvent& event : data.eventList) {
        // The callback refers to the event inside `data`, so eventList must not change once the
        // unit is set up.
        runtimeState->AddEvent(event.triggerTime,
                               {this, [this, &event, eventReceiver] { eventReceiver(*this, event); }});
    }
}

void AnimUnit::RunAction(IAnimationOwner& owner, const AnimEvent& event) {
    const auto found = runtimeActionList.find(event.eventId);
    // An id that has only End events was given no action, and is passed over.
    if (found == runtimeActionList.end()) return;
    AnimEventRuntimeAction& action = *found->second;
    switch (event.startType) {
        case AnimEventStartType::Start: action.StartAction(owner); break;
        // The window may have been broken off already.
        case AnimEventStartType::End: action.BreakAction(); break;
        case AnimEventStartType::Signal: action.TriggerAction(owner); break;
    }
}

void AnimUnit::BreakAllAction() {
    for (const auto& [id, action] : runtimeActionList) action->BreakAction();
}

void AnimUnit::SetDirection(Vector2 direction) {
    // A clip has nothing to steer, so its parameter is left alone.
    if (!data.clip) runtimeState->SetParameter(direction);
}

void Codec<AnimUnitList>::Read(AnimUnitList& units, const Json& json, FieldContext& context) {
    units.clear();
    std::map<std::pair<std::string, std::string>, size_t> replaceable;
    // Only units from sets are entered in `replaceable`, and extract() takes the entry out when it
    // is used. If a set put GlockFire at index 3, a later unit of the same group and name takes
    // index 3 and the rest keep their places. Written directly, it cannot be replaced in turn, so
    // a third one is appended.
    const auto add = [&](const AnimUnitData& data, bool fromSet) {
        const std::pair key(data.groupName, data.unitName);
        const auto earlier = replaceable.extract(key);
        const size_t index = earlier ? earlier.mapped() : units.size();
        (earlier ? units[index] : units.emplace_back()) = New<AnimUnit>(data);
        if (fromSet) replaceable[key] = index;
    };
    detail::ReadItems(json, [&](const Json& item) {
        // A bare string is short for {"set": string}; an object without "set" is a unit itself.
        if (!item.IsString() && !item.Has("set")) return add(detail::ReadValue<AnimUnitData>(item, context), false);
        const auto use = detail::ReadValue<SetUse>(item.IsString() ? Json::Map({{"set", item}}) : item, context);
        for (const AnimUnitData& data : use.Units()) add(data, true);
    });
}

// Writes the units in full: a set that was read comes back as its separate units, not as its path.
Json Codec<AnimUnitList>::Write(const AnimUnitList& units, FieldContext& context) {
    std::vector<Json> items;
    for (const auto& unit : units) items.push_back(Codec<AnimUnitData>::Write(unit->Data(), context));
    return Json::Array(items);
}

}  // namespace nf
