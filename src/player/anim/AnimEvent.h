// A timed event of an animation unit.
#pragma once

#include "engine/core/Fields.h"

namespace nf {

enum class AnimEventType {
    Custom = 1,     ///< Passes `stringParam` to the enemy's skill.
    DynamicDamage,  ///< Opens the attack collider named by `stringParam`.
    StaticDamage,
    Turn,               ///< Follows the player, at the speed `floatParam`.
    AtkWarning,         ///< Shows the marker at the enemy's point `intParam`.
    Fx,                 ///< `stringParam` is "name|point|force destroy|follow".
    Audio,              ///< Plays `stringParam`, heard `floatParam` metres away; follows the enemy if `intParam` is 1.
    PlayerMelee = 100,  ///< Strikes with the damage factor `floatParam` and the attack index `intParam`.
};

template <>
inline constexpr int kHighestNamed<AnimEventType> = static_cast<int>(AnimEventType::PlayerMelee);

/// Start and End open and close the window of the action whose id they share. A Signal fires it once.
enum class AnimEventStartType { Start, End, Signal };

struct AnimEvent {
    void Describe(Fields& fields);

    int eventId = 0;
    AnimEventType type = AnimEventType::Custom;
    AnimEventStartType startType = AnimEventStartType::Signal;
    /// From 0 at the clip's start to 1 at its end.
    float triggerTime = 0;
    /// Names a moment of the clip in place of `triggerTime`, and so stays right when the clip is retimed.
    std::string mark;

    std::string stringParam;
    float floatParam = 0;
    int intParam = 0;
};

}  // namespace nf
