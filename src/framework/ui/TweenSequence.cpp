/*
 * Turns a list of described steps into one playable tween sequence. ChannelOf() finds the property
 * that a step type names and wraps it as a getter and setter of four numbers, so that
 * CreateTween() can treat positions, colours and single floats alike. On creation InitTween() puts
 * targets at their given start values. Play and Rewind both go through Start(), which kills the
 * running tween, makes a new one for each step and appends or joins it. Step types are compared by
 * number, so reordering the enum changes which property a step moves.
 */
#include "framework/ui/TweenSequence.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Slider.h"
#include "framework/Clog.h"

namespace nf {
namespace {

/// One property of one component, as up to four numbers. Those that it does not have are 0.
struct Channel {
    Handle<Component> owner;
    std::function<Vector4()> get;
    std::function<void(Vector4)> set;
    bool canSnap = false;
};

// Copies raw bytes, so a Value must be one to four floats laid out one after another, and nothing
// larger than a Vector4.
template <class Value>
Vector4 Widen(const Value& value) {
    Vector4 numbers;
    std::memcpy(&numbers.x, &value, sizeof value);
    return numbers;
}

template <class Value>
Value Narrow(Vector4 numbers) {
    if constexpr (std::is_same_v<Value, float>) {
        return numbers.x;
    } else if constexpr (std::is_same_v<Value, Color>) {
        return {numbers.x, numbers.y, numbers.z, numbers.w};
    } else {
        return Value(numbers);
    }
}

template <class Owner, class Value>
std::optional<Channel> Bind(SceneObject& object, Value (Owner::*get)() const, void (Owner::*set)(Value), bool canSnap) {
    // The object's transform is tried first, by its real type. If it is not an Owner the cast
    // gives null, and the object's components are searched instead.
    Handle<Owner> owner = dynamic_cast<Owner*>(&object.GetTransform());
    if (!owner) owner = object.GetComponent<Owner>();
    if (!owner) return std::nullopt;
    return Channel{owner, [owner, get] { return Widen(((*owner).*get)()); },
                   [owner, set](Vector4 numbers) { ((*owner).*set)(Narrow<Value>(numbers)); }, canSnap};
}

/// The step types of a vector come as the whole, then its x, y and z. A single axis is carried in x.
std::optional<Channel> PartOf(std::optional<Channel> whole, TweenStepType type, TweenStepType wholeType) {
    // With Move at 0, MoveY is 2 and gives axis 1, which is y. The whole type itself gives -1 and
    // is returned unchanged.
    const int axis = static_cast<int>(type) - static_cast<int>(wholeType) - 1;
    if (!whole || axis < 0) return whole;
    const auto setAxis = [all = *whole, axis](Vector4 numbers) {
        // Read again at each write, so that a MoveX and a MoveY joined on one target do not undo
        // each other.
        Vector4 value = all.get();
        value[axis] = numbers.x;
        all.set(value);
    };
    return Channel{whole->owner, [get = whole->get, axis] { return Widen(get()[axis]); }, setAxis, whole->canSnap};
}

std::optional<Channel> ChannelOf(const Handle<SceneObject>& target, TweenStepType type) {
    using enum TweenStepType;
    if (!target) return std::nullopt;
    SceneObject& object = *target;
    // These range tests go from low to high, and each relies on the ones before it having taken
    // the smaller types.
    if (type <= MoveZ) return PartOf(Bind(object, &Transform::Position, &Transform::SetPosition, true), type, Move);
    if (type <= LocalMoveZ) {
        return PartOf(Bind(object, &Transform::LocalPosition, &Transform::SetLocalPosition, true), type, LocalMove);
    }
    if (type <= ScaleZ)
        return PartOf(Bind(object, &Transform::LocalScale, &Transform::SetLocalScale, false), type, Scale);
    if (type >= AnchorPos && type <= AnchorPos3D) {
        // The interface is flat, so a z moves nothing.
        const auto position = Bind(object, &UiRect::AnchoredPosition, &UiRect::SetAnchoredPosition, true);
        // AnchorPos3D comes right after AnchorPosZ, so PartOf() would take it for a fourth axis.
        // It is therefore returned whole.
        return type == AnchorPos3D ? position : PartOf(position, type, AnchorPos);
    }
    switch (type) {
        case Rotate: return Bind(object, &Transform::Euler, &Transform::SetEuler, false);
        case LocalRotate: return Bind(object, &Transform::LocalEuler, &Transform::SetLocalEuler, false);
        case Color: return Bind(object, &Graphic::GetColor, &Graphic::SetColor, false);
        case Fade: return Bind(object, &Graphic::Alpha, &Graphic::SetAlpha, false);
        case CanvasGroupFade: return Bind(object, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, false);
        case FillAmount: return Bind(object, &Image::FillAmount, &Image::SetFillAmount, false);
        case PreferredSize: return Bind(object, &LayoutItem::PreferredSize, &LayoutItem::SetPreferredSize, true);
        case SizeDelta: return Bind(object, &UiRect::SizeDelta, &UiRect::SetSizeDelta, true);
        case Value: return Bind(object, &Slider::Value, &Slider::SetValue, true);
        default: return std::nullopt;
    }
}

Vector4 FromList(const std::vector<float>& list) {
    Vector4 numbers;
    for (int i = 0; i < numbers.length() && i < std::ssize(list); ++i) numbers[i] = list[i];
    return numbers;
}

/// Angles go by the shortest turn, though the tween itself turns through their whole difference.
float Distance(TweenStepType type, Vector4 from, Vector4 to) {
    if (type != TweenStepType::Rotate && type != TweenStepType::LocalRotate) return glm::distance(from, to);
    return glm::length(Vector3(DeltaAngle(from.x, to.x), DeltaAngle(from.y, to.y), DeltaAngle(from.z, to.z)));
}

std::string KindOf(const Handle<SceneObject>& target) {
    if (!target) return "null";
    return UiRect::Find(*target) ? "UiRect" : "Transform";
}

Action<> Calling(const std::vector<Binding>& calls) {
    // The lambda keeps its own copy of the list, so it does not refer back to the step or sequence
    // that it came from.
    return Action<>::Unowned([calls] { std::ranges::for_each(calls, &Binding::Invoke); });
}

}  // namespace

void TweenTiming::Describe(Fields& fields) {
    fields.Optional("Delay", delay);
    fields.Optional("Ease", ease);
    fields.Optional("EaseCurve", easeCurve);
    fields.Optional("Loops", loops);
    fields.Optional("LoopType", loopType);
    fields.Optional("OnPlay", onPlay);
    fields.Optional("OnUpdate", onUpdate);
    fields.Optional("OnComplete", onComplete);
}

void TweenTiming::Validate() const {
    for (const auto* calls : {&onPlay, &onUpdate, &onComplete}) std::ranges::for_each(*calls, &Binding::Validate);
}

void TweenTiming::ApplyTo(const Tween& tween) const {
    // A curve, if there is one, takes the place of `ease`.
    easeCurve ? tween.SetEase(*easeCurve) : tween.SetEase(ease);
    tween.SetDelay(delay).SetLoops(loops, loopType);
    tween.OnStart(Calling(onPlay)).OnUpdate(Calling(onUpdate)).OnComplete(Calling(onComplete));
}

void SequenceAnimation::Describe(Fields& fields) {
    TweenTiming::Describe(fields);
    fields.Optional("AddType", addType);
    fields.Required("AnimationType", animationType);
    fields.Required("Target", target);
    fields.Optional("ToValue", toValue);
    fields.Optional("ToTarget", toTarget);
    fields.Optional("FromValue", fromValue);
    fields.Optional("SpeedBased", speedBased);
    fields.Optional("DurationOrSpeed", durationOrSpeed);
    fields.Optional("Snapping", snapping);
}

// Where several steps give a `fromValue` for the same property of one target, the last in the list
// decides how it looks before playing.
void SequenceAnimation::InitTween() const {
    const std::optional<Channel> channel = ChannelOf(target, animationType);
    if (channel && !fromValue.empty()) channel->set(FromList(fromValue));
}

std::optional<Tween> SequenceAnimation::CreateTween(bool reverse) const {
    const std::optional<Channel> channel = ChannelOf(target, animationType);
    const std::optional<Channel> goal = ChannelOf(toTarget, animationType);
    // A `toTarget` that is set but has no such property cancels the step; it does not fall back on
    // `toValue`. Nothing has been moved yet at this point.
    if (!channel || (toTarget.IsSet() && !goal)) return std::nullopt;

    Vector4 start = fromValue.empty() ? channel->get() : FromList(fromValue);
    Vector4 end = goal ? goal->get() : FromList(toValue);
    if (reverse) std::swap(start, end);
    // The tween is given a getter and an end but no start, so the target has to stand at the start
    // already. In reverse that is the swapped value.
    channel->set(start);

    float seconds = durationOrSpeed;
    // Turning from 350 to 10 degrees counts as 20, so at 40 degrees a second it lasts 0.5 seconds.
    // A speed of 0 or less is not divided by, and is passed on as it is.
    if (speedBased && durationOrSpeed > 0) seconds = Distance(animationType, start, end) / durationOrSpeed;
    // Rounds only what is written, and only for properties that allow it. Halves go to the even
    // number: 2.5 becomes 2 and 3.5 becomes 4.
    const auto set = [set = channel->set, snap = snapping && channel->canSnap](Vector4 numbers) {
        set(snap ? glm::roundEven(numbers) : numbers);
    };
    const Tween tween = Tween::To(channel->owner, channel->get, set, end, seconds);
    ApplyTo(tween);
    return tween;
}

void TweenSequence::Describe(Fields& fields) {
    Component::Describe(fields);
    timing.Describe(fields);
    fields.Required("Sequence", steps);
    fields.Optional("PlayOnCreate", playOnCreate);
    fields.Optional("IgnoreTimeScale", ignoreTimeScale);
    fields.Method("Play", this, &TweenSequence::Play);
    fields.Method("Rewind", this, &TweenSequence::Rewind);
    fields.Method("Kill", this, &TweenSequence::Kill);
    fields.Method("Complete", this, &TweenSequence::CompleteWithCallbacks);
}

void TweenSequence::Validate() {
    timing.Validate();
    for (const SequenceAnimation& step : steps) {
        step.Validate();
        // Only `target` is checked here. A `toTarget` without the property shows up in Start(),
        // which logs the step and leaves it out.
        if (!ChannelOf(step.target, step.animationType)) Fail("the target of {} lacks it", NameOf(step.animationType));
    }
}

void TweenSequence::OnCreated() {
    // Every start value is set before anything plays, so the targets of later steps do not wait in
    // the wrong place for their turn.
    std::ranges::for_each(steps, &SequenceAnimation::InitTween);
    if (playOnCreate) Play();
}

void TweenSequence::Start(bool reverse) {
    Kill();
    // With no steps the old tween is still killed, but no new one is made, so the sequence's own
    // callbacks do not run.
    if (steps.empty()) return;
    tween = Tween::Sequence(this).Unscaled(ignoreTimeScale);
    for (size_t i = 0; i < steps.size(); ++i) {
        // Three steps played in reverse are taken as 2, 1, 0. The log below names the index in the
        // list, not the place in the playing order.
        const size_t index = reverse ? steps.size() - 1 - i : i;
        const SequenceAnimation& step = steps[index];
        if (const std::optional<Tween> made = step.CreateTween(reverse)) {
            step.addType == AddType::Append ? tween.Append(*made) : tween.Join(*made);
        } else {
            Clog::LogEF("Tweener is null. Index:{0}, Animation Type:{1}, Component Type:{2}", index,
                        NameOf(step.animationType), KindOf(step.target));
        }
    }
    // Applied to the sequence as a whole, on top of the delay, ease, loops and callbacks that each
    // step has set on its own tween.
    timing.ApplyTo(tween);
}

}  // namespace nf
