// A rectangle that turns one finger into a press, a release and the movements in between. A second finger takes it
// over.
#pragma once

#include "engine/ui/Control.h"

namespace nf {

class UISwipeArea : public Control, public DragHandler {
public:
    void Describe(Fields& fields) override;

    /// Raises OnTouchUp, and ignores the finger that is on it until that presses again.
    void ResetPointId();
    float Sensitive() const { return sensitive; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    bool DragsAtOnce() const override { return dragsAtOnce; }

    /// The frame's pixels times the sensitivity.
    Event<Vector2> OnSwipeEvent;
    /// With the finger's screen position.
    Event<Vector2> OnBeginSwipeEvent;
    Event<> OnEndSwipeEvent, OnTouchDown;
    /// Also when it is disabled while held.
    Event<> OnTouchUp;

private:
    static constexpr int kNoFinger = -1;

    void OnDisabled() override;

    float sensitive = 1;
    /// Off on buttons, where the wobble of a press must not spoil the aim.
    bool dragsAtOnce = false;

    int pointId = kNoFinger;
};

}  // namespace nf
