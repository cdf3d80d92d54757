/*
 * Turns touches on the boat's throttle and steering slider into the push and look input that
 * PlayerCore takes, and drives the read-out, the engine sound and the field of view. A touch on
 * the throttle snaps its knob to one of three positions; OnUpdate() lets a smoothed value follow
 * the knob and sends that on as the push. The slider sends its turn from its own OnUpdate(), but
 * asks the throttle first, because steering is held back while the throttle stands at stop. Both
 * controls hold their position as a value from -1 to 1.
 */
#include "ingame_ui/GameUIBoat.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "framework/Lang.h"
#include "framework/audio/AudioSourceProxy.h"
#include "framework/ui/UICore.h"
#include "level/CameraCore.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"

namespace nf {
namespace {

// The share of the way to either end that the thumb must pass to leave stop. The test is strict:
// with a limit of 150, a thumb at 75 still means stop and one at 76 means full.
constexpr float kSnap = 0.5f;
constexpr float kFovSeconds = 0.1f;
constexpr float kFovForward = 75, kFovBack = 45, kFovStop = 60;
/// The read-out is the speed in m/s times this; lower than the floor shows 0.
constexpr float kSpeedScale = 6;
constexpr int kSpeedFloor = 3;
constexpr float kTopReadOut = 80;
constexpr float kLowPitch = 0.4f, kPitchRange = 0.6f;

}  // namespace

void GameUIBoatControl::Describe(Fields& fields) {
    Control::Describe(fields);
    fields.Required("limitArea", limitArea);
    fields.Required("handle", handle);
    fields.Required("green", green);
    fields.Required("red", red);
    fields.Required("white", white);
    fields.Required("forwardNode1", forwardNode1);
    fields.Required("forwardNode2", forwardNode2);
    fields.Required("retreatNode1", retreatNode1);
    fields.Required("retreatNode2", retreatNode2);
    fields.Required("SpeedText", SpeedText);
    fields.Optional("greenColor", greenColor);
    fields.Optional("redColor", redColor);
    fields.Optional("limitAreaValue", limitAreaValue);
}

void GameUIBoatControl::Init() {
    ShowValue(0);
}

void GameUIBoatControl::Halt() {
    ShowValue(0);
    // Without this the smoothed value would run on from where it was: from 1 it takes about 0.67
    // seconds to reach 0 at kLerpSpeed, and OnUpdate() would go on pushing the boat meanwhile.
    lerpValue = 0;
    OnJoystickMove({});
    CameraCore::Ins().RunChangeFov(kFovStop, kFovSeconds);
    if (PlayerCharacterCtrl* controller = PlayerCore::Ins().PlayerCtrl().Get()) controller->ClearSpeed();
}

void GameUIBoatControl::OnJoystickMove(Vector2 dir) {
    PlayerCore::Ins().MoveInput(dir);
}

void GameUIBoatControl::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    Place(event.position);
}

void GameUIBoatControl::OnDrag(const PointerEvent& event) {
    Place(event.position);
}

void GameUIBoatControl::Place(Vector2 screenPoint) {
    // limitAreaValue has to be above zero, as it is both the bound of the clamp and the divisor
    // below.
    const float along = std::clamp(limitArea->ScreenToLocal(screenPoint).y, -limitAreaValue, limitAreaValue);
    const float share = along / limitAreaValue;
    ShowValue(share > kSnap ? 1 : share < -kSnap ? -1 : 0);
    // Reads the value that ShowValue() has just stored, so the two must stay in this order.
    const float fov = normalizedValue >= kFull ? kFovForward : normalizedValue <= -kFull ? kFovBack : kFovStop;
    CameraCore::Ins().RunChangeFov(fov, kFovSeconds);
}

void GameUIBoatControl::ShowValue(float value) {
    normalizedValue = value;
    handle->SetAnchoredPosition({handle->AnchoredPosition().x, normalizedValue * limitAreaValue});
    green->SetActive(normalizedValue > 0);
    red->SetActive(normalizedValue < 0);
    white->SetActive(normalizedValue == 0);
    for (const Handle<SceneObject>& arrow : {forwardNode1, forwardNode2}) arrow->SetActive(normalizedValue > 0);
    for (const Handle<SceneObject>& arrow : {retreatNode1, retreatNode2}) arrow->SetActive(normalizedValue < 0);
}

void GameUIBoatControl::OnUpdate(float dt) {
    const float step = kLerpSpeed * dt;
    // Moves by one step at most and never past the target, so it lands on it exactly. A frame of
    // 0.02 seconds gives a step of 0.03, and going from full back to full forward takes about 1.33
    // seconds.
    lerpValue += std::clamp(normalizedValue - lerpValue, -step, step);
    OnJoystickMove({0, lerpValue});
    if (handle->GetObject().ChildCount() > 0) handle->GetObject().ChildAt(0)->SetActive(IsInDeadArea());

    PlayerCore& core = PlayerCore::Ins();
    if (SceneObject* boat = core.BoatObj().Get(); boat && boat->ChildCount() > 0) {
        boat->ChildAt(0)->SetActive(normalizedValue >= kFull);
    }
    SpeedText->SetColor(normalizedValue >= kFull ? greenColor : normalizedValue <= -kFull ? redColor : Color{1, 1, 1});

    const PlayerInstance* player = core.Player().Get();
    const PlayerCharacterCtrl* controller = player ? player->CharacterCtrl().Get() : nullptr;
    // Rounded down before the floor applies: 0.4 m/s gives 2.4, then 2, and shows 0, while 0.5 m/s
    // gives 3 and is shown.
    int readOut = controller ? static_cast<int>(std::floor(controller->Speed() * kSpeedScale)) : 0;
    if (readOut < kSpeedFloor) readOut = 0;
    if (AudioSourceProxy* engine = core.BoatAudioProxy().Get()) {
        // The pitch follows the number on show: 10 m/s reads 60, three quarters of the top, and
        // gives 0.85. From 80 up it stays at 1.
        engine->SetSpeed(kLowPitch + kPitchRange * std::clamp(readOut / kTopReadOut, 0.0f, 1.0f));
    }
    SpeedText->SetPlainText(std::to_string(readOut));
}

void GameUIBoatRotateSlider::Describe(Fields& fields) {
    Control::Describe(fields);
    fields.Required("limitArea", limitArea);
    fields.Required("handle", handle);
    fields.Required("boatControl", boatControl);
    fields.Required("rightNode", rightNode);
    fields.Required("leftNode", leftNode);
    fields.Optional("limitAreaValue", limitAreaValue);
    fields.Optional("sensitivity", sensitivity);
}

void GameUIBoatRotateSlider::Init() {
    SetValue(0);
    rightNode->SetActive(false);
    leftNode->SetActive(false);
}

void GameUIBoatRotateSlider::OnJoystickMove(Vector2 dir) {
    PlayerCore::Ins().RotateInput(dir);
}

void GameUIBoatRotateSlider::OnBeginDrag(const PointerEvent&) {
    m_IsDragging = true;
}

void GameUIBoatRotateSlider::OnDrag(const PointerEvent& event) {
    const float along = std::clamp(limitArea->ScreenToLocal(event.position).x, -limitAreaValue, limitAreaValue);
    SetValue(along / limitAreaValue);
    // Exactly in the middle, the arrows stay as the last movement left them.
    if (normalizedValue != 0) {
        rightNode->SetActive(normalizedValue > 0);
        leftNode->SetActive(normalizedValue < 0);
    }
}

void GameUIBoatRotateSlider::OnEndDrag(const PointerEvent&) {
    // The knob is not centred here: with the flag down, OnUpdate() takes it back step by step.
    m_IsDragging = false;
    rightNode->SetActive(false);
    leftNode->SetActive(false);
}

void GameUIBoatRotateSlider::SetValue(float value) {
    normalizedValue = value;
    handle->SetAnchoredPosition({value * limitAreaValue, handle->AnchoredPosition().y});
}

void GameUIBoatRotateSlider::OnUpdate(float dt) {
    if (!m_IsDragging) {
        const float step = GameUIBoatControl::kLerpSpeed * dt;
        SetValue(normalizedValue + std::clamp(-normalizedValue, -step, step));
    }
    // Asks for the throttle's position, not its smoothed value, so steering ends as soon as the
    // knob is at stop, even while the push still dies away. With the default sensitivity and the
    // slider at its end, a frame of 1/60 second sends 0.02 and one of 1/30 second sends 0.04,
    // which is 1.2 a second either way.
    if (!boatControl->IsInDeadArea()) {
        // The look input is a turn for this frame: it is scaled by the frame's length, not sent as it stands.
        OnJoystickMove({normalizedValue * sensitivity * dt * kTunedFrameRate, 0});
    } else if (normalizedValue > 0 && Time::Now() - tipTime > 1) {
        // Only to the right: a turn to the left while stopped is taken for letting go.
        UICore::Ins().FlyFontText(Lang::Get(kStopTip));
        // Holds the next tip back for a second, since this branch is reached again on each frame.
        // The far negative starting value lets the first tip appear without a wait.
        tipTime = Time::Now();
    }
}

}  // namespace nf
