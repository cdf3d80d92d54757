// The base of the components that move things in the frame's animation pass: after updates, tasks and tweens, so that a
// clip which any of those began is seen in the same frame.
#pragma once

#include "engine/scene/Component.h"

namespace nf {

/// A subclass that overrides OnEnabled() calls its base.
class Animated : public Component {
protected:
    /// Once a frame while it is enabled.
    virtual void Animate() = 0;
    void OnEnabled() override;

private:
    friend class AnimationSystem;

    bool inAnimationPass = false;
};

}  // namespace nf
