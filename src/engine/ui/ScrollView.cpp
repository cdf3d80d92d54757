/*
 * Scrolls by setting the content's anchored position within the range that Limits works out. A
 * drag holds the content at a grip and may pull it past the ends; wheel, setters and Reveal stay
 * within them and stop any gliding. The late update measures velocity while a finger holds the
 * content and spends it in Glide once none does. It then places the thumb and reports movement,
 * whatever caused it.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/ui/Layout.h"

namespace nf {
namespace {

constexpr float kUnitsPerNotch = 120;
/// The share of a drag past the end that the content follows.
constexpr float kOverdrag = 0.35f;
// Per second, as exponents.
constexpr float kFriction = 3;
// At 60 frames a second an overshoot keeps exp(-14 / 60), about 0.79 of itself, per frame.
constexpr float kSpring = 14;
constexpr float kVelocitySmoothing = 20;
/// In units per second, and in units.
constexpr float kRestSpeed = 8;
constexpr float kRestDistance = 0.5f;

/// The upright box of `inner` in the local space of `outer`.
Rect BoxIn(const UiRect& outer, const UiRect& inner) {
    const Rect box = inner.ScreenRect();
    return {outer.ScreenToLocal(box.min), outer.ScreenToLocal(box.max)};
}

}  // namespace

void ScrollView::Describe(Fields& fields) {
    Control::Describe(fields);
    fields.Required("content", content);
    fields.Optional("horizontal", horizontal);
    fields.Optional("vertical", vertical);
    fields.Optional("thumb", thumb);
}

// The content must have a parent, and that parent a UiRect.
UiRect& ScrollView::Viewport() const {
    return UiRect::Of(*content->GetObject().Parent());
}

// Moving the content left shows its right end and moving it up shows its bottom, so x runs down
// from showsLeft and y up from showsTop. Content 1000 tall in a view of 400 has a slack of 600.
// Smaller content has none and is pinned to the left and top, and a locked axis is pinned where it
// is.
Rect ScrollView::Limits() const {
    const Rect view = Viewport().LocalRect();
    const Vector2 scale = content->LocalScale();
    const Vector2 origin = Vector2(content->LocalPosition()) - content->AnchoredPosition();
    const Vector2 slack = glm::max(content->Size() * scale - view.Size(), 0.0f);
    const float showsLeft = view.min.x - origin.x - content->LocalRect().min.x * scale.x;
    const float showsTop = view.max.y - origin.y - content->LocalRect().max.y * scale.y;
    Rect limits{{showsLeft - slack.x, showsTop}, {showsLeft, showsTop + slack.y}};
    for (const Axis axis : {kAxisX, kAxisY}) {
        if (FreeAxes()[axis] == 0) limits.min[axis] = limits.max[axis] = content->AnchoredPosition()[axis];
    }
    return limits;
}

Vector2 ScrollView::NormalizedPosition() const {
    const Rect limits = Limits();
    const Vector2 at = content->AnchoredPosition();
    return {InverseLerp(limits.max.x, limits.min.x, at.x), 1 - InverseLerp(limits.min.y, limits.max.y, at.y)};
}

void ScrollView::SetNormalizedPosition(Vector2 value) {
    SetPosition(kAxisX, value.x);
    SetPosition(kAxisY, value.y);
}

void ScrollView::SetPosition(Axis axis, float value) {
    Layout::RebuildNow();
    const Rect limits = Limits();
    Vector2 at = content->AnchoredPosition();
    // The maximum is the left end on x and the bottom on y, so 0 maps to it on both axes.
    at[axis] = Lerp(limits.max[axis], limits.min[axis], value);
    content->SetAnchoredPosition(at);
    StopMovement();
}

void ScrollView::Reveal(const UiRect& item) {
    Layout::RebuildNow();
    const Rect view = Viewport().LocalRect();
    const Rect box = BoxIn(Viewport(), item);
    // An item that sticks out by 30 at the bottom moves the content up by 30; one already in view
    // gives zero on both sides.
    MoveWithinLimits(glm::max(view.min - box.min, 0.0f) + glm::min(view.max - box.max, 0.0f));
}

void ScrollView::OnWheel(float notches) {
    // Positive notches lead towards the top, or towards the left end if only x scrolls.
    if (IsUsable()) MoveWithinLimits((vertical ? Vector2(0, -1) : Vector2(1, 0)) * (notches * kUnitsPerNotch));
}

void ScrollView::MoveWithinLimits(Vector2 by) {
    const Rect limits = Limits();
    content->SetAnchoredPosition(glm::clamp(content->AnchoredPosition() + by, limits.min, limits.max));
    StopMovement();
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    if (!IsUsable()) return;
    finger = event.pointerId;
    // The grip is taken where the finger was before this move, so the content does not jump by the
    // distance that it strayed before the drag began.
    grip = content->AnchoredPosition() - Viewport().ScreenToLocal(event.position - event.delta);
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (finger != event.pointerId) return;
    const Rect limits = Limits();
    const Vector2 wanted = Viewport().ScreenToLocal(event.position) + grip;
    const Vector2 inside = glm::clamp(wanted, limits.min, limits.max);
    // A finger 100 past the end pulls the content 35 past it. Working from the grip each time
    // keeps the slowed part from adding up.
    content->SetAnchoredPosition(inside + (wanted - inside) * FreeAxes() * kOverdrag);
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
    if (finger == event.pointerId) finger.reset();
}

void ScrollView::OnDisabled() {
    Control::OnDisabled();
    finger.reset();
    StopMovement();
}

void ScrollView::OnLateUpdate(float) {
    Layout::RebuildNow();
    const float seconds = Time::UnscaledDelta();
    if (!finger) {
        Glide(seconds);
    } else if (seconds > 0) {
        // A finger that rests before it lifts lets the velocity fade, so the content does not fly
        // off. The check for zero time avoids a division by zero.
        velocity = Lerp(velocity, (content->AnchoredPosition() - lastPosition) / seconds, seconds * kVelocitySmoothing);
    }
    if (thumb) ShowThumb();
    if (std::exchange(lastPosition, content->AnchoredPosition()) != lastPosition) onScrolled(NormalizedPosition());
}

void ScrollView::Glide(float seconds) {
    const Rect limits = Limits();
    Vector2 at = content->AnchoredPosition() + velocity * seconds;
    for (const Axis axis : {kAxisX, kAxisY}) {
        const float inside = std::clamp(at[axis], limits.min[axis], limits.max[axis]);
        // Exponential decay makes the spring and the friction act alike at different frame rates.
        // Past an end the speed is damped far harder, and small remainders are cut to zero so that
        // the content comes to rest.
        const float beyond = (at[axis] - inside) * std::exp(-kSpring * seconds);
        at[axis] = std::abs(beyond) < kRestDistance ? inside : inside + beyond;
        velocity[axis] *= std::exp(-(beyond != 0 ? 2 * kSpring : kFriction) * seconds);
        if (std::abs(velocity[axis]) < kRestSpeed) velocity[axis] = 0;
    }
    content->SetAnchoredPosition(at);
}

void ScrollView::ShowThumb() {
    const Axis axis = vertical ? kAxisY : kAxisX;
    const float slack = Limits().Size()[axis];
    thumb->GetObject().SetActive(slack > 1);
    if (slack <= 1) return;
    // A view of 400 with a slack of 600 gives a thumb of 0.4 of its track; at the top, where the
    // position is 1, it spans 0.6 to 1.
    const float share = Viewport().Size()[axis] / (Viewport().Size()[axis] + slack);
    Vector2 min(0), max(1);
    min[axis] = NormalizedPosition()[axis] * (1 - share);
    max[axis] = min[axis] + share;
    thumb->SetAnchors(min, max);
}

}  // namespace nf
