// The actors' skeletal player, which can be advanced less often than every frame.
#pragma once

#include "engine/animation/Animator.h"

namespace nf {

class CustomAnimationComponent : public Animator {
public:
    void Describe(Fields& fields) override;

    void SetUpdatesPerSecond(int rate) { updatesLimit = 1.0f / static_cast<float>(rate); }

private:
    static constexpr float kEveryFrame = -1;

    void OnEnabled() override;
    void Animate() override;

    /// Game seconds between advances.
    float updatesLimit = kEveryFrame;
    double lastUpdateTime = 0;
};

}  // namespace nf
