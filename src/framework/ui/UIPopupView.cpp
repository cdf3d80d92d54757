/*
 * Stretches a popup over its parent and holds a pause from OnRefresh() until OnExit(). The form
 * for a whole request adds sound and fade to the plain one. Closing goes through
 * UICore::ClosePopup(), which calls OnExit() and recycles the instance.
 */
#include "framework/ui/UIPopupView.h"

#include "engine/animation/Tween.h"
#include "engine/core/Fields.h"
#include "engine/ui/Canvas.h"
#include "framework/TimeTools.h"
#include "framework/audio/AudioCore.h"
#include "framework/ui/UICore.h"

namespace nf {
namespace {

constexpr float kFadeInSeconds = 0.3f;

}  // namespace

void UIPopupView::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("TweenEnter", tweenEnter);
    fields.Method("Back", this, &UIPopupView::Back);
}

void UIPopupView::OnRefresh(const UIPopup&) {
    // Qualified, so an override of the UIArgs form is not run for a request that has a confirm
    // action.
    UIPopupView::OnRefresh(UIArgs());
    AudioCore::Ins().PlayUI("Tanchuang");
    if (tweenEnter) FadeTweenEnter();
}

void UIPopupView::OnRefresh(const UIArgs&) {
    ResetRect();
    TimeTools::Pause(this);
}

void UIPopupView::OnExit() {
    TimeTools::Continue(this);
}

void UIPopupView::Back() {
    UICore::Ins().ClosePopup();
}

void UIPopupView::RunAndClose(Action<> action) {
    // It closes even if the action fails: it is all that the player can touch.
    Guarded([&] { return Label() + " action"; }, action);
    if (!IsAlive()) return;
    // ClosePopup() shows the next popup before it recycles this one, so hiding it first keeps the
    // two from overlapping.
    GetObject().SetActive(false);
    Back();
}

void UIPopupView::ResetRect() {
    UiRect& rect = UiRect::Of(*this);
    rect.SetLocalScale(Vector3(1));
    rect.FillParent();
}

void UIPopupView::FadeTweenEnter() {
    const Handle<CanvasGroup> group = GetObject().GetOrAddComponent<CanvasGroup>();
    // On a reused instance the last fade may still be running, and would write the alpha too.
    Tween::KillTarget(group);
    group->SetAlpha(0);
    Tween::Property(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, 1.0f, kFadeInSeconds).Unscaled();
}

}  // namespace nf
