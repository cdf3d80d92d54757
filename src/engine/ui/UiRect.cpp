/*
 * Computes a rectangle's size and local position from its parent's rectangle, its anchors, pivot,
 * position and size delta. Template shorthand is turned into those fields once, in OnBuilt().
 * Later the setters change a field and call Reflow(), which measures again and goes down to the
 * children only if the local rectangle changed. Changes that can affect a layout are reported
 * through Layout::MarkDirty().
 */
#include "engine/ui/UiRect.h"

#include "engine/core/Fields.h"
#include "engine/ui/Layout.h"

namespace nf {
namespace {

Vector4 AnchorsOf(Pin pin) {
    switch (pin) {
        case Pin::TopEdge: return {0, 1, 1, 1};
        case Pin::Across: return {0, 0.5f, 1, 0.5f};
        case Pin::BottomEdge: return {0, 0, 1, 0};
        case Pin::LeftEdge: return {0, 0, 0, 1};
        case Pin::Down: return {0.5f, 0, 0.5f, 1};
        case Pin::RightEdge: return {1, 0, 1, 1};
        case Pin::Fill: return {0, 0, 1, 1};
        // The first nine pins are in the order of Align, which this cast relies on. Both anchors
        // fall on the same point.
        default: return {FractionOf(static_cast<Align>(pin)), FractionOf(static_cast<Align>(pin))};
    }
}

}  // namespace

// Relies on Align running row by row from the top left: TopRight is 2, so row 0 and column 2,
// giving (1, 1).
Vector2 FractionOf(Align align) {
    const auto [row, column] = std::div(static_cast<int>(align), 3);
    return Vector2(column, 2 - row) * 0.5f;
}

Handle<UiRect> UiRect::Create(std::string name, Handle<SceneObject> parent) {
    const Ref<UiRect> rect = New<UiRect>();
    SceneObject::Create(std::move(name), parent, rect);
    rect->OnBuilt();
    return rect;
}

UiRect* UiRect::Find(const SceneObject& object) {
    Transform& transform = object.GetTransform();
    // An exact type match is enough because UiRect is final.
    return typeid(transform) == typeid(UiRect) ? static_cast<UiRect*>(&transform) : nullptr;
}

UiRect& UiRect::Of(const SceneObject& object) {
    UiRect* rect = Find(object);
    if (!rect) Fail("{} has no UiRect", object.Path());
    return *rect;
}

UiRect* UiRect::ParentRect() const {
    const Transform* parent = ParentTransform();
    return parent ? Find(parent->GetObject()) : nullptr;
}

void UiRect::Describe(Fields& fields) {
    Transform::Describe(fields);
    fields.Optional("anchors", anchors);
    fields.Optional("pivot", pivot);
    fields.Optional("pos", position);
    fields.Optional("sizeDelta", sizeDelta);
    fields.Optional("fit", fit);
    fields.Optional("at", shorthand.at);
    fields.Optional("size", shorthand.size);
    fields.Optional("inset", shorthand.inset);
}

void UiRect::OnBuilt() {
    ApplyShorthand();
    lastParent = ParentRect();
    // The children are built next, and follow then.
    Measure();
    // Records what the children will be built against, so that a later Reflow() sees only real
    // changes.
    flowed = LocalRect();
}

// Where the anchors coincide, an axis takes the size and ignores the inset; where they are apart,
// it does the reverse. Taking the shorthand out of its field makes it count only once.
void UiRect::ApplyShorthand() {
    auto [at, wantedSize, inset] = std::exchange(shorthand, {});
    // A size means nothing to a rectangle that fills its parent, so a size alone centres it.
    if (!at && wantedSize && anchors == AnchorsOf(Pin::Fill)) at = Pin::Center;
    if (at) anchors = AnchorsOf(*at);
    if (at && !pivot) pivot = (AnchorMin() + AnchorMax()) * 0.5f;

    // Insets are written left, top, right, bottom.
    const Vector4 in = inset.value_or(Vector4());
    const Vector2 low(in.x, in.w), high(in.z, in.y);
    for (const Axis axis : {kAxisX, kAxisY}) {
        if (AnchorMin()[axis] == AnchorMax()[axis]) {
            if (wantedSize) sizeDelta[axis] = (*wantedSize)[axis];
        } else if (inset) {
            sizeDelta[axis] = -low[axis] - high[axis];
            // With a left inset of 40, none on the right and a central pivot, the size delta is
            // -40 and the position moves by 40 - 20 = 20. The right edge stays on the parent's.
            position[axis] += low[axis] + sizeDelta[axis] * Pivot()[axis];
        }
    }
}

void UiRect::SetAnchors(Vector2 min, Vector2 max) {
    anchors = {min, max};
    Reflow();
}

void UiRect::SetPivot(Vector2 value) {
    pivot = value;
    Reflow();
}

void UiRect::SetAnchoredPosition(Vector2 value) {
    position = value;
    Reflow();
}

void UiRect::SetSizeDelta(Vector2 value) {
    sizeDelta = value;
    Reflow();
}

void UiRect::SetOffsets(Vector2 min, Vector2 max) {
    // The inverse of OffsetMin() and OffsetMax(). The position is set first, so that a single
    // reflow covers both.
    position = min + (max - min) * Pivot();
    SetSizeDelta(max - min);
}

void UiRect::FillParent() {
    anchors = AnchorsOf(Pin::Fill);
    SetOffsets({}, {});
}

void UiRect::SetSize(Vector2 value) {
    SetSizeDelta(value - AnchorSpan());
}

void UiRect::SetSize(Axis axis, float value) {
    sizeDelta[axis] = value - AnchorSpan()[axis];
    Reflow();
}

void UiRect::SetFit(Fit value) {
    fit = value;
    Layout::MarkDirty(*this);
}

// Layouts count downwards from the top but y points up, hence the minus signs. With start 10,
// length 40 and a central pivot, y is -10 - 20 = -30, which puts the top edge 10 below the
// parent's.
void UiRect::PlaceInParent(Axis axis, float start, float length) {
    anchors[axis] = anchors[axis + 2] = axis == kAxisX ? 0 : 1;
    position[axis] = axis == kAxisX ? start + length * Pivot().x : -start - length * (1 - Pivot().y);
    SetSize(axis, length);
}

Rect UiRect::ScreenRect() const {
    const Rect local = LocalRect();
    // Starts inside out so that the first corner sets both ends. All four corners are needed
    // because a rotated rectangle can have its extremes at any of them.
    Rect box{Vector2(INFINITY), Vector2(-INFINITY)};
    for (const Vector2& corner : {local.min, local.max, {local.min.x, local.max.y}, {local.max.x, local.min.y}}) {
        const Vector2 point = TransformPoint({corner, 0});
        box = {glm::min(box.min, point), glm::max(box.max, point)};
    }
    return box;
}

Vector2 UiRect::ScreenToLocal(Vector2 screenPoint) const {
    return InverseTransformPoint({screenPoint, Position().z});
}

Rect UiRect::ParentArea() const {
    const UiRect* parent = ParentRect();
    return parent ? parent->LocalRect() : Rect();
}

Vector2 UiRect::AnchorSpan() const {
    return ParentArea().Size() * (AnchorMax() - AnchorMin());
}

// The point between the anchors that the position is measured from, in the parent's local space.
// The pivot says how far along it lies.
Vector2 UiRect::AnchorPoint() const {
    const Rect area = ParentArea();
    return area.min + area.Size() * glm::mix(AnchorMin(), AnchorMax(), Pivot());
}

void UiRect::Measure() {
    size = AnchorSpan() + sizeDelta;
    Place({AnchorPoint() + position, LocalPosition().z});
}

void UiRect::Reflow() {
    Measure();
    // Moving alone leaves the local rectangle as it was, and the children move along with their
    // parent. A new pivot does change it.
    if (std::exchange(flowed, LocalRect()) == flowed) return;
    Layout::MarkDirty(*this);
    for (const auto& child : GetObject().ChildrenInPlace()) {
        if (UiRect* rect = Find(*child)) rect->Reflow();
    }
}

// The reverse of Measure(): works the anchored position out from a local position that was set
// directly.
void UiRect::OnMoved() {
    position = Vector2(LocalPosition()) - AnchorPoint();
}

void UiRect::OnParentChanged(Keep keep) {
    const Handle<UiRect> oldParent = std::exchange(lastParent, ParentRect());
    if (oldParent) Layout::MarkDirty(*oldParent);
    // The size field still holds the value from under the old parent, so this must come before
    // Reflow() measures again.
    if (keep == Keep::World && oldParent && lastParent) sizeDelta = size - AnchorSpan();
    Reflow();
    // Reflow() marks nothing if the rectangle kept its size, but the new parent's layout has a new
    // child all the same.
    Layout::MarkDirty(*this);
}

void UiRect::OnEnabled() {
    Layout::MarkDirty(*this);
}

void UiRect::OnDisabled() {
    if (lastParent) Layout::MarkDirty(*lastParent);
}

}  // namespace nf
