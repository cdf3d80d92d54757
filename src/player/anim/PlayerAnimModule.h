// The player's animation module, which knows that each kind of weapon has units of its own.
#pragma once

#include "player/anim/AnimModuleBase.h"

namespace nf {

/// Its owner is an IPlayerAnimationOwner.
class PlayerAnimModule : public AnimModuleBase {
public:
    static constexpr auto Empty = "Empty";
    static constexpr auto NothingIdle = "NothingIdle";

    /// Plays the held weapon's unit for the state: "Reload" may be "GlockReload" or "GlockReloadEmpty". Empty hands
    /// only ever idle.
    Handle<AnimUnit> PlayPlayerAnim(std::string_view state, float fadeTime, float fromTime = kContinue,
                                    float playSpeed = 1);
};

}  // namespace nf
