/*
 * Keeps a toggle's state, its two marks and the other toggles of its group in step, with every
 * change after loading going through Set().
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Fields.h"

namespace nf {

void Toggle::Describe(Fields& fields) {
    Control::Describe(fields);
    fields.Optional("isOn", isOn);
    fields.Optional("onMark", onMark);
    fields.Optional("offMark", offMark);
}

void Toggle::OnEnabled() {
    Control::OnEnabled();
    ShowMarks();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsUsable()) SetOn(!isOn || bool(Group()));
}

void Toggle::Set(bool value, bool notify) {
    if (std::exchange(isOn, value) == value) return;
    // Handlers of other toggles run before this one is used again, so a reference is held until
    // the end.
    const Ref<Toggle> self = this;
    ShowMarks();
    if (const Handle<ToggleGroup> group = value ? Group() : nullptr) {
        for (const auto& other : group->GetObject().GetComponentsInChildren<Toggle>(Inactive::Include)) {
            // Toggles under a nearer, nested group are left alone. Switching off looks up no
            // group, so this recurses only once.
            if (other && other != this && other->Group() == group) other->Set(false, notify);
        }
    }
    if (notify) onChanged(value);
}

void Toggle::ShowMarks() {
    if (onMark) onMark->SetActive(isOn);
    if (offMark) offMark->SetActive(!isOn);
}

Handle<ToggleGroup> Toggle::Group() const {
    return GetObject().GetComponentInParent<ToggleGroup>();
}

}  // namespace nf
