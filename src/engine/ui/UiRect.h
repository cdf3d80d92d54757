// The placement of an interface object: a rectangle pinned to its parent's by anchors. Below a Canvas, world positions
// are screen pixels; everything else here is in canvas units, y up.
//
//     "UiRect": {}                                                        fills its parent
//     "UiRect": {"size": [300, 80]}                                       centred
//     "UiRect": {"at": "TopRight", "pos": [-40, -40], "size": 96}         its own top right corner is the pivot
//     "UiRect": {"at": "TopEdge", "size": [0, 120], "inset": [40, 0, 40, 0]}
#pragma once

#include <optional>

#include "engine/scene/Transform.h"

namespace nf {

class Canvas;
class CanvasGroup;
class ClipMask;
class Graphic;
class LayoutGroup;
class LayoutItem;
class SortOverride;

/// A point of a rectangle.
enum class Align { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// As fractions of the rectangle, from its bottom left.
Vector2 FractionOf(Align align);

/// Where a template pins a rectangle: to a point, along a whole edge, across or down the middle, or all over.
// clang-format off
enum class Pin {
    TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight,
    TopEdge, Across, BottomEdge, LeftEdge, Down, RightEdge, Fill,
};
// clang-format on

/// The axes on which a rectangle takes the size of its text, image or layout.
enum class Fit { None, Width, Height, Both };

/// Indexes a Vector2.
enum Axis { kAxisX, kAxisY };

class UiRect final : public Transform {
public:
    /// The enabled components of this object that the toolkit looks at every frame. They enter themselves.
    struct Roles {
        Handle<Canvas> canvas;
        Handle<CanvasGroup> group;
        Handle<ClipMask> mask;
        Handle<SortOverride> sortOverride;
        Handle<Graphic> graphic;
        Handle<LayoutGroup> layout;
        Handle<LayoutItem> layoutItem;
        Handle<Component> control;  ///< Takes touches all over the rectangle, with or without a graphic.
    };

    /// A new object that fills its parent.
    static Handle<UiRect> Create(std::string name, Handle<SceneObject> parent);
    /// Throws if the object has a plain transform.
    static UiRect& Of(const SceneObject& object);
    static UiRect& Of(const Component& component) { return Of(component.GetObject()); }
    /// Null if the object has a plain transform.
    static UiRect* Find(const SceneObject& object);

    void Describe(Fields& fields) override;

    /// Fractions of the parent's rectangle.
    Vector2 AnchorMin() const { return {anchors.x, anchors.y}; }
    Vector2 AnchorMax() const { return {anchors.z, anchors.w}; }
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return pivot.value_or(Vector2(0.5f)); }
    void SetPivot(Vector2 value);

    /// From the anchors to the pivot.
    Vector2 AnchoredPosition() const { return position; }
    void SetAnchoredPosition(Vector2 value);
    /// The size less the distance between the anchors.
    Vector2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vector2 value);
    /// From the lower left anchor to the lower left corner, and likewise for the upper right.
    Vector2 OffsetMin() const { return position - sizeDelta * Pivot(); }
    Vector2 OffsetMax() const { return OffsetMin() + sizeDelta; }
    void SetOffsets(Vector2 min, Vector2 max);
    /// Anchors it to the parent's corners, with no offsets.
    void FillParent();

    Vector2 Size() const { return size; }
    /// Whatever the anchors are.
    void SetSize(Vector2 value);
    void SetSize(Axis axis, float value);
    bool Fits(Axis axis) const { return fit == Fit::Both || fit == (axis == kAxisX ? Fit::Width : Fit::Height); }
    void SetFit(Fit value);

    /// Around the pivot.
    Rect LocalRect() const { return {-size * Pivot(), size * (1.0f - Pivot())}; }
    /// The upright box around it, in screen pixels.
    Rect ScreenRect() const;
    Vector2 ScreenToLocal(Vector2 screenPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const { return LocalRect().Contains(ScreenToLocal(screenPoint)); }

    UiRect* ParentRect() const;
    /// For layouts: sets one axis, `start` being measured from the parent's left or top edge.
    void PlaceInParent(Axis axis, float start, float length);

    Roles roles;

private:
    void OnBuilt() override;
    void OnMoved() override;
    void OnParentChanged(Keep keep) override;
    void OnEnabled() override;
    void OnDisabled() override;

    Rect ParentArea() const;
    Vector2 AnchorPoint() const;
    Vector2 AnchorSpan() const;
    /// Works out its own size and position again.
    void Measure();
    /// The same, and the children's if its rectangle changed.
    void Reflow();
    void ApplyShorthand();

    Vector4 anchors{0, 0, 1, 1};
    std::optional<Vector2> pivot;
    Vector2 position;
    Vector2 sizeDelta;
    Fit fit = Fit::None;

    /// What only templates say. It is turned into the fields above once the object is built.
    struct Shorthand {
        std::optional<Pin> at;
        std::optional<Vector2> size;
        std::optional<Vector4> inset;
    } shorthand;

    Vector2 size;
    Rect flowed;  ///< The local rectangle that the children last followed.
    Handle<UiRect> lastParent;
};

/// A component that needs its object to have a UiRect.
class UiComponent : public Component {
public:
    UiRect& GetRect() const { return UiRect::Of(*this); }
    void Validate() override { GetRect(); }
};

}  // namespace nf
