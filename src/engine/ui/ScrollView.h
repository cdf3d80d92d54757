// Moves a larger rectangle behind its parent, the viewport, by drag or wheel. It glides on, and springs back from the
// ends, in real time.
#pragma once

#include "engine/ui/Control.h"

namespace nf {

class ScrollView : public Control, public DragHandler, public WheelHandler {
public:
    void Describe(Fields& fields) override;

    UiRect& Content() const { return *content; }
    UiRect& Viewport() const;

    /// From 0 to 1 on each axis: x 0 shows the left end, y 0 the bottom and y 1 the top.
    Vector2 NormalizedPosition() const;
    /// The setters bring layouts up to date first, and stop any gliding.
    void SetNormalizedPosition(Vector2 value);
    void SetHorizontalPosition(float value) { SetPosition(kAxisX, value); }
    void SetVerticalPosition(float value) { SetPosition(kAxisY, value); }
    /// Scrolls as little as it takes to bring a descendant of the content into view.
    void Reveal(const UiRect& item);
    void StopMovement() { velocity = {}; }

    void OnPointerDown(const PointerEvent&) override { StopMovement(); }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnWheel(float notches) override;

    /// With the normalised position, in every frame in which the content moved.
    Event<Vector2> onScrolled;

protected:
    void OnDisabled() override;

private:
    void OnLateUpdate(float) override;
    /// The anchored positions between which the content leaves no gap.
    Rect Limits() const;
    void SetPosition(Axis axis, float value);
    void MoveWithinLimits(Vector2 by);
    void Glide(float seconds);
    void ShowThumb();
    Vector2 FreeAxes() const { return {horizontal, vertical}; }

    Handle<UiRect> content;
    bool horizontal = false;
    bool vertical = true;
    /// Shows, along its parent, which part is in view. Hidden while all is.
    Handle<UiRect> thumb;

    std::optional<int> finger;
    Vector2 grip;  ///< From the finger to the content.
    Vector2 velocity;
    Vector2 lastPosition;
};

}  // namespace nf
