/*
 * Fits a canvas to the screen and registers it with the Interface while it is enabled. Canvas,
 * like the other components here, is found through the roles of its UiRect.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Fields.h"
#include "engine/host/Screen.h"
#include "engine/ui/Interface.h"

namespace nf {

void Canvas::Describe(Fields& fields) {
    UiComponent::Describe(fields);
    fields.Optional("order", order);
    fields.Optional("referenceSize", referenceSize);
    fields.Optional("match", match);
}

void Canvas::SetReferenceSize(Vector2 value) {
    referenceSize = value;
    FitScreen();
}

void Canvas::SetMatch(float value) {
    match = Clamp01(value);
    FitScreen();
}

void Canvas::FitScreen() {
    // At least one pixel each way, so that a screen of size zero does not make the scale zero, by
    // which the size is divided below.
    const Vector2 screen = glm::max(Vector2(Screen::Size()), 1.0f);
    const Vector2 ratio = screen / referenceSize;
    // A screen of 2400x1080 against 1920x1080 has the ratios 1.25 and 1. Unset gives 1, a match of
    // 0 gives 1.25, and 0.5 about 1.12.
    scale = match ? std::pow(ratio.x, 1 - *match) * std::pow(ratio.y, *match) : std::min(ratio.x, ratio.y);
    UiRect& rect = GetRect();
    rect.SetSize(screen / scale);
    rect.SetWorldScale(Vector3(scale));
    rect.SetPosition({screen * rect.Pivot(), 0});
}

void Canvas::OnEnabled() {
    GetRect().roles.canvas = this;
    Interface::Get().Add(*this);
    FitScreen();
}

void Canvas::OnDisabled() {
    GetRect().roles.canvas = nullptr;
    Interface::Get().Remove(*this);
}

void SortOverride::Describe(Fields& fields) {
    UiComponent::Describe(fields);
    fields.Optional("order", order);
    fields.Optional("takesTouches", takesTouches);
}

void CanvasGroup::Describe(Fields& fields) {
    UiComponent::Describe(fields);
    fields.Optional("alpha", alpha);
    fields.Optional("interactable", interactable);
    fields.Optional("touchable", touchable);
}

}  // namespace nf
