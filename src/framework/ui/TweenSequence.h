// An animation written in a template: a list of steps, each of which moves one property of one object.
#pragma once

#include <optional>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/scene/Binding.h"
#include "engine/scene/Component.h"

namespace nf {

// clang-format off
enum class TweenStepType {
    Move, MoveX, MoveY, MoveZ,
    LocalMove, LocalMoveX, LocalMoveY, LocalMoveZ,
    Scale, ScaleX, ScaleY, ScaleZ,
    Rotate, LocalRotate,
    AnchorPos, AnchorPosX, AnchorPosY, AnchorPosZ, AnchorPos3D,
    Color, Fade, CanvasGroupFade, FillAmount,
    PreferredSize = 25, SizeDelta, Value,
};
// clang-format on

enum class AddType {
    Append,  ///< After everything before it.
    Join,    ///< Together with the step before it.
};

/// What a step and a whole sequence can both be told.
struct TweenTiming {
    void Describe(Fields& fields);
    void Validate() const;
    void ApplyTo(const Tween& tween) const;

    float delay = 0;
    Ease ease = Ease::OutQuad;
    std::optional<Curve> easeCurve;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    std::vector<Binding> onPlay, onUpdate, onComplete;
};

/// A value is a list of as many numbers as its property has.
struct SequenceAnimation : TweenTiming {
    void Describe(Fields& fields);

    /// Puts the target at the start value at once. Nothing if a target lacks the property.
    std::optional<Tween> CreateTween(bool reverse) const;
    /// Puts the target at `fromValue`, if there is one.
    void InitTween() const;

    AddType addType = AddType::Append;
    TweenStepType animationType = TweenStepType::Move;
    Handle<SceneObject> target;
    std::vector<float> toValue;
    /// Ends where this object is, in place of `toValue`.
    Handle<SceneObject> toTarget;
    /// Empty starts from where the target is.
    std::vector<float> fromValue;
    bool speedBased = false;
    float durationOrSpeed = 1;  ///< Seconds, or units a second.
    bool snapping = false;      ///< To whole numbers.
};

/// Templates can call "Play", "Rewind", "Kill" and "Complete".
class TweenSequence : public Component {
public:
    void Describe(Fields& fields) override;
    void Validate() override;

    void Play() { Start(false); }
    /// Plays the steps last to first, each from its end to its start.
    void Rewind() { Start(true); }
    void Kill() { tween.Kill(); }
    void Complete(bool withCallback) { tween.Complete(withCallback); }
    bool IsPlaying() const { return tween.IsActive(); }

private:
    void OnCreated() override;
    void CompleteWithCallbacks() { Complete(true); }
    void Start(bool reverse);

    std::vector<SequenceAnimation> steps;
    TweenTiming timing;
    bool playOnCreate = false;
    bool ignoreTimeScale = false;

    Tween tween;
};

}  // namespace nf
