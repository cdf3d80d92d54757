// The tutorials of the heads-up display's controls: looking and moving, sprinting, crouching, melee, aiming and
// shooting, assassination, pills, the hint, the weapon wheel and the shop's free ammunition. Each lifts the control
// that it teaches above the mask and waits for the player to touch it.
#pragma once

#include "engine/core/Failure.h"
#include "engine/core/Maths.h"
#include "ingame_ui/tutorials/TeachBase.h"

namespace nf {

class CommonADPopup;
class EnemyBase;
class GameUI;
class GameUIAssBtn;
class Joystick;
class Transform;
class UIBtnBase;
class UISwipeArea;

/// The display's and the screens' parts are reached through this, which names what is missing.
template <class T>
T& Must(const Handle<T>& handle, const char* what) {
    T* target = handle.Get();
    if (!target) Fail("the tutorial needs the {}", what);
    return *target;
}

/// A tutorial of the heads-up display, which some only teach while it is the shown window.
class GameUITeach : public TeachBase {
public:
    static constexpr const char* s_GameUI = "GameUI";

protected:
    static bool IsGameUIShown();
    /// Takes the display at the first step that needs it.
    GameUI& TheGameUI();
    /// Turns the player towards the point, and tilts the view to it.
    static void AimAt(Vector3 point);
    /// The point to aim at on the enemy of a level point: a child of its eye, or the eye itself when it has too few
    /// children. Empty while the enemy is not there.
    static Handle<Transform> EnemyAimPoint(int pointId);
    /// Puts the hand of the prompt over the control, wherever the display has it.
    static void PointAt(SceneObject& hand, const SceneObject& target);
    /// Runs `pressed` at the next press of the first button on or below the object.
    void OnFirstButton(SceneObject& holder, Action<> pressed);

    Handle<GameUI> gameUI;

private:
    void OnPromptButton();

    Handle<UIBtnBase> promptBtn;
    Action<> promptPressed;
};

class MoveRotateTeach : public GameUITeach {
public:
    static constexpr float kRotateDistance = 30;
    static constexpr float kMoveSeconds = 1;

    TeachType teachType() const override { return TeachType::Fixed; }
    TeachName teachName() const override { return TeachName::MoveRotateTeach; }
    void RegisterStep() override;

private:
    void RotateTeach();
    void OnSwipe(Vector2 delta);
    void MoveTeach();
    void OnJoystickDown();
    void OnJoystickValue(Vector2 value);
    void EndMove();

    Handle<UISwipeArea> rotateArea;
    Handle<Joystick> gameUIJoystick;
    Vector2 rotateTemp{0, 0};
    bool rotateComplete = false, moveStart = false, moveComplete = false;
    float timer = 0;
};

class RuningTeach : public GameUITeach {
public:
    TeachType teachType() const override { return TeachType::Fixed; }
    TeachName teachName() const override { return TeachName::RuningTeach; }
    void RegisterStep() override;

private:
    void MoveTeach();
    void OnJoystickDown();
    void OnJoystickDrag(Vector2 screenPoint);

    Handle<Joystick> gameUIJoystick;
    bool moveStart = false;
};

class CrouchTeach : public GameUITeach {
public:
    TeachName teachName() const override { return TeachName::CrouchTeach; }
    void StartTeach() override;
    void RegisterStep() override;

private:
    void Step2Teach();
    void Step1Teach();
    void OnClickCrouch();
};

/// Points at the crouch button through a transparent mask while the game runs on, for a few seconds at most.
class FireCrouchTeach : public GameUITeach {
public:
    static constexpr float kSeconds = 5;

    TeachName teachName() const override { return TeachName::FireCrouchTeach; }
    void RegisterStep() override;
    void FinishTeach() override;

private:
    void Step1Teach();

    TaskHandle _handle = 0;
};

class MeleeAttackTeach : public GameUITeach {
public:
    static constexpr int kMeleeWeapon = 1050201;
    static constexpr int kTargetPoint = 11013075;

    TeachName teachName() const override { return TeachName::MeleeAttackTeach; }
    void StartTeach() override;
    void RegisterStep() override;

private:
    void Step1Teach();
    void OnWeaponGranted();
    Task Step2Teach();
    void OnMeleeDown();
};

/// Recorded as soon as its weapon is granted, so that an interrupted run is not offered again.
class ShotTeach : public GameUITeach {
public:
    static constexpr int kGun = 1010201;
    static constexpr int kTargetPoint = 11013045;

    TeachName teachName() const override { return TeachName::ShotTeach; }
    void StartTeach() override;
    void RegisterStep() override;
    void FinishTeach() override;

private:
    Task Step1Teach();
    Task Step2Teach();
    Task Step3Teach();
    void OnClickAim();
    void OnAttackDown();
    void OnSaved();

    bool granted = false;
};

class AssMonsterTeach : public GameUITeach {
public:
    TeachName teachName() const override { return TeachName::AssMonsterTeach; }
    void StartTeach() override;
    void RegisterStep() override;

private:
    void Step1Teach();
    void OnCutsceneEnd();
    Task Step2Teach();
    Task Step3Teach();
    void OnClickAss();
    /// Also once it has gone back to its pool, or been taken from it for another enemy.
    bool IsButtonGone() const;

    Handle<GameUIAssBtn> btnBase;
    Handle<EnemyBase> btnTarget;
    bool clicked = false;
    bool locked = false;
};

class TakePillTeach : public GameUITeach {
public:
    static constexpr int kPill = 50201;
    static constexpr int kPillRequestTimeout = 20;

    TeachName teachName() const override { return TeachName::TakePillTeach; }
    void GetEvent(const std::string& name) override;
    void StartTeach() override;
    void RegisterStep() override;

private:
    void Step1Teach();
    void ShowPillText();
    void Step2Teach();
    void OnClickPill();
};

class TipTeach : public GameUITeach {
public:
    /// The popup's title while the lesson's hint is free.
    static constexpr int kFreeHintTitle = 230000;

    TeachName teachName() const override { return TeachName::TipTeach; }
    void RegisterStep() override;

private:
    void Step1Teach();
    void OnClickHelp();
    void Step2Teach();
    void EndStep2();

    Handle<CommonADPopup> commonTextPopup;
};

class WeaponSelectTeach : public GameUITeach {
public:
    TeachName teachName() const override { return TeachName::WeaponSelectTeach; }
    /// Waits on the list while another window or a popup is up.
    void StartTeach() override;
    void RegisterStep() override;

private:
    void Step1Teach();
    void OnClickWheel();
    void Step2Teach();
    void OnPrompt();
};

/// Points at the shop button, where ammunition is free, through a transparent mask, for a few seconds at most.
class ShopFreeBulletTeach : public GameUITeach {
public:
    static constexpr float kSeconds = 8;

    TeachName teachName() const override { return TeachName::ShopFreeBulletTeach; }
    void RegisterStep() override;
    void FinishTeach() override;

private:
    void Step1Teach();
    void OnClickShop();

    TaskHandle _handle = 0;
};

}  // namespace nf
