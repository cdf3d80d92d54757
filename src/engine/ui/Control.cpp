/*
 * Tracks the fingers held on a control and tints its graphics to match. Handlers and hooks change
 * the state first and then call ShowState, which works the tint out anew.
 */
#include "engine/ui/Control.h"

#include "engine/core/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace nf {

void Control::Describe(Fields& fields) {
    UiComponent::Describe(fields);
    fields.Optional("interactable", interactable);
    fields.Optional("tinted", tinted);
    fields.Optional("pressedTint", pressedTint);
    fields.Optional("disabledTint", disabledTint);
}

void Control::SetInteractable(bool value) {
    interactable = value;
    ShowState();
}

bool Control::IsUsable() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    // Starts at the control's own rectangle, so a group on the same object counts too.
    for (const UiRect* rect = &GetRect(); rect; rect = rect->ParentRect()) {
        if (rect->roles.group && !rect->roles.group->IsInteractable()) return false;
    }
    return true;
}

void Control::OnPointerDown(const PointerEvent& event) {
    fingers.push_back(event.pointerId);
    ShowState();
}

void Control::OnPointerUp(const PointerEvent& event) {
    std::erase(fingers, event.pointerId);
    ShowState();
}

void Control::OnEnabled() {
    GetRect().roles.control = this;
    ShowState();
}

void Control::OnDisabled() {
    GetRect().roles.control = nullptr;
    // Forgets held fingers, so that the control does not come back pressed when it is enabled
    // again.
    fingers.clear();
    ShowState();
}

void Control::ShowState() {
    // The disabled tint follows the control's own flag. Under a group that is switched off,
    // IsPressed is false and the tint is the plain default.
    const Color tint = !interactable ? disabledTint : IsPressed() ? pressedTint : Color();
    for (const Handle<Graphic>& graphic : tinted.empty() ? std::vector{GetComponent<Graphic>()} : tinted) {
        if (graphic) graphic->SetTint(tint);
    }
}

}  // namespace nf
