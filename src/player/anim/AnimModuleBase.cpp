/*
 * Files an actor's units by group and name, and plays them on their layers. Init() has to come
 * before Play(), which needs the component and a slot in currentUnit for each layer. When another
 * unit takes over a layer, the old one's actions are broken and its exit is reported before the
 * new one enters.
 */
#include "player/anim/AnimModuleBase.h"

#include "framework/Clog.h"

namespace nf {

void AnimModuleBase::Init(IAnimationOwner& actor) {
    animOwner = actor;
    animationComponent = actor.AnimationComponent();
    currentUnit.resize(layerCount);
    const AnimUnit::EventReceiver receiver(animOwner.As<Object>(), [&actor](AnimUnit& unit, const AnimEvent& event) {
        actor.OnReceiveAnimEvent(unit, event);
    });
    for (const Ref<AnimUnit>& unit : actor.GetAnimUnits()) {
        const AnimUnitData& data = unit->Data();
        // Checked once here, since Play() indexes currentUnit by layer without a test. With a
        // count of 1, layer 1 is already refused.
        if (data.layer >= layerCount) Fail("{} is on layer {}, of {}", data.unitName, data.layer, layerCount);
        unit->Init(animationComponent->Layer(data.layer), receiver, {this, &AnimModuleBase::BackDefaultAnim});
        // The first unit of a name stays; a later duplicate is logged and cannot be found by
        // Play().
        if (!states[data.groupName].emplace(data.unitName, unit).second) {
            Clog::LogE(fmt::format("{} is duplicated :{}", data.unitName, data.groupName));
        }
    }
}

Handle<AnimUnit> AnimModuleBase::Play(std::string_view unitName, float fadeTime, float fromTime, float playSpeed) {
    // A body plays its walk or its stance again on every frame, so the unit found last is looked at first.
    if (!lastFound || lastFound->first != unitName) {
        const auto group = states.find(currentAnimGroupName);
        if (group == states.end()) return {};
        const auto found = group->second.find(unitName);
        if (found == group->second.end()) {
            Clog::LogE(fmt::format("{}没找到{}的state", animOwner->AnimatedObject().Name(), unitName));
            return {};
        }
        // Entries of a std::map keep their address, so the pointer holds; SwitchGroup() clears it,
        // as the name may mean another unit there.
        lastFound = &*found;
    }
    const Ref<AnimUnit>& unit = lastFound->second;
    const int layer = unit->Data().layer;
    // Playing the current unit again leaves its open windows alone and reports no exit.
    if (const Handle<AnimUnit> replaced = currentUnit[layer]; replaced && replaced != unit.Get()) {
        replaced->BreakAllAction();
        animOwner->OnAnimStateExit(replaced->Name());
    }
    animationComponent->Layer(layer).Play(unit->State(), fadeTime);
    unit->ResetDirection();
    if (fromTime < 0) unit->State()->SetProgress(0);
    unit->State()->SetSpeed(playSpeed);
    animOwner->OnAnimStateEnter(unit->Name());
    return currentUnit[layer] = unit;
}

void AnimModuleBase::BackDefaultAnim() {
    constexpr float kFadeSeconds = 0.1f;
    Play(defaultAnimName, kFadeSeconds);
}

bool AnimModuleBase::HaveAnim(std::string_view unitName) const {
    // True does not mean that Play() will find the unit, as that searches the current group only.
    return std::ranges::any_of(states, [&](const auto& group) { return group.second.contains(unitName); });
}

void AnimModuleBase::BreakCurrentActions() {
    for (const Handle<AnimUnit>& unit : currentUnit) {
        if (unit) unit->BreakAllAction();
    }
}

}  // namespace nf
