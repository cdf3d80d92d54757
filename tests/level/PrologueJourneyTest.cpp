// The prologue as a new player meets it: a visitor's first login, both openings, a lesson in each room of Scene1, the
// two dead men of the lessons, and the door into the hospital. Played by touches alone, the way a thumb would: the
// view is turned by swipes on the look area and the player walks with the stick, so whatever is in the way stops the
// journey. A screenshot of each stage goes to build/screens/.
#include <cmath>

#include "enemies/EnemyBase.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Joystick.h"
#include "framework/Core.h"
#include "framework/SceneCore.h"
#include "framework/TimeTools.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "ingame_ui/GameUI.h"
#include "ingame_ui/GameUIControls.h"
#include "ingame_ui/GameUIObjective.h"
#include "ingame_ui/GameUIPrompts.h"
#include "ingame_ui/UISwipeArea.h"
#include "ingame_ui/tutorials/TeachCore.h"
#include "ingame_ui/tutorials/TeachMaskUI.h"
#include "ingame_ui/tutorials/TeachName.h"
#include "level/LevelCore.h"
#include "level/LevelTip.h"
#include "level/TheLevel.h"
#include "level/points/LevelEnemy.h"
#include "level/points/LevelPointKinds.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "support/GameTest.h"
#include "support/Screenshot.h"

namespace nf {
namespace {

constexpr int kBayRevivePoint = 10011004, kPassageRevivePoint = 10011005, kJunctionRevivePoint = 10011006;
constexpr int kHospitalDoor = 10011020, kHospitalArrival = 10011100;
constexpr int kStoker = 11013075, kWasher = 11013076;

float Flat(Vector3 offset) {
    return std::hypot(offset.x, offset.z);
}

/// An angle in degrees, brought into -180..180.
float Wrapped(float degrees) {
    return std::remainder(degrees, 360.0f);
}

class PrologueJourneyTest : public GameTest {
protected:
    static GameUIControls& Controls() { return *GameUI::Get()->controls; }
    static Vector3 Where() { return PlayerCore::Ins().GetPlayerPos(); }
    static float Yaw() { return PlayerCore::Ins().Player()->GetTransform().Euler().y; }
    static bool Teaching(TeachName name) { return TeachCore::Ins().IsTeachRunning(name); }
    static bool AnyLesson() { return static_cast<bool>(TeachCore::Ins().CurTeaching()); }

    static EnemyBase& Enemy(int pointId) {
        const Handle<LevelPointEnemy> point = LevelCore::Ins().GetEnemy(pointId);
        if (!point || !point->EnemyIns()) throw std::runtime_error(fmt::format("enemy {} is not there", pointId));
        return static_cast<EnemyBase&>(*point->EnemyIns());
    }
    static bool IsDead(int pointId) {
        const Handle<LevelPointEnemy> point = LevelCore::Ins().GetEnemy(pointId);
        const LevelEnemy* enemy = point ? point->EnemyIns().Get() : nullptr;
        return !enemy || static_cast<const EnemyBase*>(enemy)->IsDead();
    }

    /// Swipes on the look area until the view faces the place, to within a few degrees. The swipe's scale is learnt
    /// from what each swipe turned.
    void Face(Vector3 place) {
        for (int swipe = 0; swipe < 16; ++swipe) {
            const Vector3 to = place - Where();
            const float error = Wrapped(glm::degrees(std::atan2(to.x, to.z)) - Yaw());
            if (std::abs(error) < 4) return;
            const float pixels = std::clamp(error * pixelsPerDegree, -400.0f, 400.0f);
            const float before = Yaw();
            touch.Drag(Controls().rotateArea, {pixels, 0});
            Step(2);
            const float turned = Wrapped(Yaw() - before);
            if (std::abs(turned) > 0.5f) pixelsPerDegree = std::clamp(pixels / turned, -40.0f, 40.0f);
        }
        throw std::runtime_error("the view would not turn to its goal");
    }

    /// Walks there with the stick, turning on the way. Stops early, and says so, when a lesson begins.
    bool WalkTo(Vector3 place, float within = 0.45f) {
        for (int leg = 0; leg < 120; ++leg) {
            if (AnyLesson()) return false;
            if (Flat(place - Where()) < within) return true;
            Face(place);
            const Vector3 from = Where();
            const int finger = touch.Press(Controls().JoystickRepositionable);
            touch.MoveBy(finger, {0, 70});
            (void)StepUntil([&] { return AnyLesson() || Flat(place - Where()) < within; }, 0.5f);
            touch.Release(finger);
            Step(2);
            if (!AnyLesson() && Flat(Where() - from) < 0.02f && Flat(place - Where()) >= within) {
                throw std::runtime_error(fmt::format("stuck at ({:.2f}, {:.2f}, {:.2f}) on the way to ({}, {}, {})",
                                                     Where().x, Where().y, Where().z, place.x, place.y, place.z));
            }
        }
        throw std::runtime_error("the walk did not end");
    }

    /// Walks through the places in turn, and expects to get through without a lesson on the way.
    void Walk(std::initializer_list<Vector3> places) {
        for (const Vector3& place : places) ASSERT_TRUE(WalkTo(place)) << "a lesson came up on the way";
    }

    /// Walks towards the place until that lesson comes up.
    void WalkInto(TeachName lesson, Vector3 place) {
        WalkTo(place, 0.2f);
        Await("the lesson", [lesson] { return Teaching(lesson); }, 20);
    }

    /// The lesson is recorded, and none of it is left to hold the game, the input or the screen.
    void ExpectLearnt(TeachName lesson) {
        Settle();
        Await("the lesson's end", [] { return !AnyLesson(); });
        EXPECT_TRUE(TeachCore::Ins().IsTeachComplete(lesson)) << static_cast<int>(lesson);
        EXPECT_FALSE(TimeTools::IsPause());
        EXPECT_FALSE(UILocker::IsUILocked());
        EXPECT_FALSE(TeachMaskUI::Instance()->GetCurrentIsShow());
    }

    /// The first blow that the player takes brings up the pill lesson, in the middle of whatever is going on.
    void TakeThePillLessonIfItCame() {
        if (!Teaching(TeachName::TakePillTeach)) return;
        Settle();
        Tap("TakePillTeach/Ok");
        Tap(Controls().takePillBtn);
        ExpectLearnt(TeachName::TakePillTeach);
    }

    void Tap(const TouchTarget& target) {
        touch.Tap(target);
        Settle();
    }

    /// Presses and lifts a control that acts on touch-down.
    void Press(const TouchTarget& target) {
        const int finger = touch.Press(target);
        Step(2);
        touch.Release(finger);
    }

    float pixelsPerDegree = 4;
};

TEST_F(PrologueJourneyTest, ANewVisitorLearnsEachLessonOnTheWayAndReachesTheHospital) {
    // A visitor's first login, and the way into the game, by the start screen's own buttons.
    Boot();
    Tap("StartUI/Visitor");
    if (IsShown("CommonTextPopup/Confirm")) Tap("CommonTextPopup/Confirm");
    Tap("StartUI/Play");
    Await("both openings and the first lesson", [] { return Teaching(TeachName::MoveRotateTeach); }, 60);
    Settle();
    EXPECT_TRUE(SceneCore::Ins().IsCurScene("Scene1"));
    Screenshot("journey-1-forecourt");

    // Looking, then walking.
    const float look = 60 / Controls().rotateArea->Sensitive();
    touch.Drag(Controls().rotateArea, {look, 0});
    Await("the walking step", [] { return TimeTools::IsPause(); }, 5);
    const int stick = touch.Press(Controls().JoystickRepositionable);
    touch.MoveBy(stick, {0, 70});
    Advance(1.3f);
    touch.Release(stick);
    ExpectLearnt(TeachName::MoveRotateTeach);

    // Out of the forecourt by the sign, and into the alley, where sprinting is taught.
    Walk({{12, 0, -92}, {15.2f, 0, -89}});
    WalkInto(TeachName::RuningTeach, {19.5f, 0, -89});
    const int sprint = touch.Press(Controls().JoystickRepositionable);
    touch.MoveTo(sprint, Controls().runArea->ScreenRect().Center());
    Step(3);
    touch.Release(sprint);
    ExpectLearnt(TeachName::RuningTeach);
    Screenshot("journey-2-alley");

    // Down the alley to the bay, past its lantern, to the jammed shutter.
    Walk({{30, 0, -89}, {43, 0, -89}, {46.6f, 0, -89}});
    Settle();
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kBayRevivePoint);
    WalkInto(TeachName::CrouchTeach, {49.5f, 0, -87.2f});
    Tap("CrouchTeach/Ok");
    Tap(Controls().crouchBtn);
    ExpectLearnt(TeachName::CrouchTeach);
    EXPECT_TRUE(PlayerCore::Ins().Player()->CharacterCtrl()->IsCrouching());
    Screenshot("journey-3-bay");

    // Under the shutter into the boiler room: the pipe, and the dead man who heard it.
    WalkInto(TeachName::MeleeAttackTeach, {49.5f, 0, -83.2f});
    Settle();
    Advance(1.2f);
    Screenshot("journey-4-pipe");
    Advance(2);
    Screenshot("journey-4-heard");
    Await("the melee prompt",
          [] { return Controls().meleeBtn->GetObject().Parent().Get() == &TeachMaskUI::Instance()->GetObject(); });
    Advance(0.3f);
    Screenshot("journey-4-melee-prompt");
    Press(Controls().meleeBtn);
    ExpectLearnt(TeachName::MeleeAttackTeach);
    for (int blow = 0; blow < 40 && !IsDead(kStoker); ++blow) {
        TakeThePillLessonIfItCame();
        Face(Enemy(kStoker).GetTransform().Position());
        Press(Controls().meleeBtn);
        Advance(0.5f);
    }
    ASSERT_TRUE(IsDead(kStoker)) << "the pipe did not put him down";
    TakeThePillLessonIfItCame();
    EXPECT_GT(PlayerCore::Ins().PlayerAttr().Hp, 0);
    Screenshot("journey-4-melee");

    // Standing again, through the boarded door to the passage, and to the laundry's door.
    Tap(Controls().crouchBtn);
    EXPECT_FALSE(PlayerCore::Ins().Player()->CharacterCtrl()->IsCrouching());
    Walk({{47, 0, -78.4f}, {47, 0, -74}});
    Settle();
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kPassageRevivePoint);
    Walk({{47, 0, -68.4f}, {45.6f, 0, -67.7f}});
    WalkInto(TeachName::AssMonsterTeach, {43.8f, 0, -67.7f});
    Advance(2.5f);
    Screenshot("journey-5-creep");

    // The cutscene leaves the player behind the one in the corner, and the lesson waits for its button.
    Await("the assassination prompt", [] { return IsShown("AssMonsterTeach/Ok"); }, 30);
    Screenshot("journey-5-sneak");
    Tap("AssMonsterTeach/Ok");
    const Handle<GameUIAssBtn> strike = GameUI::Get()->prompts->GetFirstShowAssBtn();
    ASSERT_TRUE(strike);
    EXPECT_EQ(&strike->Target().Get()->GetObject(), &Enemy(kWasher).GetObject());
    Tap(strike->assBtn);
    // The strike plays the kill as a cutscene, which holds the game until it ends.
    Await("the end of the one in the corner", [] { return IsDead(kWasher); }, 20);
    Await("the cutscene's end", [] { return !TimeTools::IsPause() && !UILocker::IsUILocked(); }, 20);
    ExpectLearnt(TeachName::AssMonsterTeach);
    Screenshot("journey-5-laundry");

    // To the junction, where the hint marks the one door of three that leads on.
    Walk({{42, 0, -71}, {38, 0, -68.6f}, {34.4f, 0, -67.7f}, {31.4f, 0, -67.7f}});
    Settle();
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kJunctionRevivePoint);
    WalkInto(TeachName::TipTeach, {29.6f, 0, -67.7f});
    const Handle<UIBtnBase> hint = GameUI::Get()->objective->helpBtn;
    Tap(hint);
    Tap("CommonADPopup/Confirm");
    ExpectLearnt(TeachName::TipTeach);
    ASSERT_TRUE(GameUI::Get()->objective->targetTip->IsShown());
    Screenshot("journey-6-hint");

    // Up the flight, and through the door into the hospital.
    Walk({{29.6f, 0, -65.3f}, {24.6f, 1.2f, -65.3f}, {21, 1.2f, -65.3f}, {18.6f, 1.2f, -65.3f}});
    EXPECT_NEAR(Where().y, 1.2f, 0.05f);
    Face(LevelCore::Ins().GetPoint(kHospitalDoor)->GetTransform().Position() + Vector3(0, 1.2f, 0));
    const auto shownDoor = [] {
        for (const Handle<GameUIInteractBtn>& button : GameUI::Get()->prompts->InteractBtnsCache()) {
            if (button && button->GetObject().IsActiveInHierarchy() && button->selfBtn &&
                button->selfBtn->GetObject().IsActiveInHierarchy()) {
                return button->selfBtn;
            }
        }
        return Handle<UIBtnBase>();
    };
    Await("the door's button", [&] { return static_cast<bool>(shownDoor()); }, 5);
    Screenshot("journey-7-door");
    Tap(shownDoor());
    Await("the hospital", [] { return SceneCore::Ins().IsCurScene("Scene2") && !LoadingUI::IsOpen(); }, 30);
    Settle();
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kHospitalArrival);
    EXPECT_LT(Flat(Where() - LevelCore::Ins().GetPoint(kHospitalArrival)->GetTransform().Position()), 0.05f);
    EXPECT_FALSE(TimeTools::IsPause());
    EXPECT_FALSE(UILocker::IsUILocked());
    const LevelTipUnit* objective = LevelCore::Ins().GetCurTip();
    EXPECT_TRUE(!objective || objective->mainTarget != kHospitalDoor) << "the prologue's objective is met";
    Screenshot("journey-8-hospital");

    // Quit, and come back as the same visitor: the journey goes on from the hospital, with the lessons behind.
    Relaunch();
    Tap("StartUI/Visitor");
    if (IsShown("CommonTextPopup/Confirm")) Tap("CommonTextPopup/Confirm");
    Tap("StartUI/Play");
    Await("the hospital again", [] { return SceneCore::Ins().IsCurScene("Scene2") && !LoadingUI::IsOpen(); }, 30);
    Settle();
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kHospitalArrival);
    for (const TeachName lesson : {TeachName::MoveRotateTeach, TeachName::RuningTeach, TeachName::CrouchTeach,
                                   TeachName::MeleeAttackTeach, TeachName::AssMonsterTeach, TeachName::TipTeach}) {
        EXPECT_TRUE(TeachCore::Ins().IsTeachComplete(lesson)) << static_cast<int>(lesson);
    }
    EXPECT_FALSE(AnyLesson());
}

}  // namespace
}  // namespace nf
