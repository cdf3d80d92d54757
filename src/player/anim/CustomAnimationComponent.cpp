/*
 * Advances the animation every frame, or in larger steps once more than updatesLimit has passed.
 */
#include "player/anim/CustomAnimationComponent.h"

#include "engine/core/Time.h"

namespace nf {

void CustomAnimationComponent::Describe(Fields& fields) {
    Animator::Describe(fields);
    fields.Optional("updatesLimit", updatesLimit);
    fields.Optional("ignoreTimeScale", unscaledTime);
}

void CustomAnimationComponent::OnEnabled() {
    Animator::OnEnabled();
    // Time spent disabled must not count towards the first step.
    lastUpdateTime = Time::Now();
}

void CustomAnimationComponent::Animate() {
    if (updatesLimit <= kEveryFrame) {
        Animator::Animate();
    } else if (const double elapsed = Time::Now() - lastUpdateTime; elapsed > updatesLimit) {
        lastUpdateTime = Time::Now();
        // Passes on the whole wait, not the limit: 0.12 seconds against 0.1 advances by 0.12.
        Advance(static_cast<float>(elapsed));
    }
}

}  // namespace nf
