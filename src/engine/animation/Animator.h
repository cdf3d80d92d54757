// The skeletal player: poses the bones below its object.
//
//     "Animator": {"clip": "Clips/Human:Idle"}
//     const auto roar = animator->Layer(0).Play(roarClip, 0.2f);
//     co_await Until([roar] { return roar->IsOver(); });
#pragma once

#include "engine/animation/Animated.h"
#include "engine/animation/AnimationState.h"

namespace nf {

/// While it is disabled it holds its pose and its place in every clip.
class Animator : public Animated {
public:
    void Describe(Fields& fields) override;

    /// Made on first use. Higher layers cover the lower ones.
    AnimationLayer& Layer(int index);

    /// Moves every clock on, fires the events that are due and poses the bones. It is done once a frame; a subclass
    /// that wants it otherwise overrides Animate().
    void Advance(float seconds);
    /// Looks the bones up again, after objects were added below it or taken away.
    void Rebind() { mixer.Bind(GetObject()); }

    /// The root motion of the last advance, in world metres per second. Nothing is moved by it. Exactly zero for clips
    /// that stay in place, and while disabled.
    Vector3 RootVelocity() const;

    /// For a cutscene: shows these samples, the last one leading, and keeps the layers still until Release().
    void Direct(std::span<const ClipSample> samples);
    void Release();

    bool unscaledTime = false;

protected:
    void Animate() override;
    void OnEnabled() override;

private:
    PoseMixer& BeginPose();
    void Pose();

    /// Played from its start whenever the component is enabled.
    ClipPtr clip;
    float clipSpeed = 1;

    std::vector<Ref<AnimationLayer>> layers;
    PoseMixer mixer;
    bool bound = false;
    bool directed = false;
    Vector3 localVelocity;
};

}  // namespace nf
