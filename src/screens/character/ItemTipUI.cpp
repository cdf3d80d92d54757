/*
 * Places a text bubble above a control and recycles it at the next new touch. Show records the
 * frame and sets text and place; OnUpdate then watches the touches.
 */
#include "screens/character/ItemTipUI.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/ui/UITools.h"

namespace nf {
namespace {

constexpr const char* kTipPath = "UI/GameUI/ItemTip";
constexpr float kGapAboveControl = 20;

}  // namespace

void ItemTip::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("tip", tip);
    fields.Required("mainNode", mainNode);
}

void ItemTip::Show(const std::string& text, const SceneObject& control) {
    shownInFrame = Time::FrameCount();
    tip->SetText(text);
    const Rect area = UiRect::Of(control).ScreenRect();
    // The gap is in canvas units: at a canvas scale of 1.5, 20 becomes 30 screen pixels.
    mainNode->SetPosition({area.Center().x, area.max.y + kGapAboveControl * UITools::UICanvas()->Scale(), 0});
}

void ItemTip::OnUpdate(float) {
    const auto began = [](const Touch& touch) { return touch.phase == TouchPhase::Began; };
    // The touch that opened the tip may still count as begun in that frame and would close it at
    // once.
    if (Time::FrameCount() != shownInFrame && std::ranges::any_of(Input::Touches(), began)) Recycle();
}

void ItemTipUI::Show(const std::string& text, const SceneObject& control) {
    UITools::LoadUIItem<ItemTip>(GetObject(), kTipPath)->Show(text, control);
}

}  // namespace nf
