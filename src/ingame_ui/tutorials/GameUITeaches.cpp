/*
 * Runs the in-game lessons as queues of steps. Each lesson's RegisterStep appends its steps to
 * StepQueue; a step sets up the mask, the template's children and a listener on a real control,
 * and that listener undoes the set-up and calls NextStep. Steps that must wait for time or a
 * condition are coroutines started through StartStepTask. The mask and the display's controls are
 * shared by the lessons, so whatever a step borrows, hides or pauses has to be given back before
 * the lesson moves past it, often by a different method from the one that took it.
 */
#include "ingame_ui/tutorials/GameUITeaches.h"

#include "enemies/EnemyBase.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "framework/AsyncMgr.h"
#include "framework/EventTool.h"
#include "framework/HttpMgr.h"
#include "framework/TimeTools.h"
#include "framework/TimeUtil.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "ingame_ui/GameUI.h"
#include "ingame_ui/GameUIControls.h"
#include "ingame_ui/GameUIMenu.h"
#include "ingame_ui/GameUIObjective.h"
#include "ingame_ui/GameUIPrompts.h"
#include "ingame_ui/GameUIWeaponWheel.h"
#include "ingame_ui/UISwipeArea.h"
#include "ingame_ui/tutorials/TeachCore.h"
#include "ingame_ui/tutorials/TeachMaskUI.h"
#include "level/LevelCore.h"
#include "level/cutscenes/TimelineCore.h"
#include "level/points/LevelPointKinds.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "screens/rewards/CommonADPopup.h"
#include "services/BagCore.h"
#include "services/MallCore.h"
#include "services/TrackCore.h"
#include "services/WeaponCore.h"

namespace nf {
namespace {

/// The eye's child that the two aiming lessons look at.
constexpr int kEyeAimChild = 3;
/// The shop's page of free goods, where ammunition is.
constexpr int kFreeShopTab = 0;

namespace Track {
// The ids that the lessons pass to TrackCore. They are sent from steps and listeners alike, so
// moving a call changes the moment that its id marks.
constexpr int Rotate = 9, Move = 10, Run = 11, Crouch = 12, Melee = 13, MeleeDone = 14, AssCutscene = 15, AssDone = 16,
              Tip = 18, Shot = 21, ShotAim = 22, ShotFire = 23, ShotDone = 24;
}

void Tracking(int point) {
    TrackCore::Ins().Tracking(point);
}

TeachMaskUI& Mask() {
    return Must(TeachMaskUI::Instance(), "tutorial mask");
}

GameUIControls& Controls(GameUI& gameUI) {
    return Must(gameUI.controls, "display's controls");
}

SceneObject& ObjectOf(const Component& component) {
    return component.GetObject();
}

}  // namespace

// The shared part.

bool GameUITeach::IsGameUIShown() {
    // Looks at the current open window alone. A popup over the display is a separate question,
    // which WeaponSelectTeach asks through CurrentPopup.
    const UIWindow* shown = UICore::Ins().CurrentOpenUI();
    return shown && shown->winName == s_GameUI;
}

// The display is looked up by name on the first call, and again whenever the kept handle has
// become empty, so a lesson can call this at each use instead of holding the reference across
// waits.
GameUI& GameUITeach::TheGameUI() {
    if (!gameUI) {
        const UIWindow* window = UICore::Ins().GetUIWindow(s_GameUI);
        // The window of that name is always the display.
        if (window) gameUI = static_cast<GameUI*>(window->UIIns.Get());
    }
    return Must(gameUI, "heads-up display");
}

// Splits the aim in two: the body turns about the vertical axis towards the point, and the camera
// takes the up and down part as pitch input. Without a player or a controller nothing happens.
void GameUITeach::AimAt(Vector3 point) {
    PlayerInstance* player = PlayerCore::Ins().Player().Get();
    PlayerCharacterCtrl* ctrl = PlayerCore::Ins().PlayerCtrl().Get();
    if (!player || !ctrl) return;
    Transform& body = player->GetTransform();
    Vector3 flat = point - body.Position();
    flat.y = 0;
    // A point straight above or below the body leaves a flat vector of length zero, which cannot
    // be normalized; the body then keeps its heading.
    if (glm::length(flat) > 1e-5f) body.SetRotation(LookRotation(glm::normalize(flat)));
    if (const Transform* pivot = ctrl->CameraPivotTransform().Get()) {
        // Measured after the body has turned, so a pivot that the turn has carried along is taken
        // from its new place.
        const Vector3 toPoint = point - pivot->Position();
        if (glm::length(toPoint) > 1e-5f) {
            // Repeat folds the angle into the range from 0 up to 360, and the next line negates
            // it: an Euler x of -10 becomes 350 and reaches ClampAngle as -350, an x of 20 reaches
            // it as -20. The controller's own pitch limits apply after that.
            const float x = Repeat(ToEuler(LookRotation(glm::normalize(toPoint))).x, 360);
            ctrl->SetPitchInput(PlayerCharacterCtrl::ClampAngle(-x, ctrl->MinPitch(), ctrl->MaxPitch()));
        }
    }
}

// Empty if the level has no such point, if the point has no enemy at the moment, or if the enemy
// has no eye. The lessons test the result and go on without turning the player.
Handle<Transform> GameUITeach::EnemyAimPoint(int pointId) {
    const LevelPointEnemy* point = LevelCore::Ins().GetEnemy(pointId).Get();
    // Every enemy that a level spawns is one.
    const EnemyBase* enemy = point ? static_cast<const EnemyBase*>(point->EnemyIns().Get()) : nullptr;
    const Handle<Transform> eye = enemy ? enemy->EnemyEye() : nullptr;
    // An eye with no mark of its own for the lessons is looked at itself.
    if (!eye || eye->GetObject().ChildCount() <= kEyeAimChild) return eye;
    // The index is 3, so the check above lets an eye through to here when it has at least four
    // children.
    return &eye->GetObject().ChildAt(kEyeAimChild)->GetTransform();
}

void GameUITeach::PointAt(SceneObject& hand, const SceneObject& target) {
    // Below the canvas, world positions are screen pixels.
    const Vector2 centre = UiRect::Of(target).ScreenRect().Center();
    // The hand keeps its own z; just its place on the screen changes.
    hand.GetTransform().SetPosition({centre.x, centre.y, hand.GetTransform().Position().z});
}

// Calls the action once, at the next press of the first button found under the holder, hidden ones
// included. There is a single slot for button and action, so a new prompt may be set up after the
// previous one has been pressed, not while it still waits.
void GameUITeach::OnFirstButton(SceneObject& holder, Action<> pressed) {
    promptBtn = holder.GetComponentInChildren<UIBtnBase>(Inactive::Include);
    promptPressed = std::move(pressed);
    Must(promptBtn, "prompt's button").AddListener({this, &GameUITeach::OnPromptButton});
}

void GameUITeach::OnPromptButton() {
    // The listener goes and the slot is emptied before the action runs, because the action usually
    // leads to the next step, which may fill the slot again.
    if (promptBtn) promptBtn->RemoveListener({this, &GameUITeach::OnPromptButton});
    promptBtn = {};
    // The exchange moves the action out into a temporary that lives until the call returns, so
    // storing a new action during the call does not destroy the running one.
    std::exchange(promptPressed, {})();
}

// Looking and moving.

void MoveRotateTeach::RegisterStep() {
    GameUITeach::RegisterStep();
    // Steps are queued in the order in which the player meets them: looking first, then moving.
    StepQueue.push_back({this, &MoveRotateTeach::RotateTeach});
    StepQueue.push_back({this, &MoveRotateTeach::MoveTeach});
}

// Holds the game and puts the look area under the mask's object, so that it can be swiped while
// the mask covers the rest. OnSwipe gives it back. The walking limit set here outlasts this
// lesson's steps; RuningTeach lifts it with CancelOnlyWalk.
void MoveRotateTeach::RotateTeach() {
    Tracking(Track::Rotate);
    Pause();
    Mask().OpenMask();
    TheGameUI().OnlyWalk(true);
    ShowTemplate();
    ShowChild(0, false);
    ShowChild(1, true);
    rotateArea = Controls(TheGameUI()).rotateArea;
    Must(rotateArea, "look area").OnSwipeEvent.Add({this, &MoveRotateTeach::OnSwipe});
    SetTeachParent(ObjectOf(Must(rotateArea, "look area")), Mask().GetObject());
}

// The first swipe already lets the game run, so the player sees the view turn while the distance
// is still being collected.
void MoveRotateTeach::OnSwipe(Vector2 delta) {
    Resume();
    rotateTemp += delta;
    // The deltas are added as vectors, so what counts is the net distance: 30 to the right and
    // then 30 back to the left make 0, not 60. The flag keeps a further swipe event from finishing
    // the step twice.
    if (glm::length(rotateTemp) <= kRotateDistance || rotateComplete) return;
    rotateComplete = true;
    UISwipeArea& area = Must(rotateArea, "look area");
    area.OnSwipeEvent.Remove({this, &MoveRotateTeach::OnSwipe});
    ReturnTeachParent(ObjectOf(area));
    NextStep();
}

// The stick gets three listeners, and EndMove has to remove all three. Its group is made
// transparent while the prompt shows, and OnJoystickDown makes it visible again.
void MoveRotateTeach::MoveTeach() {
    Tracking(Track::Move);
    Pause();
    ShowTemplate();
    GameUIControls& controls = Controls(TheGameUI());
    gameUIJoystick = controls.JoystickRepositionable;
    Joystick& joystick = Must(gameUIJoystick, "stick");
    joystick.onValue.Add({this, &MoveRotateTeach::OnJoystickValue});
    joystick.onPointerDown.Add({this, &MoveRotateTeach::OnJoystickDown});
    joystick.onPointerUp.Add({this, &MoveRotateTeach::EndMove});
    Must(controls.joysticCG, "stick's group").SetAlpha(0);
    ShowChild(1, false);
    ShowChild(0, true);
    SetTeachParent(joystick.GetObject(), Mask().GetObject());
}

void MoveRotateTeach::OnJoystickDown() {
    Resume();
    moveStart = true;
    // The mask no longer holds the player still.
    Mask().SetAlpha(0);
    // The prompt disappears at the press, though the step goes on until the finger lifts or the
    // time is up. The next lesson brings its own template up with ShowTemplate.
    TeachUITemplate()->GetObject().SetActive(false);
    Must(Controls(TheGameUI()).joysticCG, "stick's group").SetAlpha(1);
}

// Time is counted in the stick's value events and after a press made in this step, so a stick that
// sends nothing adds nothing. The limit is tested before the frame's time is added, so the step
// ends on the first event after the timer has reached kMoveSeconds. Lifting the finger ends it
// earlier.
void MoveRotateTeach::OnJoystickValue(Vector2) {
    if (!moveStart) return;
    if (timer >= kMoveSeconds) {
        EndMove();
    } else if (!moveComplete) {
        timer += TimeTools::DeltaUnscaledTime();
    }
}

// Reached from the timer and from the finger lifting. Whichever comes first sets the flag; a later
// call returns before it can remove listeners or advance the queue again.
void MoveRotateTeach::EndMove() {
    if (std::exchange(moveComplete, true)) return;
    Joystick& joystick = Must(gameUIJoystick, "stick");
    joystick.onValue.Remove({this, &MoveRotateTeach::OnJoystickValue});
    joystick.onPointerDown.Remove({this, &MoveRotateTeach::OnJoystickDown});
    joystick.onPointerUp.Remove({this, &MoveRotateTeach::EndMove});
    ReturnTeachParent(joystick.GetObject());
    // A finger that was already down when the step began lifts without having pressed.
    Must(Controls(TheGameUI()).joysticCG, "stick's group").SetAlpha(1);
    if (SceneObject* top = TheGameUI().TopBtns.Get()) top->SetActive(true);
    NextStep();
}

// Sprinting.

void RuningTeach::RegisterStep() {
    GameUITeach::RegisterStep();
    StepQueue.push_back({this, &RuningTeach::MoveTeach});
}

// Undoes the walking limit of the first lesson and shows the sprint zone. The game stays paused
// until the stick is dragged into that zone, which OnJoystickDrag checks.
void RuningTeach::MoveTeach() {
    Tracking(Track::Run);
    Pause();
    Mask().OpenMask();
    ShowTemplate();
    GameUI& display = TheGameUI();
    GameUIControls& controls = Controls(display);
    Must(controls.runArea, "sprint zone").GetObject().SetActive(true);
    gameUIJoystick = controls.JoystickRepositionable;
    Joystick& joystick = Must(gameUIJoystick, "stick");
    joystick.onDrag.Add({this, &RuningTeach::OnJoystickDrag});
    joystick.onPointerDown.Add({this, &RuningTeach::OnJoystickDown});
    display.CancelOnlyWalk();
    controls.OnTeachRunning();
    // Stops a sprint and clears the movement input left from before the pause, so that the player
    // does not run on with an old input when the game resumes.
    if (PlayerCharacterCtrl* ctrl = PlayerCore::Ins().PlayerCtrl().Get()) ctrl->StopSprinting();
    PlayerCore::Ins().MoveInput({0, 0});
    ShowChild(0, true);
    SetTeachParent(joystick.GetObject(), Mask().GetObject());
}

// Marks that the press belongs to this step. A finger that already lay on the stick when the step
// began can drag without finishing the lesson until it has lifted and pressed again.
void RuningTeach::OnJoystickDown() {
    moveStart = true;
    Must(Controls(TheGameUI()).joysticCG, "stick's group").SetAlpha(1);
}

void RuningTeach::OnJoystickDrag(Vector2 screenPoint) {
    GameUIControls& controls = Controls(TheGameUI());
    // The point is tested in screen coordinates on each drag event. A drag that stays outside the
    // zone changes nothing, and the player can keep trying with the same finger.
    if (!moveStart || !Must(controls.runArea, "sprint zone").ContainsScreenPoint(screenPoint)) return;
    Mask().CloseMask();
    Resume();
    Joystick& joystick = Must(gameUIJoystick, "stick");
    joystick.onDrag.Remove({this, &RuningTeach::OnJoystickDrag});
    joystick.onPointerDown.Remove({this, &RuningTeach::OnJoystickDown});
    controls.OnRunningTeachEnd();
    ReturnTeachParent(joystick.GetObject());
    NextStep();
}

// Crouching.

void CrouchTeach::StartTeach() {
    // With another window in front the call does nothing: the lesson is neither started nor put
    // aside for later here.
    if (IsGameUIShown()) GameUITeach::StartTeach();
}

void CrouchTeach::RegisterStep() {
    GameUITeach::RegisterStep();
    // The numbers in the names run against the order: Step2Teach, the text prompt in child 1,
    // comes first, and Step1Teach, the crouch button with child 0, follows.
    StepQueue.push_back({this, &CrouchTeach::Step2Teach});
    StepQueue.push_back({this, &CrouchTeach::Step1Teach});
}

// The game is held for the text alone. The prompt's button resumes it before Step1Teach begins, so
// the crouch button is shown with the game running.
void CrouchTeach::Step2Teach() {
    Pause();
    Mask().OpenMask();
    ShowTemplate();
    ShowChild(0, false);
    ShowChild(1, true);
    OnFirstButton(Child(1), {this, [this] {
                                 Resume();
                                 NextStep();
                             }});
}

// Relies on the mask and the template that Step2Teach has opened. The canvas added to the crouch
// button and the listener are both taken off in OnClickCrouch.
void CrouchTeach::Step1Teach() {
    Tracking(Track::Crouch);
    GameUIControls& controls = Controls(TheGameUI());
    controls.ShowCrouchBtn();
    UIBtnBase& crouch = Must(controls.crouchBtn, "crouch button");
    crouch.AddListener({this, &CrouchTeach::OnClickCrouch});
    AddTeachCanvas(crouch.GetObject(), true);
    ShowChild(1, false);
    ShowChild(0, true);
    PointAt(Hand(0), crouch.GetObject());
}

void CrouchTeach::OnClickCrouch() {
    UIBtnBase& crouch = Must(Controls(TheGameUI()).crouchBtn, "crouch button");
    RemoveTeachCanvas(crouch.GetObject());
    crouch.RemoveListener({this, &CrouchTeach::OnClickCrouch});
    NextStep();
}

// Crouching in a fire.

void FireCrouchTeach::RegisterStep() {
    GameUITeach::RegisterStep();
    StepQueue.push_back({this, &FireCrouchTeach::Step1Teach});
}

void FireCrouchTeach::Step1Teach() {
    // Every touch gets through and the game runs on; only the look stays still while a tutorial is current.
    Mask().OpenMask();
    // Changes a mask that the other lessons use too; FinishTeach has to turn its touch blocking on
    // again.
    Mask().CloseMaskRaycastTarget();
    Mask().SetAlpha(0);
    UIBtnBase& crouch = Must(Controls(TheGameUI()).crouchBtn, "crouch button");
    crouch.AddListener({this, &FireCrouchTeach::NextStep});
    PointAt(Hand(0), crouch.GetObject());
    // The lesson ends at the crouch press or when kSeconds have passed. The handle is kept so that
    // FinishTeach can stop a timer that is still running.
    _handle = AsyncMgr::WaitSomeSecond(kSeconds, {this, &FireCrouchTeach::FinishTeach});
}

// Serves both endings, so it cannot assume that the timer has fired or that the button still
// exists. The handle is zeroed as it is read, which leaves a second call no old timer to stop.
void FireCrouchTeach::FinishTeach() {
    Scheduler::Stop(std::exchange(_handle, 0));
    if (UIBtnBase* crouch = Controls(TheGameUI()).crouchBtn.Get()) {
        crouch->RemoveListener({this, &FireCrouchTeach::NextStep});
    }
    // Without this the next lesson's mask would let touches through to the controls it is meant to
    // cover.
    Mask().OpenMaskRaycastTarget();
    GameUITeach::FinishTeach();
}

// Melee.

void MeleeAttackTeach::StartTeach() {
    if (IsGameUIShown()) GameUITeach::StartTeach();
}

void MeleeAttackTeach::RegisterStep() {
    GameUITeach::RegisterStep();
    StepQueue.push_back({this, &MeleeAttackTeach::Step1Teach});
    // Step2Teach is a coroutine, so the queue holds a small wrapper that passes its Task to
    // StartStepTask.
    StepQueue.push_back({this, [this] { StartStepTask(Step2Teach()); }});
}

// The step ends through a chain of callbacks: the weapon is granted, OnWeaponGranted plays the
// cutscene, and the cutscene's end calls NextStep.
void MeleeAttackTeach::Step1Teach() {
    WeaponCore::Ins().GetWeapon(kMeleeWeapon, true, {this, &MeleeAttackTeach::OnWeaponGranted});
}

void MeleeAttackTeach::OnWeaponGranted() {
    Tracking(Track::Melee);
    // Held throughout the cutscene; the matching Resume is the first thing that Step2Teach does.
    Pause();
    LevelCore::Ins().SendUnitMessage({.messageId = 46});
    TimelineCore::Ins().PlayScene("TL_Vozu_Shishuiguan", false, {this, &MeleeAttackTeach::NextStep});
}

// Lets the game run for two short waits, 0.1 and 0.4 seconds, in which the player turns to the
// target and raises the weapon, and then pauses for the prompt. The button is borrowed last, when
// everything around it is in place.
Task MeleeAttackTeach::Step2Teach() {
    try {
        Resume();
        co_await Seconds(0.1);
        // A target that is gone costs just the turn; the prompt still appears and the lesson can
        // be finished.
        if (const Transform* target = EnemyAimPoint(kTargetPoint).Get()) AimAt(target->Position());
        // The pipe that the cutscene has picked up is in the hands when the prompt asks for a blow with it.
        if (PlayerInstance* player = PlayerCore::Ins().Player().Get()) player->HoldUpMeleeWeapon();
        co_await Seconds(0.4);
        Pause();
        Mask().OpenMask();
        ShowTemplate();
        ShowChild(0, true);
        UISwipeArea& melee = Must(Controls(TheGameUI()).meleeBtn, "melee button");
        melee.OnTouchDown.Add({this, &MeleeAttackTeach::OnMeleeDown});
        PointAt(Hand(0), melee.GetObject());
        SetTeachParent(melee.GetObject(), Mask().GetObject());
    } catch (...) {
        // A step that cannot run must not leave the game held behind the mask.
        AbandonTeach();
        // Thrown on after the lesson has been given up, so the error still reaches whatever runs
        // the task.
        throw;
    }
}

// Listens to the touch going down, not to a completed click. The button goes back to its parent
// and loses the listener before NextStep, so a second touch cannot advance the queue again.
void MeleeAttackTeach::OnMeleeDown() {
    Resume();
    UISwipeArea& melee = Must(Controls(TheGameUI()).meleeBtn, "melee button");
    ReturnTeachParent(melee.GetObject());
    melee.OnTouchDown.Remove({this, &MeleeAttackTeach::OnMeleeDown});
    Tracking(Track::MeleeDone);
    NextStep();
}

// Aiming and shooting.

void ShotTeach::StartTeach() {
    if (IsGameUIShown()) GameUITeach::StartTeach();
}

void ShotTeach::RegisterStep() {
    GameUITeach::RegisterStep();
    StepQueue.push_back({this, [this] { StartStepTask(Step1Teach()); }});
    StepQueue.push_back({this, [this] { StartStepTask(Step2Teach()); }});
    StepQueue.push_back({this, [this] { StartStepTask(Step3Teach()); }});
}

// Waits in turn for the gun and for the loading screen to go, then plays the cutscene, whose end
// calls NextStep. The coroutine itself is over as soon as the cutscene has been started.
Task ShotTeach::Step1Teach() {
    try {
        MallCore::Ins().SetGiftShowTime(TimeUtil::GetCurrentServerTime());
        // Cleared before the request, because a value left true would let the wait below pass at
        // once. As a flag it also works if the callback comes before the wait has begun.
        granted = false;
        WeaponCore::Ins().GetWeapon(kGun, true, {this, [this] {
                                                     // The lesson is saved as soon as the gun is granted,
                                                     // ahead of the cutscene and the shooting.
                                                     // FinishTeach saves it once more at the end.
                                                     TeachCore::Ins().SaveOneTeach(static_cast<int>(teachName()));
                                                     granted = true;
                                                 }});
        co_await Until([this] { return granted; });
        co_await Until([] { return !LoadingUI::IsOpen(); });
        Tracking(Track::Shot);
        TimelineCore::Ins().PlayScene("TL_Vozu_Yujiananbao", false,
                                      {this, [this] {
                                           // Both ids go out in one call when the cutscene ends;
                                           // the steps that follow send ShotDone alone.
                                           TrackCore::Ins().Tracking({Track::ShotAim, Track::ShotFire});
                                           NextStep();
                                       }});
    } catch (...) {
        // A step that cannot run must not leave the game held behind the mask.
        AbandonTeach();
        throw;
    }
}

// Blocks touches for about 1.3 seconds, 0.1 before the turn and 1.2 after it, so that the player
// cannot swing the view away before the aim prompt appears.
Task ShotTeach::Step2Teach() {
    try {
        // Transparent, but still in the way of every touch.
        Mask().OpenMask();
        Mask().SetAlpha(0);
        co_await Seconds(0.1);
        if (const Transform* target = EnemyAimPoint(kTargetPoint).Get()) AimAt(target->Position());
        co_await Seconds(1.2);
        Pause();
        ShowTemplate();
        ShowChild(0, true);
        UIBtnBase& aim = Must(Controls(TheGameUI()).aimBtn, "aim button");
        aim.AddListener({this, &ShotTeach::OnClickAim});
        PointAt(Hand(0), aim.GetObject());
        SetTeachParent(aim.GetObject(), Mask().GetObject());
    } catch (...) {
        // A step that cannot run must not leave the game held behind the mask.
        AbandonTeach();
        throw;
    }
}

// Resumes the game, which then runs until Step3Teach pauses it again 0.4 seconds into the next
// step. The mask from the previous step is left open meanwhile.
void ShotTeach::OnClickAim() {
    Resume();
    UIBtnBase& aim = Must(Controls(TheGameUI()).aimBtn, "aim button");
    ReturnTeachParent(aim.GetObject());
    aim.RemoveListener({this, &ShotTeach::OnClickAim});
    NextStep();
}

Task ShotTeach::Step3Teach() {
    try {
        co_await Seconds(0.4);
        Pause();
        UISwipeArea& attack = Must(Controls(TheGameUI()).attackBtn, "attack button");
        // The attack button is a swipe area, so the step listens to the touch going down, while
        // the aim button's step uses a click listener.
        attack.OnTouchDown.Add({this, &ShotTeach::OnAttackDown});
        ShowChild(0, false);
        ShowChild(1, true);
        SetTeachParent(attack.GetObject(), Mask().GetObject());
        PointAt(Hand(1), attack.GetObject());
    } catch (...) {
        // A step that cannot run must not leave the game held behind the mask.
        AbandonTeach();
        throw;
    }
}

void ShotTeach::OnAttackDown() {
    Resume();
    UISwipeArea& attack = Must(Controls(TheGameUI()).attackBtn, "attack button");
    ReturnTeachParent(attack.GetObject());
    attack.OnTouchDown.Remove({this, &ShotTeach::OnAttackDown});
    Tracking(Track::ShotDone);
    NextStep();
}

// Replaces the shared ending: the lesson stays open until the save is answered. Success leads to
// OnSaved, failure to AbandonTeach, and if BeginFinish refuses, nothing is sent.
void ShotTeach::FinishTeach() {
    if (!BeginFinish()) return;
    TeachCore::Ins().SaveOneTeach(static_cast<int>(teachName()), {this, &ShotTeach::OnSaved},
                                  {this, &ShotTeach::AbandonTeach});
}

// Closes this lesson before sending the event that names the next one, so that the two do not hold
// the mask at the same time.
void ShotTeach::OnSaved() {
    CloseTeach();
    EventTool::Send(EventKey::PopupTeachEvent, TeachNameText(TeachName::HurtTypeTeach));
}

// Assassination.

void AssMonsterTeach::StartTeach() {
    if (IsGameUIShown()) GameUITeach::StartTeach();
}

void AssMonsterTeach::RegisterStep() {
    GameUITeach::RegisterStep();
    StepQueue.push_back({this, &AssMonsterTeach::Step1Teach});
    StepQueue.push_back({this, [this] { StartStepTask(Step2Teach()); }});
    StepQueue.push_back({this, [this] { StartStepTask(Step3Teach()); }});
}

// Locks the interface for the cutscene. The flag records that this lesson holds the lock, and
// OnCutsceneEnd clears it while unlocking, so the lock is released once.
void AssMonsterTeach::Step1Teach() {
    UILocker::LockUI(this);
    locked = true;
    TimelineCore::Ins().PlayScene("TL_anshajiaoxue", false, {this, &AssMonsterTeach::OnCutsceneEnd});
}

void AssMonsterTeach::OnCutsceneEnd() {
    Tracking(Track::AssCutscene);
    if (std::exchange(locked, false)) UILocker::UnlockUI(this);
    Mask().OpenMask();
    if (PlayerInstance* player = PlayerCore::Ins().Player().Get()) player->Player_None(0.1f);
    NextStep();
}

Task AssMonsterTeach::Step2Teach() {
    try {
        Must(Controls(TheGameUI()).rotateArea, "look area").ResetPointId();
        co_await Seconds(0.1);
        // Each poll looks for the prompts and their first button afresh and stores what it finds
        // in btnBase, so the wait ends with the handle already filled. There is no time limit: the
        // step stays here until a button shows.
        co_await Until([this] {
            const GameUIPrompts* prompts = TheGameUI().prompts.Get();
            btnBase = prompts ? prompts->GetFirstShowAssBtn() : nullptr;
            return static_cast<bool>(btnBase);
        });
        // Remembered because a button may later be given to a different enemy; IsButtonGone
        // compares against this target.
        btnTarget = btnBase.Get()->Target();
        Mask().SetAlpha(TeachMaskUI::kOpenAlpha);
        if (const Transform* point = btnBase.Get()->GetAssPoint().Get()) AimAt(point->Position());
        co_await Seconds(0.9);
        Pause();
        ShowTemplate();
        ShowChild(0, true);
        OnFirstButton(Child(0), {this, &AssMonsterTeach::NextStep});
    } catch (...) {
        // A step that cannot run must not leave the game held behind the mask.
        AbandonTeach();
        throw;
    }
}

// The button counts as gone in three cases: it no longer exists, it or a parent is hidden, or it
// now serves a target other than the one that Step2Teach chose.
bool AssMonsterTeach::IsButtonGone() const {
    const GameUIAssBtn* button = btnBase.Get();
    return !button || !button->GetObject().IsActiveInHierarchy() || button->Target() != btnTarget;
}

// Ends in one of two ways. A press is handled completely by OnClickAss; if the button goes first,
// or is gone at the start, this coroutine cleans up, resumes and advances the queue itself.
Task AssMonsterTeach::Step3Teach() {
    try {
        ShowChild(0, false);
        ShowChild(1, true);
        clicked = false;
        if (!IsButtonGone()) {
            GameUIAssBtn& button = *btnBase.Get();
            UIBtnBase& assBtn = Must(button.assBtn, "assassination button");
            PointAt(Hand(1), button.GetObject());
            assBtn.GetObject().SetActive(true);
            assBtn.AddListener({this, &AssMonsterTeach::OnClickAss});
            AddTeachCanvas(button.GetObject(), true);
            // Paused, the enemy may still go, and the button with it: the player must not be left waiting for nothing.
            co_await Until([this] { return clicked || IsButtonGone(); });
            if (!clicked) {
                // Gone may mean hidden or given to another target, so the button can still exist
                // and must lose its listener and its canvas.
                if (GameUIAssBtn* left = btnBase.Get()) {
                    if (UIBtnBase* inner = left->assBtn.Get())
                        inner->RemoveListener({this, &AssMonsterTeach::OnClickAss});
                    RemoveTeachCanvas(left->GetObject());
                }
            }
        }
        // OnClickAss has already resumed the game and called NextStep; going on from here would
        // skip a step.
        if (clicked) co_return;
        Resume();
        NextStep();
    } catch (...) {
        // A step that cannot run must not leave the game held behind the mask.
        AbandonTeach();
        throw;
    }
}

void AssMonsterTeach::OnClickAss() {
    // Set before anything else, so that the waiting Step3Teach sees a press even if the kill makes
    // the button disappear in the same moment.
    clicked = true;
    if (GameUIAssBtn* button = btnBase.Get()) {
        if (UIBtnBase* inner = button->assBtn.Get()) inner->RemoveListener({this, &AssMonsterTeach::OnClickAss});
        RemoveTeachCanvas(button->GetObject());
    }
    Resume();
    Tracking(Track::AssDone);
    NextStep();
}

// Pills.

void TakePillTeach::GetEvent(const std::string& name) {
    // An event that arrives while the player is dead is dropped and not kept for later.
    if (!PlayerCore::Ins().IsPlayerDead()) GameUITeach::GetEvent(name);
}

void TakePillTeach::StartTeach() {
    if (!LoadingUI::IsOpen() && IsGameUIShown()) GameUITeach::StartTeach();
}

void TakePillTeach::RegisterStep() {
    GameUITeach::RegisterStep();
    StepQueue.push_back({this, &TakePillTeach::Step1Teach});
    StepQueue.push_back({this, &TakePillTeach::Step2Teach});
}

// A player who has a pill gets the prompt at once. One with none is given a pill in the local bag
// first, then the server is told, and the prompt waits for that request.
void TakePillTeach::Step1Teach() {
    if (BagCore::Ins().GetItemNum(kPill) > 0) {
        Pause();
        ShowPillText();
        return;
    }
    BagCore::Ins().AddItemLocal(kPill, 1);
    protos::AddPropReq request;
    request.mutable_prop()->set_id(kPill);
    request.mutable_prop()->set_count(1);
    BagCore::Ins().GetAmmoReq(request);
    // Whatever the answer, the pill is already in the bag.
    HttpMgr::Post(Cmd::AddProp, request,
                  {this,
                   [this](const protos::AddPropResp&) {
                       // The game runs on while the request is out and is paused together with the
                       // prompt.
                       Pause();
                       ShowPillText();
                   }},
                  kPillRequestTimeout);
}

void TakePillTeach::ShowPillText() {
    Mask().OpenMask();
    ShowTemplate();
    ShowChild(0, true);
    OnFirstButton(Child(0), {this, &TakePillTeach::NextStep});
}

// Still paused from the first step; OnClickPill resumes. The button is switched on explicitly,
// since the lesson cannot go on if it is hidden.
void TakePillTeach::Step2Teach() {
    UIBtnBase& pill = Must(Controls(TheGameUI()).takePillBtn, "pill button");
    pill.GetObject().SetActive(true);
    pill.AddListener({this, &TakePillTeach::OnClickPill});
    AddTeachCanvas(pill.GetObject(), true);
    ShowChild(0, false);
    ShowChild(1, true);
    PointAt(Hand(1), pill.GetObject());
}

void TakePillTeach::OnClickPill() {
    Resume();
    UIBtnBase& pill = Must(Controls(TheGameUI()).takePillBtn, "pill button");
    RemoveTeachCanvas(pill.GetObject());
    pill.RemoveListener({this, &TakePillTeach::OnClickPill});
    NextStep();
}

// The hint.

void TipTeach::RegisterStep() {
    GameUITeach::RegisterStep();
    StepQueue.push_back({this, &TipTeach::Step1Teach});
    StepQueue.push_back({this, &TipTeach::Step2Teach});
}

void TipTeach::Step1Teach() {
    Tracking(Track::Tip);
    Pause();
    GameUIObjective& objective = Must(TheGameUI().objective, "objective");
    // Stays set over both steps and is cleared in EndStep2, so each way out of the lesson's second
    // step has to pass through there.
    objective.isHelpTeaching = true;
    Mask().OpenMask();
    ShowTemplate();
    ShowChild(0, true);
    UIBtnBase& help = Must(objective.helpBtn, "hint button");
    help.GetObject().SetActive(true);
    AddTeachCanvas(help.GetObject(), true);
    help.AddListener({this, &TipTeach::OnClickHelp});
}

// Does not resume: the game stays held while the hint's popup is read, until EndStep2.
void TipTeach::OnClickHelp() {
    UIBtnBase& help = Must(Must(TheGameUI().objective, "objective").helpBtn, "hint button");
    RemoveTeachCanvas(help.GetObject());
    help.RemoveListener({this, &TipTeach::OnClickHelp});
    NextStep();
}

void TipTeach::Step2Teach() {
    ShowChild(0, false);
    ShowChild(1, true);
    commonTextPopup = UICore::Ins().CurrentPopup().As<CommonADPopup>();
    // With no such popup open there would be no confirm button to press, so the step ends at once
    // instead of leaving the game paused.
    if (!commonTextPopup) {
        EndStep2();
        return;
    }
    // The lesson's hint costs nothing, as its prompt says: the popup must not offer it for an advertisement.
    commonTextPopup->ShowAsFree(kFreeHintTitle);
    UIBtnBase& confirm = Must(commonTextPopup->ConfirmBtn(), "hint's confirm button");
    confirm.AddListener({this, &TipTeach::EndStep2});
    AddTeachCanvas(confirm.GetObject(), true);
}

// Called by the confirm button and directly by Step2Teach when there is no popup. The handle is
// emptied as it is taken, and a popup that has closed in the meantime is skipped, while the resume
// and the flag are handled in both cases.
void TipTeach::EndStep2() {
    Resume();
    if (const Handle<CommonADPopup> popup = std::exchange(commonTextPopup, {})) {
        if (UIBtnBase* confirm = popup->ConfirmBtn().Get()) {
            confirm->RemoveListener({this, &TipTeach::EndStep2});
            RemoveTeachCanvas(confirm->GetObject());
        }
    }
    if (GameUIObjective* objective = TheGameUI().objective.Get()) objective->isHelpTeaching = false;
    NextStep();
}

// The weapon wheel.

void WeaponSelectTeach::StartTeach() {
    if (IsGameUIShown() && !UICore::Ins().CurrentPopup()) {
        GameUITeach::StartTeach();
    } else {
        TeachCore::Ins().AddTeach(TeachNameText(teachName()));
    }
}

void WeaponSelectTeach::RegisterStep() {
    GameUITeach::RegisterStep();
    StepQueue.push_back({this, &WeaponSelectTeach::Step1Teach});
    StepQueue.push_back({this, &WeaponSelectTeach::Step2Teach});
}

void WeaponSelectTeach::Step1Teach() {
    Pause();
    TeachCore::Ins().RemoveTeach(TeachNameText(teachName()));
    Mask().OpenMask();
    ShowTemplate();
    GameUIWheelBtn& wheel = Must(Controls(TheGameUI()).wheelBtn, "weapon wheel button");
    Must(wheel.selfBtn, "weapon wheel button").AddListener({this, &WeaponSelectTeach::OnClickWheel});
    AddTeachCanvas(wheel.GetObject(), true);
    ShowChild(0, true);
}

// The canvas lies on the wheel's object but the listener on its inner button, so each is removed
// from where Step1Teach put it. The game stays paused for the prompt that follows.
void WeaponSelectTeach::OnClickWheel() {
    GameUIWheelBtn& wheel = Must(Controls(TheGameUI()).wheelBtn, "weapon wheel button");
    RemoveTeachCanvas(wheel.GetObject());
    Must(wheel.selfBtn, "weapon wheel button").RemoveListener({this, &WeaponSelectTeach::OnClickWheel});
    NextStep();
}

void WeaponSelectTeach::Step2Teach() {
    ShowChild(0, false);
    ShowChild(1, true);
    // The search starts at the first child of the template's child 1, so a button elsewhere under
    // child 1 is not picked.
    OnFirstButton(*Child(1).ChildAt(0), {this, &WeaponSelectTeach::OnPrompt});
}

void WeaponSelectTeach::OnPrompt() {
    Resume();
    NextStep();
}

// Free ammunition in the shop.

void ShopFreeBulletTeach::RegisterStep() {
    GameUITeach::RegisterStep();
    StepQueue.push_back({this, &ShopFreeBulletTeach::Step1Teach});
}

// The game is not paused and the unseen mask lets touches through, so the lesson is a hint that
// can be ignored: it ends at a press of the shop button or after kSeconds.
void ShopFreeBulletTeach::Step1Teach() {
    Mask().OpenMask();
    Mask().CloseMaskRaycastTarget();
    Mask().SetAlpha(0);
    UIBtnBase& shop = Must(Must(TheGameUI().menu, "top bar").shopBtn, "shop button");
    shop.AddListener({this, &ShopFreeBulletTeach::OnClickShop});
    ShowChild(0, true);
    if (const Handle<SceneObject> group = shop.GetObject().Parent()) {
        // The frame takes the size of the group around the shop button and is centred on it, while
        // the hand points at the button itself. Without a parent the frame keeps the size and
        // place it has.
        UiRect::Of(Child(0)).SetSizeDelta(UiRect::Of(*group).SizeDelta());
        PointAt(Child(0), *group);
    }
    PointAt(Hand(0), shop.GetObject());
    _handle = AsyncMgr::WaitSomeSecond(kSeconds, {this, &ShopFreeBulletTeach::FinishTeach});
}

void ShopFreeBulletTeach::OnClickShop() {
    // The shop's own click has opened it by now.
    EventTool::Send(EventKey::SwitchToggle, kFreeShopTab);
    NextStep();
}

// Undoes Step1Teach whether the button was pressed or the time ran out. The menu and the button
// are tested rather than required, so the mask is restored even if they are gone.
void ShopFreeBulletTeach::FinishTeach() {
    Scheduler::Stop(std::exchange(_handle, 0));
    if (GameUIMenu* menu = TheGameUI().menu.Get()) {
        if (UIBtnBase* shop = menu->shopBtn.Get()) shop->RemoveListener({this, &ShopFreeBulletTeach::OnClickShop});
    }
    Mask().OpenMaskRaycastTarget();
    GameUITeach::FinishTeach();
}

}  // namespace nf
