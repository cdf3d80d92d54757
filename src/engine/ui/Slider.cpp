/*
 * Keeps one number within a range and shows it by the anchors of two optional rectangles. Pointer
 * presses, drags and new ranges all go through SetValue(), which leaves rounding, clamping and
 * placing to SetValueWithoutNotify() and raises the event only if the number moved.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Fields.h"

namespace nf {

void Slider::Describe(Fields& fields) {
    Control::Describe(fields);
    fields.Optional("value", value);
    fields.Optional("range", range);
    fields.Optional("wholeNumbers", wholeNumbers);
    fields.Optional("fill", fill);
    fields.Optional("knob", knob);
}

void Slider::OnEnabled() {
    Control::OnEnabled();
    SetValueWithoutNotify(value);
}

void Slider::SetValue(float wanted) {
    const float before = value;
    SetValueWithoutNotify(wanted);
    if (value != before) onChanged(value);
}

void Slider::SetValueWithoutNotify(float wanted) {
    // Rounded first and clamped after, so the result stays in range even where a bound is not
    // whole: in 0 to 2.5, a wanted 2.6 rounds to 3 and ends at 2.5.
    value = std::max(range.x, std::min(wholeNumbers ? std::nearbyint(wanted) : wanted, range.y));
    const float share = InverseLerp(range.x, range.y, value);
    if (fill) fill->SetAnchors({0, fill->AnchorMin().y}, {share, fill->AnchorMax().y});
    if (knob) knob->SetAnchors({share, knob->AnchorMin().y}, {share, knob->AnchorMax().y});
}

void Slider::SetRange(float min, float max) {
    range = {min, max};
    SetValue(value);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    Follow(event);
}

void Slider::Follow(const PointerEvent& event) {
    if (!IsUsable()) return;
    // The knob's anchors are shares of its parent, so the pointer is measured along that same
    // parent.
    const UiRect& track = knob ? UiRect::Of(*knob->GetObject().Parent()) : GetRect();
    const Rect area = track.LocalRect();
    SetValue(Lerp(range.x, range.y, InverseLerp(area.min.x, area.max.x, track.ScreenToLocal(event.position).x)));
}

}  // namespace nf
