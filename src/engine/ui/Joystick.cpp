/*
 * Turns one finger's movement into a vector of length at most 1. The first pointer pressed owns
 * the stick until it lifts or the control is disabled, and others are ignored meanwhile. While it
 * is held, OnUpdate sends the value each time, even if the finger rests.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/Fields.h"

namespace nf {

void Joystick::Describe(Fields& fields) {
    Control::Describe(fields);
    fields.Required("base", base);
    fields.Required("knob", knob);
    fields.Optional("radius", radius);
    fields.Optional("movable", movable);
}

float Joystick::ScreenRadius() const {
    return radius * base->WorldScale().x;
}

void Joystick::OnPointerDown(const PointerEvent& event) {
    if (finger || !IsUsable()) return;
    finger = event.pointerId;
    restPosition = base->AnchoredPosition();
    // The rest position is saved before this move, and Deflect comes after it, since it measures
    // from the base's new place.
    if (movable) base->SetPosition({event.position, 0});
    Deflect(event.position);
    onPointerDown();
}

void Joystick::OnDrag(const PointerEvent& event) {
    if (finger != event.pointerId) return;
    Deflect(event.position);
    onDrag(event.position);
}

void Joystick::OnPointerUp(const PointerEvent& event) {
    if (finger == event.pointerId) Release();
}

void Joystick::OnDisabled() {
    Control::OnDisabled();
    Release();
}

void Joystick::Release() {
    // The finger is cleared first, so a listener of onPointerUp that disables the control does not
    // release it twice.
    if (!std::exchange(finger, std::nullopt)) return;
    value = {};
    knob->SetAnchoredPosition({});
    base->SetAnchoredPosition(restPosition);
    onPointerUp();
}

void Joystick::OnUpdate(float) {
    if (finger) onValue(value);
}

void Joystick::Deflect(Vector2 screenPoint) {
    // Rounding leaves a resting thumb a hair off the middle, which listeners would take for a push.
    constexpr float kRounding = 1e-3f;
    const Vector2 reach = base->ScreenToLocal(screenPoint) / radius;
    const float length = glm::length(reach);
    // Pushes beyond the radius keep their direction: a reach of (3, 4) has length 5 and gives
    // (0.6, 0.8), while (0.5, 0) stays as it is.
    value = length < kRounding ? Vector2() : reach / std::max(length, 1.0f);
    knob->SetAnchoredPosition(value * radius);
}

}  // namespace nf
