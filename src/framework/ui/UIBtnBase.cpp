/*
 * Adds a sound, a swell and hold timing to Button. A click arrives through the base's onClick and
 * runs DefaultListener(), then the added listeners, then the sound. A press starts in
 * OnPointerDown(), is timed by OnUpdate() and ends in EndPress(), which both release and disabling
 * reach.
 */
#include "framework/ui/UIBtnBase.h"

#include "engine/animation/Tween.h"
#include "framework/TimeTools.h"
#include "framework/audio/AudioCore.h"
#include "framework/ui/UICore.h"

namespace nf {
namespace {

constexpr float kPressedScale = 1.2f;
constexpr float kSwellSeconds = 0.15f;
constexpr float kSettleSeconds = 0.1f;

}  // namespace

void UIBtnBase::Describe(Fields& fields) {
    Button::Describe(fields);
    fields.Optional("isPlayAudio", isPlayAudio);
    fields.Optional("audioName", audioName);
    fields.Optional("lightEffet", lightEffet);
    fields.Optional("isPressedScale", isPressedScale);
}

void UIBtnBase::Validate() {
    Button::Validate();
    AudioCore::Check(audioName);
}

void UIBtnBase::OnCreated() {
    Button::OnCreated();
    onClick.Add({this, &UIBtnBase::OnClicked});
}

void UIBtnBase::OnClicked() {
    DefaultListener();
    click();
    // A listener that restarted the game has taken the sound manager with it.
    if (IsAlive() && isPlayAudio) AudioCore::Ins().PlayUI(audioName.empty() ? AudioCore::commonButtonAudio : audioName);
}

void UIBtnBase::SetCanClick(bool value) {
    SetInteractable(value);
    if (lightEffet) lightEffet->SetActive(value);
}

void UIBtnBase::OnPointerDown(const PointerEvent& event) {
    Button::OnPointerDown(event);
    // The base decides whether this touch counts as a press. If not, no swell, timer or event
    // starts.
    if (!IsPressed()) return;
    if (isPressedScale) {
        // Ends at scale 1, whatever scale the button had before, 0.25 s after the press: 0.15 up
        // and 0.1 down.
        Tween::Sequence(this)
            .Append(Tween::Scale(GetTransform(), Vector3(kPressedScale), kSwellSeconds))
            .Append(Tween::Scale(GetTransform(), Vector3(1), kSettleSeconds))
            .Unscaled();
    }
    // Set before the listeners run: if one of them ends the press, the reset in EndPress() must
    // not be overwritten here.
    isPointed = true;
    pointTime = 0;
    onPointDown();
}

void UIBtnBase::OnUpdate(float) {
    if (!isPointed) return;
    pointTime += TimeTools::DeltaUnscaledTime();
    onPointing(pointTime);
}

void UIBtnBase::OnPointerUp(const PointerEvent& event) {
    Button::OnPointerUp(event);
    // The hold goes on while the base still reports a press after this event.
    if (!IsPressed()) EndPress();
}

void UIBtnBase::OnDisabled() {
    Button::OnDisabled();
    EndPress();
}

void UIBtnBase::EndPress() {
    isPointed = false;
    pointTime = 0;
    onPointUp();
}

void UIBackBtn::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("backBtn", backBtn);
}

void UIBackBtn::OnCreated() {
    backBtn->onClick.Add([] { UICore::Ins().Back(); });
}

}  // namespace nf
