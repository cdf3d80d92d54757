/*
 * Fits a canvas to the screen and moves edge elements clear of a notch. CanvasFixTool works out
 * the canvas size and safe width, and does so again when the screen size changes. UIScreenFit
 * turns the difference between the two widths into a sideways shift, at its start and on each
 * orientation event.
 */
#include "framework/ui/ScreenFit.h"

#include "engine/core/Fields.h"
#include "engine/host/Screen.h"
#include "engine/ui/Canvas.h"
#include "framework/EventTool.h"

namespace nf {
namespace {

constexpr Vector2 kDesignSize{1920, 1080};

}  // namespace

void CanvasFixTool::Validate() {
    if (!GetComponent<Canvas>()) Fail("needs a Canvas");
}

void CanvasFixTool::ResetCanvas() {
    fittedScreen = Screen::Size();
    // Multiplied out, so that a screen of exactly the design's shape counts as wide.
    const bool wide = fittedScreen.x * kDesignSize.y >= fittedScreen.y * kDesignSize.x;
    const Axis kept = wide ? kAxisY : kAxisX;
    // A 3200 x 1440 screen is wide, so the height is kept: 3200 * 1080 / 1440 makes the canvas
    // 2400 x 1080 units.
    const auto inCanvasUnits = [&](auto pixels) { return pixels * kDesignSize[kept] / fittedScreen[kept]; };
    size = inCanvasUnits(fittedScreen);
    safeWidth = wide ? std::ceil(inCanvasUnits(Screen::SafeArea().Size().x)) : kDesignSize.x;
    GetComponent<Canvas>()->SetMatch(wide ? 1 : 0);
}

void CanvasFixTool::OnUpdate(float) {
    // A window, unlike a phone, can be resized.
    if (Screen::Size() != fittedScreen) ResetCanvas();
}

void UIScreenFit::Describe(Fields& fields) {
    UiComponent::Describe(fields);
    fields.Optional("fitType", fitType);
    fields.Optional("ratio", ratio);
}

void UIScreenFit::OnStarted() {
    // Taken before the first shift. Each shift is measured from here, so repeated orientation
    // events do not add up.
    startX = GetRect().AnchoredPosition().x;
    const bool notchOnRight = Screen::SafeArea().Center().x < Screen::Size().x / 2;
    OnScreenOrientationChange(notchOnRight ? ScreenOrientation::LandscapeRight : ScreenOrientation::LandscapeLeft);
    EventTool::Reg(EventKey::ScreenOrientationChange, {this, &UIScreenFit::OnScreenOrientationChange});
}

void UIScreenFit::OnScreenOrientationChange(ScreenOrientation orientation) {
    const Handle<CanvasFixTool> canvas = GetObject().GetComponentInParent<CanvasFixTool>();
    const bool atLeft = fitType == ScreenFitDir::Left;
    const bool besideNotch = atLeft == (orientation == ScreenOrientation::LandscapeLeft);
    // The safe width is rounded up and can pass the canvas width, hence the floor of 0. Widths of
    // 2400 and 2250 with a ratio of 1 give a shift of 150.
    const float shift = canvas && besideNotch ? std::max(canvas->Width() - canvas->SafeWidth(), 0.0f) * ratio : 0;
    GetRect().SetAnchoredPosition({startX + (atLeft ? shift : -shift), GetRect().AnchoredPosition().y});
}

}  // namespace nf
