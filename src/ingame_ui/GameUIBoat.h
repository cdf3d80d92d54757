// The boat's controls, which take the place of the stick and the look area while the player drives: a throttle with
// three positions, and a steering slider that springs back.
#pragma once

#include "engine/ui/Control.h"

namespace nf {

class Text;

class GameUIBoatControl : public Control, public DragHandler {
public:
    /// Stick values at which the throttle counts as fully forward or back.
    static constexpr float kFull = 0.98f;
    /// Of the throttle's value per game second.
    static constexpr float kLerpSpeed = 1.5f;

    void Describe(Fields& fields) override;

    void Init();
    /// Brings the boat to rest where it is: the throttle at stop, and no way left on it to drift by.
    void Halt();
    /// Sends the smoothed throttle to the player, as a push of the stick.
    void OnJoystickMove(Vector2 dir);

    float NormalizedValue() const { return normalizedValue; }
    float LerpValue() const { return lerpValue; }
    bool IsInDeadArea() const { return normalizedValue == 0; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    bool DragsAtOnce() const override { return true; }

private:
    void OnUpdate(float dt) override;
    void Place(Vector2 screenPoint);
    /// The knob, its colour and the arrows; the smoothed value follows by itself.
    void ShowValue(float value);

    Handle<UiRect> limitArea, handle;
    Handle<SceneObject> green, red, white;
    Handle<SceneObject> forwardNode1, forwardNode2, retreatNode1, retreatNode2;
    Handle<Text> SpeedText;
    Color greenColor{0.3f, 0.9f, 0.4f}, redColor{0.95f, 0.3f, 0.3f};
    float limitAreaValue = 150;

    float normalizedValue = 0, lerpValue = 0;
};

class GameUIBoatRotateSlider : public Control, public DragHandler {
public:
    void Describe(Fields& fields) override;

    void Init();
    /// Sends the steering to the player, as a look to the side.
    void OnJoystickMove(Vector2 dir);

    float NormalizedValue() const { return normalizedValue; }

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    bool DragsAtOnce() const override { return true; }

private:
    static constexpr int kStopTip = 101064;
    static constexpr float kTunedFrameRate = 60;

    void OnUpdate(float dt) override;
    void SetValue(float value);

    Handle<UiRect> limitArea, handle;
    Handle<GameUIBoatControl> boatControl;
    Handle<SceneObject> rightNode, leftNode;
    float limitAreaValue = 150;
    /// The turn, in degrees, that the wheel hard over gives in one frame at kTunedFrameRate; a longer frame turns
    /// the boat by as much more, so that it turns as fast whatever the frame rate.
    float sensitivity = 0.02f;

    float normalizedValue = 0;
    bool m_IsDragging = false;
    double tipTime = -1e9;
};

}  // namespace nf
