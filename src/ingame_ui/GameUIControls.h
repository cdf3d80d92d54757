// The stick, the look area and the action buttons of the heads-up display: the one road from touches to the player.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/scene/Component.h"

namespace nf {

class CanvasGroup;
class GameUIMenu;
class GameUIWheelBtn;
class Joystick;
class Text;
class UIBtnBase;
class UiRect;
class UISwipeArea;

class GameUIControls : public Component {
public:
    void Describe(Fields& fields) override;

    /// Binds the controls, before anything else can listen to them.
    void Init();
    void RefreshBtns();
    void RefreshPillCount();
    /// Reloads an empty gun, if there is something to reload it with.
    void UpdateReload();
    void DOCrouch();

    // For the tutorials.
    void ShowCrouchBtn();
    /// The stick moves nobody from here until the thumb reaches the sprint zone, or the lesson ends.
    void OnTeachRunning() { isInRunningTeach = true; }
    void OnRunningTeachEnd() { isInRunningTeach = false; }

    Handle<Joystick> JoystickRepositionable;
    /// The stick's ring and knob, without its sprint zone.
    Handle<CanvasGroup> joysticCG;
    /// The sprint zone, which is shown while the stick is pushed, and its holder, which forbids sprinting while hidden.
    Handle<UiRect> runArea;
    Handle<SceneObject> runAreaBan;
    Handle<UISwipeArea> rotateArea, attackBtn, attackBtn2, meleeBtn, defenceBtn;
    Handle<UIBtnBase> aimBtn, reloadBtn, crouchBtn, takePillBtn;
    Handle<GameUIWheelBtn> wheelBtn;

private:
    void OnUpdate(float) override;
    /// Looking is done with any of these, so that the thumb that fires can also aim.
    void BindLook(UISwipeArea& area);

    void OnJoystickMove(Vector2 dir);
    void OnDragJoystick(Vector2 screenPoint);
    void OnMoveEnd();
    void OnTouchPadMove(Vector2 delta);
    void OnRotateEnd();
    void OnAttackDown();
    void OnAttackUp();
    void OnMeleeDown();
    void OnMeleeUp();
    void OnDefenceDown();
    void OnDefenceUp();
    void OnClickAim();
    void OnClickReload();
    void OnClickTakePillBtn();
    void OnClickCrouch();

    Handle<GameUIMenu> menu;
    Handle<Text> takePillText;
    Handle<SceneObject> standingIcon, crouchingIcon;

    bool canShowCrouchBtn = false;
    bool isInRunningTeach = false;
    bool isMoveJoystick = false;
};

struct CtrlBtnSettingCfg;

/// Lays the touch controls out as the player saved them, each time they are shown. Controls that the layout does not
/// name keep their places.
class GameUICtrlBtns : public Component {
public:
    static constexpr const char* CtrlBtnsSettingKey = "CtrlBtnsSettingKey";
    using Layout = std::map<std::string, CtrlBtnSettingCfg>;

    void Describe(Fields& fields) override;

    void RefreshBtns();

private:
    void OnEnabled() override { RefreshBtns(); }

    /// Each with a canvas group for its opacity.
    std::vector<Handle<SceneObject>> CtrlBtnDict;
};

}  // namespace nf
