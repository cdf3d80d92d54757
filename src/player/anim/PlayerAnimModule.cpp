/*
 * Joins weapon type, state and an optional suffix into a unit name for Play().
 */
#include "player/anim/PlayerAnimModule.h"

namespace nf {

Handle<AnimUnit> PlayerAnimModule::PlayPlayerAnim(std::string_view state, float fadeTime, float fromTime,
                                                  float playSpeed) {
    const auto weapon = animOwner.As<IPlayerAnimationOwner>()->WeaponInHand();
    // Without a weapon, the state, fade and speed asked for are all ignored.
    if (!weapon) {
        SwitchGroup(AnimUnitData::kDefaultGroup);
        return Play(NothingIdle, 0);
    }
    const std::string unitName = fmt::format("{}{}{}", weapon->detailType, state, weapon->showsEmpty ? Empty : "");
    return Play(unitName, fadeTime, fromTime, playSpeed);
}

}  // namespace nf
