#include "app/DesktopFingers.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "framework/Core.h"
#include "framework/EventTool.h"
#include "framework/TimeTools.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "ingame_ui/GameUI.h"
#include "ingame_ui/GameUIBoat.h"
#include "ingame_ui/GameUIControls.h"
#include "ingame_ui/GameUIMenu.h"
#include "ingame_ui/GameUIObjective.h"
#include "ingame_ui/GameUIPrompts.h"
#include "ingame_ui/GameUIWeaponWheel.h"
#include "ingame_ui/UISwipeArea.h"
#include "ingame_ui/tutorials/TeachBase.h"
#include "ingame_ui/tutorials/TeachCore.h"
#include "ingame_ui/tutorials/TeachMaskUI.h"
#include "ingame_ui/tutorials/TeachName.h"
#include "level/LevelIds.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "player/actions/PlayerActionBase.h"
#include "server/rules/Account.h"
#include "services/ArmorCore.h"
#include "services/Ids.h"
#include "support/GameTest.h"

namespace nf {
namespace {

struct Presses : Object {
    explicit Presses(UISwipeArea& area) {
        area.OnTouchDown.Add({this, [this] { ++downs; }});
        area.OnTouchUp.Add({this, [this] { ++ups; }});
        area.OnSwipeEvent.Add({this, [this](Vector2 delta) { swiped += delta; }});
    }

    int downs = 0, ups = 0;
    Vector2 swiped;
};

class DesktopFingersTest : public GameTest {
protected:
    /// A player past the lessons of the controls, so that every control is there and nothing holds the game.
    DesktopFingersTest() {
        Engine::Get<DesktopFingers>();
        server.Arrange(kAccount, [](server::Account& account) {
            for (const int id : {1, 3, 4, 5, 6, 8, 9, 11, 14, 20, 21}) account.FinishTutorial(id);
        });
        LogIn();
        EnterGame(true);
        Step(2);
    }

    static DesktopFingers& Fingers() { return Engine::Get<DesktopFingers>(); }
    static GameUIControls& Controls() { return *GameUI::Get()->controls; }

    void Press(Key key, bool down) {
        InputFeed::SetKey(key, down);
        Step(3);
    }
};

TEST_F(DesktopFingersTest, KeysAndTheMouseWalkLookAndFireAtOnce) {
    ASSERT_TRUE(Fingers().IsCaptured());
    Controls().attackBtn->GetObject().SetActive(true);
    const auto fire = New<Presses>(*Controls().attackBtn);
    const auto look = New<Presses>(*Controls().rotateArea);

    Press(Key::W, true);
    EXPECT_GT(PlayerCore::Ins().MoveDir().y, 0.9f);
    Press(Key::D, true);
    EXPECT_GT(PlayerCore::Ins().MoveDir().x, 0.5f);

    InputFeed::SetMouseButton(Key::MouseLeft, true, {});
    Step(2);
    EXPECT_EQ(fire->downs, 1);
    for (int frame = 0; frame < 6; ++frame) {
        InputFeed::MoveMouse({}, {12, 0});
        Step();
    }
    EXPECT_GT(look->swiped.x, 0);
    EXPECT_GT(PlayerCore::Ins().MoveDir().y, 0.5f);
    EXPECT_EQ(fire->ups, 0);

    InputFeed::SetMouseButton(Key::MouseLeft, false, {});
    Press(Key::W, false);
    Press(Key::D, false);
    EXPECT_EQ(fire->ups, 1);
    EXPECT_EQ(PlayerCore::Ins().MoveDir(), Vector2());
}

TEST_F(DesktopFingersTest, AQuickTurnKeepsAllOfTheMouseMotionAcrossTheLookFingersNewPresses) {
    // Each frame carries the finger further than its leash, so it is put down again every other frame.
    constexpr int kFrames = 6;
    for (const Vector2& perFrame : {Vector2(300, 0), Vector2(-300, 0), Vector2(0, 260), Vector2(-200, -200)}) {
        const auto look = New<Presses>(*Controls().rotateArea);
        for (int frame = 0; frame < kFrames; ++frame) {
            InputFeed::MoveMouse({}, perFrame);
            Step();
        }
        Step(2);
        EXPECT_GT(look->downs, 2);
        const Vector2 expected = perFrame * static_cast<float>(kFrames) * Controls().rotateArea->Sensitive();
        EXPECT_NEAR(look->swiped.x, expected.x, 0.01f) << perFrame.x << "," << perFrame.y;
        EXPECT_NEAR(look->swiped.y, expected.y, 0.01f) << perFrame.x << "," << perFrame.y;
    }
}

TEST_F(DesktopFingersTest, TheViewStopsTurningWithinAFrameOfTheMouseStopping) {
    const auto view = [] { return Camera::Main()->GetTransform().Forward(); };
    // Slow and quick, across the look finger's new presses, and up and down too.
    for (const Vector2& perFrame :
         {Vector2(6, 0), Vector2(-40, 0), Vector2(300, 0), Vector2(0, 30), Vector2(-25, -25)}) {
        Step(10);
        const Vector3 before = view();
        for (int frame = 0; frame < 8; ++frame) {
            InputFeed::MoveMouse({}, perFrame);
            Step();
        }
        // The frame after the last motion may still carry it.
        Step();
        const Vector3 stopped = view();
        EXPECT_LT(glm::dot(before, stopped), 0.9999f) << perFrame.x << "," << perFrame.y << ": no turn at all";
        for (int frame = 1; frame <= 20; ++frame) {
            Step();
            ASSERT_GT(glm::dot(stopped, view()), 0.999999f)
                << perFrame.x << "," << perFrame.y << ": still turning " << frame << " frames after the mouse stopped";
        }
    }
}

TEST_F(DesktopFingersTest, APressAndReleaseBetweenTwoFramesIsATapOfItsControl) {
    Controls().attackBtn->GetObject().SetActive(true);
    Controls().meleeBtn->GetObject().SetActive(true);
    for (const auto& [key, control] :
         {std::pair{Key::MouseLeft, Controls().attackBtn}, {Key::V, Controls().meleeBtn}}) {
        const auto presses = New<Presses>(*control);
        InputFeed::SetKey(key, true);
        InputFeed::SetKey(key, false);
        Step(3);
        EXPECT_EQ(presses->downs, 1) << static_cast<int>(key);
        EXPECT_EQ(presses->ups, 1) << static_cast<int>(key);
    }
}

TEST_F(DesktopFingersTest, ThePointerGoesFreeForTabAndForWhateverWantsTapping) {
    Controls().attackBtn->GetObject().SetActive(true);
    Controls().wheelBtn->GetObject().SetActive(true);
    const auto fire = New<Presses>(*Controls().attackBtn);
    InputFeed::SetMouseButton(Key::MouseLeft, true, {});
    Step(2);

    // The wheel holds the game: the held trigger lets go, and the mouse is a pointer again.
    GameUI::Get()->weaponWheel->Show();
    Step(2);
    EXPECT_FALSE(Fingers().IsCaptured());
    EXPECT_EQ(fire->ups, 1);
    InputFeed::SetMouseButton(Key::MouseLeft, false, {});
    // The wheel's own key puts it away, and does not bring it straight back.
    Press(Key::Q, true);
    Press(Key::Q, false);
    EXPECT_FALSE(GameUI::Get()->weaponWheel->IsShown());
    Step(2);
    EXPECT_TRUE(Fingers().IsCaptured());

    Press(Key::Tab, true);
    Press(Key::Tab, false);
    EXPECT_FALSE(Fingers().IsCaptured());
    Press(Key::W, true);
    EXPECT_EQ(PlayerCore::Ins().MoveDir(), Vector2()) << "keys count only while the game has the pointer";
    Press(Key::W, false);
    Press(Key::Tab, true);
    Press(Key::Tab, false);
    EXPECT_TRUE(Fingers().IsCaptured());
}

TEST_F(DesktopFingersTest, AWindowOpenedWithThePointerThatTabFreedGivesItBackAsItCloses) {
    Press(Key::Tab, true);
    Press(Key::Tab, false);
    ASSERT_FALSE(Fingers().IsCaptured());
    // Freed to tap a button at the top, which opens a window over the display.
    UICore::Ins().Open("SettingUI");
    Settle();
    EXPECT_FALSE(Fingers().IsCaptured());
    UICore::Ins().Back();
    Settle();
    Step(3);
    EXPECT_TRUE(Fingers().IsCaptured()) << "nothing is left to click once the window has gone";
    Press(Key::W, true);
    EXPECT_GT(PlayerCore::Ins().MoveDir().y, 0.9f);
    Press(Key::W, false);
}

TEST_F(DesktopFingersTest, InTheBoatTheKeysWorkTheThrottleAndTheSteering) {
    EventTool::Send(EventKey::OnEnterBoat);
    Step(2);
    const GameUIBoatControl& throttle = *GameUI::Get()->boatControl;
    for (const auto& [key, value] : {std::pair{Key::W, 1.0f}, {Key::W, 1.0f}, {Key::S, 0.0f}, {Key::S, -1.0f}}) {
        Press(key, true);
        Press(key, false);
        EXPECT_EQ(throttle.NormalizedValue(), value);
    }
    Press(Key::D, true);
    EXPECT_GT(GameUI::Get()->boatSliderControl->NormalizedValue(), 0.9f);
    Press(Key::D, false);
    Advance(1);
    EXPECT_EQ(GameUI::Get()->boatSliderControl->NormalizedValue(), 0) << "the steering springs back";
    EventTool::Send(EventKey::OnLeaveBoat);
}

TEST_F(DesktopFingersTest, ShiftSprintsWithoutDrawingTheZoneThatAThumbWouldPushInto) {
    const Handle<SceneObject> zone(&Controls().runArea->GetObject());
    const auto drawn = [&zone] { return zone->GetComponent<CanvasGroup>()->Alpha() > 0; };
    Press(Key::W, true);
    Press(Key::Shift, true);
    EXPECT_TRUE(PlayerCore::Ins().PlayerCtrl()->IsSprinting()) << "the finger is in the zone";
    EXPECT_FALSE(drawn()) << "no thumb is there to aim at it";
    Press(Key::Shift, false);
    Press(Key::W, false);
    EXPECT_FALSE(PlayerCore::Ins().PlayerCtrl()->IsSprinting());
    // A finger of the mouse's, once the pointer is free, pushes the stick itself and sees where to sprint.
    Press(Key::Tab, true);
    Press(Key::Tab, false);
    EXPECT_TRUE(drawn());
}

TEST_F(DesktopFingersTest, ButtonKeysTapTheirButtons) {
    Controls().reloadBtn->GetObject().SetActive(true);
    int reloads = 0;
    Controls().reloadBtn->AddListener({GameUI::Get(), [&reloads] { ++reloads; }});
    Press(Key::R, true);
    Press(Key::R, false);
    EXPECT_EQ(reloads, 1);
}

/// Past every lesson, with the pistol in hand.
class DesktopFingersArmedTest : public GameTest {
protected:
    DesktopFingersArmedTest() {
        Engine::Get<DesktopFingers>();
        server.Arrange(kAccount, [](server::Account& account) {
            for (const int id : {1,  3,  4,  5,  6,   8,   9,   11,   12,   13,   14,   15,   16,  17,
                                 18, 19, 20, 21, 100, 101, 300, 1000, 1001, 1002, 1003, 1004, 1005}) {
                account.FinishTutorial(id);
            }
            account.GiveWeapon(WeaponId::TutorialPistol);
            account.Equip(WeaponId::TutorialPistol);
        });
        LogIn();
        EnterGame(true);
        Step(2);
    }
};

TEST_F(DesktopFingersArmedTest, TheRightButtonAimsAndAgainStopsAiming) {
    const Handle<UIBtnBase> aim = GameUI::Get()->controls->aimBtn;
    Await("the aim button", [&aim] { return aim->GetObject().IsActiveInHierarchy(); }, 10);
    const Handle<PlayerInstance> player = PlayerCore::Ins().Player();
    for (const bool aiming : {true, false, true}) {
        InputFeed::SetMouseButton(Key::MouseRight, true, {});
        Step(2);
        InputFeed::SetMouseButton(Key::MouseRight, false, {});
        Await(
            aiming ? "the aim" : "the end of the aim",
            [&player, aiming] { return player->IsDoing(PlayerAction::Fire) == aiming; }, 3);
        Step(10);
        EXPECT_EQ(player->IsDoing(PlayerAction::Fire), aiming) << "it stays as the click left it";
        if (aiming) Screenshot("hud-aiming");
    }
}

/// A player who has yet to learn to look and move, as every new player is.
class DesktopFingersLessonTest : public GameTest {
protected:
    DesktopFingersLessonTest() {
        Engine::Get<DesktopFingers>();
        LogIn();
        EnterGame(true);
        Step(2);
    }
};

TEST_F(DesktopFingersLessonTest, TheFirstLessonIsFinishedWithTheMouseAndTheKeysAlone) {
    EventTool::Send(EventKey::TeachEvent, std::string("MoveRotateTeach"));
    Step(3);
    ASSERT_TRUE(TimeTools::IsPause());
    EXPECT_TRUE(Engine::Get<DesktopFingers>().IsCaptured()) << "the lesson waits for the look, not for a tap";
    // Its prompt names the mouse and the keys, not a swipe and the stick.
    const auto said = [] {
        std::string all;
        const Handle<UiRect>& prompt = TeachCore::Ins().CurTeaching()->TeachUITemplate();
        for (const Handle<Text>& text : prompt->GetObject().GetComponentsInChildren<Text>()) {
            if (text->GetObject().IsActiveInHierarchy()) all += text->GetText() + "\n";
        }
        return all;
    };
    EXPECT_EQ(said(), "Move the mouse to look around.\n");

    for (int frame = 0; frame < 10; ++frame) {
        InputFeed::MoveMouse({}, {40, 0});
        Step();
    }
    Step(3);
    EXPECT_EQ(said(), "Hold W, A, S or D to walk.\n");
    InputFeed::SetKey(Key::W, true);
    Step(5);
    Await("the lesson's end", [] { return TeachCore::Ins().IsTeachComplete(TeachName::MoveRotateTeach); }, 10);
    InputFeed::SetKey(Key::W, false);
    Step(3);
    EXPECT_FALSE(TimeTools::IsPause());
    EXPECT_FALSE(TeachCore::Ins().CurTeaching());
}

/// A player who walks and sprints, but has yet to learn to crouch and to be told about exhaustion.
class DesktopFingersClickTest : public GameTest {
protected:
    DesktopFingersClickTest() {
        Engine::Get<DesktopFingers>();
        server.Arrange(kAccount, [](server::Account& account) {
            for (const int id : {1, 3}) account.FinishTutorial(id);
        });
        LogIn();
        EnterGame(true);
        Step(2);
    }

    static DesktopFingers& Fingers() { return Engine::Get<DesktopFingers>(); }
};

TEST_F(DesktopFingersClickTest, ALessonFreesThePointerForWhatOnlyAClickDoesAndTheKeysDoTheRest) {
    ASSERT_TRUE(Fingers().IsCaptured());
    EventTool::Send(EventKey::TeachEvent, std::string("CrouchTeach"));
    Step(3);
    ASSERT_TRUE(TeachCore::Ins().CurTeaching());
    EXPECT_FALSE(Fingers().IsCaptured()) << "the explanation is closed with a click";
    touch.Tap("Card/Ok");
    Step(3);
    EXPECT_TRUE(Fingers().IsCaptured()) << "the crouch button has its key";
    InputFeed::SetKey(Key::C, true);
    Step(3);
    InputFeed::SetKey(Key::C, false);
    Settle();
    EXPECT_TRUE(TeachCore::Ins().IsTeachComplete(TeachName::CrouchTeach));
    EXPECT_FALSE(TeachCore::Ins().CurTeaching());
    EXPECT_FALSE(TimeTools::IsPause());

    // The pages of a popup lesson are turned and closed with clicks.
    EventTool::Send(EventKey::PopupTeachEvent, std::string("ExhaustedTeach"));
    Settle();
    ASSERT_TRUE(IsShown("PopupTeachUI"));
    EXPECT_FALSE(Fingers().IsCaptured());
    while (IsShown("PopupTeachUI/Next")) touch.Tap("PopupTeachUI/Next");
    touch.Tap("PopupTeachUI/Over");
    Step(3);
    EXPECT_FALSE(IsShown("PopupTeachUI"));
    EXPECT_FALSE(TimeTools::IsPause());
    EXPECT_TRUE(Fingers().IsCaptured());
}

/// A player who has only learnt to look and move, with a pistol, on the desktop: the display's lessons come one after
/// another, and each is finished with the keys and with clicks of the free pointer.
class DesktopFingersLessonsTest : public GameTest {
protected:
    explicit DesktopFingersLessonsTest(std::initializer_list<TeachName> learnt = {TeachName::MoveRotateTeach}) {
        Engine::Get<DesktopFingers>();
        // An objective beside the player, so that the hint marks it.
        WriteAsset("LevelTip/LevelTip.json",
                   R"({"allDifficults": {"1": [{"mainTarget": 900000101, "targetLangId": 0}]}})");
        // The lessons' cutscenes, cut to a second: the lessons wait for their end and nothing else of them.
        for (const char* cutscene : {"TL_Vozu_Yujiananbao", "TL_Vozu_Shishuiguan"}) {
            WriteAsset(fmt::format("Timeline/{}{}", cutscene, Template::kExtension),
                       R"({"TimelineBase": {}, "CutscenePlayer": {"signals": [[1, "OnComplete"]]}})");
        }
        server.Arrange(kAccount, [learnt](server::Account& account) {
            account.SetRevivePoint(kTestRevivePoint);
            for (const TeachName lesson : learnt) account.FinishTutorial(static_cast<int>(lesson));
            account.GiveWeapon(kPistol);
            account.Equip(kPistol);
        });
        LogIn();
        EnterGame(true);
        Core::Ins().SetGameDifficulty(1);
        Step(2);
    }

    static constexpr int kPistol = 1010201, kFineHelmet = 10102;

    static DesktopFingers& Fingers() { return Engine::Get<DesktopFingers>(); }
    static void Trigger(const char* name) { EventTool::Send(EventKey::TeachEvent, std::string(name)); }

    void Press(Key key) {
        InputFeed::SetKey(key, true);
        Step(3);
        InputFeed::SetKey(key, false);
        Step(3);
    }

    /// With the mouse, which is a finger while the pointer is free.
    void Click(const TouchTarget& target) {
        ASSERT_FALSE(Fingers().IsCaptured()) << "nothing to click with";
        const Vector2 at = Touches::PointOn(target);
        InputFeed::SetMouseButton(Key::MouseLeft, true, at);
        Step(2);
        InputFeed::SetMouseButton(Key::MouseLeft, false, at);
        Step(2);
    }

    void ExpectDone(TeachName name) {
        Settle();
        EXPECT_TRUE(TeachCore::Ins().IsTeachComplete(name)) << TeachNameText(name);
        EXPECT_FALSE(TeachCore::Ins().CurTeaching());
        EXPECT_FALSE(TimeTools::IsPause());
        EXPECT_FALSE(TeachMaskUI::Instance()->GetCurrentIsShow());
        EXPECT_TRUE(Fingers().IsCaptured());
    }
};

TEST_F(DesktopFingersLessonsTest, EachLessonOfTheDisplayIsFinishedWithTheKeysAndTheMouse) {
    Trigger("RuningTeach");
    ASSERT_TRUE(TimeTools::IsPause());
    InputFeed::SetKey(Key::W, true);
    Step(3);
    InputFeed::SetKey(Key::Shift, true);
    Step(5);
    ExpectDone(TeachName::RuningTeach);
    InputFeed::SetKey(Key::Shift, false);
    InputFeed::SetKey(Key::W, false);
    Step(3);

    Trigger("TakePillTeach");
    Settle();
    Click("TakePillTeach/Ok");
    EXPECT_TRUE(Fingers().IsCaptured()) << "the pill button has its key";
    Press(Key::H);
    ExpectDone(TeachName::TakePillTeach);

    Trigger("WeaponSelectTeach");
    Press(Key::Q);
    ASSERT_TRUE(GameUI::Get()->weaponWheel->IsShown());
    Click("WeaponSelectTeach/Ok");
    Click("GameUI/Shade");
    ExpectDone(TeachName::WeaponSelectTeach);

    Trigger("TipTeach");
    Step(2);
    Click(GameUI::Get()->objective->helpBtn);
    Advance(0.4f);
    Click("CommonADPopup/Confirm");
    ExpectDone(TeachName::TipTeach);

    Trigger("MeleeAttackTeach");
    Settle();
    Advance(1.7f);
    ASSERT_TRUE(TimeTools::IsPause());
    Press(Key::V);
    ExpectDone(TeachName::MeleeAttackTeach);

    // Aim with the right button and fire with the left; the popup that follows is closed with a click.
    Trigger("ShotTeach");
    Settle();
    Advance(2.5f);
    ASSERT_TRUE(TimeTools::IsPause());
    Press(Key::MouseRight);
    Advance(0.6f);
    Press(Key::MouseLeft);
    Settle();
    Click("PopupTeachUI/Over");
    ExpectDone(TeachName::HurtTypeTeach);
    EXPECT_TRUE(TeachCore::Ins().IsTeachComplete(TeachName::ShotTeach));
}

TEST_F(DesktopFingersLessonsTest, ALessonThatHoldsTheGameForAButtonOfTheDisplayFreesThePointerToClickIt) {
    ASSERT_TRUE(Fingers().IsCaptured());
    // New armour: its lesson holds the game and lifts the role button, which no key stands for.
    ArmorCore::Ins().GetNewArmor(kFineHelmet);
    Settle();
    ASSERT_TRUE(TeachCore::Ins().CurTeaching());
    ASSERT_EQ(TeachCore::Ins().CurTeaching()->teachName(), TeachName::EquipTeach);
    ASSERT_TRUE(TimeTools::IsPause());
    EXPECT_FALSE(Fingers().IsCaptured()) << "a click is all that the lesson waits for";
    Click(GameUI::Get()->menu->roleBtn);
    EXPECT_TRUE(IsShown("EquipTeach/Tab")) << "the role button took the click";
}

/// Past the hint's lesson, so that each hint costs an advertisement.
class DesktopFingersHintTest : public DesktopFingersLessonsTest {
protected:
    DesktopFingersHintTest() : DesktopFingersLessonsTest({TeachName::MoveRotateTeach, TeachName::TipTeach}) {}

    /// The line low on the display that says what the pointer does: "Looking", "Free" or "Clicking".
    static std::string Line() {
        for (const char* line : {"Looking", "Free", "Clicking"}) {
            if (IsShown(std::string("PointerState/") + line)) return line;
        }
        return "none";
    }
    bool Walks() {
        InputFeed::SetKey(Key::W, true);
        Step(5);
        const bool walking = PlayerCore::Ins().MoveDir().y > 0.9f;
        InputFeed::SetKey(Key::W, false);
        Step(3);
        return walking;
    }
};

TEST_F(DesktopFingersHintTest, APointerFreedToClickIsTheGamesAgainOnceWhatWasClickedHasGoneAndTheDisplaySaysSo) {
    ASSERT_TRUE(Fingers().IsCaptured());
    EXPECT_EQ(Line(), "Looking");
    Screenshot("pointer-looking");

    // Freed to tap the hint: the mouse and the keys are the pointer's, and the line says how to come back.
    Press(Key::Tab);
    EXPECT_FALSE(Fingers().IsCaptured());
    EXPECT_EQ(Line(), "Free");
    EXPECT_FALSE(Walks());
    Screenshot("pointer-free");

    Click(GameUI::Get()->objective->helpBtn);
    Advance(0.4f);
    ASSERT_TRUE(IsShown("CommonADPopup/Confirm"));
    EXPECT_EQ(Line(), "Clicking");
    Screenshot("pointer-clicking");

    // The hint is paid for by an advertisement, which holds the game while it plays, and marks the way.
    Click("CommonADPopup/Confirm");
    Await("the marked way", [] { return GameUI::Get()->objective->targetTip->IsShown(); }, 30);
    Settle();
    Step(3);
    EXPECT_TRUE(Fingers().IsCaptured()) << "nothing is left to click";
    EXPECT_EQ(Line(), "Looking");
    EXPECT_TRUE(Walks());

    // Freed again, Tab takes it back by itself too.
    Press(Key::Tab);
    EXPECT_EQ(Line(), "Free");
    Press(Key::Tab);
    EXPECT_TRUE(Fingers().IsCaptured());
    EXPECT_EQ(Line(), "Looking");
}

}  // namespace
}  // namespace nf
