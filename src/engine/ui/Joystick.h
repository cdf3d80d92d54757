// A stick for one thumb. Its rectangle is the area in which it can be picked up.
#pragma once

#include "engine/ui/Control.h"

namespace nf {

class Joystick : public Control, public DragHandler {
public:
    void Describe(Fields& fields) override;

    /// At most 1 long, y up. Zero at rest.
    Vector2 Value() const { return value; }
    bool IsHeld() const { return finger.has_value(); }
    /// The screen pixels from the middle of the base to full deflection.
    float ScreenRadius() const;
    UiRect& Base() const { return *base; }
    /// Lets go as if the finger had lifted; that finger is then ignored.
    void Release();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    bool DragsAtOnce() const override { return true; }

    Event<> onPointerDown;
    /// Also when it is disabled while held.
    Event<> onPointerUp;
    /// The value, in every frame in which it is held, paused or not.
    Event<Vector2> onValue;
    /// The finger's screen position, each time it moves.
    Event<Vector2> onDrag;

protected:
    void OnDisabled() override;

private:
    void OnUpdate(float) override;
    void Deflect(Vector2 screenPoint);

    Handle<UiRect> base;
    Handle<UiRect> knob;  ///< A centred child of the base.
    float radius = 110;
    bool movable = true;  ///< The base jumps under the finger, and back when that lifts.

    std::optional<int> finger;
    Vector2 value;
    Vector2 restPosition;
};

}  // namespace nf
