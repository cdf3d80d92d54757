/*
 * Drives the layers and writes the result to the bones. Time reaches the layers through Advance(),
 * and Pose() then mixes them in order of index. Direct() goes round them: while `directed` is set
 * their clocks stand still, and the samples given to it are what the mixer gets.
 */
#include "engine/animation/Animator.h"

#include "engine/core/Time.h"

namespace nf {
namespace {

constexpr int kMaxLayers = 8;

}  // namespace

void Animator::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("clip", clip);
    fields.Optional("clipSpeed", clipSpeed);
    fields.Optional("unscaledTime", unscaledTime);
}

// Asking for layer 2 first makes 0, 1 and 2, so that the index is the place in the list.
AnimationLayer& Animator::Layer(int index) {
    if (index < 0 || index >= kMaxLayers) Fail("there is no animation layer {}", index);
    while (std::ssize(layers) <= index) layers.push_back(New<AnimationLayer>());
    layers.front()->lowest = true;
    return *layers[index];
}

void Animator::OnEnabled() {
    Animated::OnEnabled();
    if (!clip) return;
    const Handle<AnimationState> state = Layer(0).Play(clip);
    // Play() leaves a state that is already current where it was, so the start has to be asked
    // for.
    state->SetProgress(0);
    state->SetSpeed(clipSpeed);
    Pose();
}

void Animator::Animate() {
    Advance(unscaledTime ? Time::UnscaledDelta() : Time::Delta());
}

void Animator::Advance(float seconds) {
    if (directed) return;
    const Ref<Animator> pinned = this;
    if (seconds > 0) {
        Vector3 way;
        // By index: an event may call a new layer into being.
        for (size_t i = 0; i < layers.size() && IsAlive(); ++i) way += layers[i]->Advance(seconds);
        localVelocity = way / seconds;
    }
    // An event may have destroyed this component or handed it to a cutscene, whose pose must
    // stand.
    if (IsAlive() && !directed) Pose();
}

Vector3 Animator::RootVelocity() const {
    if (directed || !IsActiveAndEnabled() || localVelocity == Vector3()) return {};
    return GetTransform().TransformDirection(localVelocity * GetTransform().WorldScale());
}

void Animator::Direct(std::span<const ClipSample> samples) {
    directed = true;
    BeginPose().Override(samples);
    if (!samples.empty()) mixer.Switch(samples.back());
    mixer.Apply();
}

void Animator::Release() {
    directed = false;
}

PoseMixer& Animator::BeginPose() {
    if (!std::exchange(bound, true)) Rebind();
    mixer.Begin();
    return mixer;
}

void Animator::Pose() {
    // One that only cutscenes direct stays as they left it.
    if (layers.empty()) return;
    BeginPose();
    for (const auto& layer : layers) layer->MixInto(mixer);
    mixer.Apply();
}

}  // namespace nf
