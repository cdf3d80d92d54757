#include "ingame_ui/tutorials/GameUITeaches.h"

#include "engine/core/Types.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "framework/EventTool.h"
#include "framework/TimeTools.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "ingame_ui/GameUI.h"
#include "ingame_ui/GameUIControls.h"
#include "ingame_ui/GameUIMenu.h"
#include "ingame_ui/GameUIObjective.h"
#include "ingame_ui/UISwipeArea.h"
#include "ingame_ui/tutorials/TeachCore.h"
#include "ingame_ui/tutorials/TeachMaskUI.h"
#include "screens/rewards/CommonADPopup.h"
#include "services/BagCore.h"
#include "support/GameTest.h"

namespace nf {
namespace {

/// Only the controls that the lessons point at, where a phone's display has them.
constexpr const char* kDisplay = R"({
  "extends": "UI/Theme/Window", "UIWindowView": null,
  "GameUI": {"PauseGame": false, "controls": "Controls", "menu": "TopBtns", "objective": "Objective", "TopBtns": "TopBtns",
             "CtrlBtns": "Buttons"},
  "children": [
    {"name": "Controls", "UiRect": {},
     "GameUIControls": {"JoystickRepositionable": "Stick", "joysticCG": "Stick", "runArea": "RunArea", "rotateArea": "Look",
                        "crouchBtn": "Crouch", "takePillBtn": "Pill", "aimBtn": "Aim", "attackBtn": "Attack", "meleeBtn": "Melee"},
     "children": [
      {"name": "Look", "UiRect": {"anchors": [0.5, 0, 1, 1]}, "UISwipeArea": {}},
      {"name": "Stick", "extends": "UI/Theme/Joystick", "CanvasGroup": {}},
      {"name": "RunArea", "active": false, "UiRect": {"at": "BottomLeft", "pos": [220, 700], "size": [280, 200]}},
      {"name": "Buttons", "UiRect": {}, "children": [
        {"name": "Crouch", "extends": "UI/Theme/IconButton", "UiRect": {"at": "BottomRight", "pos": [-420, 120]}},
        {"name": "Pill", "extends": "UI/Theme/IconButton", "UiRect": {"at": "BottomRight", "pos": [-420, 300]}},
        {"name": "Aim", "extends": "UI/Theme/IconButton", "UiRect": {"at": "BottomRight", "pos": [-240, 300]}},
        {"name": "Attack", "UiRect": {"at": "BottomRight", "pos": [-240, 120], "size": 140}, "UISwipeArea": {}},
        {"name": "Melee", "UiRect": {"at": "BottomRight", "pos": [-600, 120], "size": 120}, "UISwipeArea": {}}]}]},
    {"name": "Objective", "UiRect": {}, "GameUIObjective": {"helpBtn": "Help"}, "children": [
      {"name": "Help", "extends": "UI/Theme/IconButton", "UiRect": {"at": "TopLeft", "pos": [300, -200]}}]},
    {"name": "TopBtns", "UiRect": {"at": "TopRight", "pos": [-60, -60], "size": [400, 120]}, "GameUIMenu": {"shopBtn": "Shop"},
     "children": [{"name": "Shop", "extends": "UI/Theme/IconButton", "UiRect": {"at": "Right"}}]}]
})";

class GameUITeachTest : public GameTest {
protected:
    GameUITeachTest() {
        Types::Register<GameUI, GameUIControls, GameUIMenu, GameUIObjective, UISwipeArea>();
        WriteAsset("UI/GameUI/GameUI.object.json", kDisplay);
        LogIn();
        UICore::Ins().Open(GameUI::kName);
        display = UICore::Ins().GetView<GameUI>(GameUI::kName);
    }

    static void Trigger(const char* name) { EventTool::Send(EventKey::TeachEvent, std::string(name)); }
    GameUIControls& Controls() const { return *display->controls; }
    static TeachMaskUI& Mask() { return *TeachMaskUI::Instance(); }

    /// Recorded, and nothing of it is left to hold the game, the input or the screen.
    void ExpectDone(TeachName name) {
        Settle();
        EXPECT_TRUE(TeachCore::Ins().IsTeachComplete(name));
        EXPECT_FALSE(TeachCore::Ins().CurTeaching());
        EXPECT_FALSE(TimeTools::IsPause());
        EXPECT_FALSE(UILocker::IsUILocked());
        EXPECT_FALSE(Mask().GetCurrentIsShow());
        EXPECT_EQ(Mask().GetObject().ChildCount(), 0);
    }

    Handle<GameUI> display;
};

TEST_F(GameUITeachTest, LookingAndMovingArePlayedByTouchesAndAFingerHeldThroughDoesNotStick) {
    const Handle<Joystick> stick = Controls().JoystickRepositionable;
    const Handle<UISwipeArea> look = Controls().rotateArea;
    const int early = touch.Press(stick);

    Trigger("MoveRotateTeach");
    Screenshot("tutorial-look");
    EXPECT_TRUE(TimeTools::IsPause());
    EXPECT_TRUE(Mask().IsOpen());
    EXPECT_TRUE(display->IsOnlyWalk());
    touch.Release(early);
    EXPECT_FALSE(stick->IsHeld());

    // Back and forth comes to nothing; the look step needs a swipe of some length.
    touch.Drag(look, {20, 0});
    EXPECT_FALSE(TimeTools::IsPause()) << "the first swipe lets the game run";
    touch.Drag(look, {-20, 0});
    EXPECT_EQ(look->GetObject().Parent().Get(), &Mask().GetObject());
    touch.Drag(look, {0, 40});
    EXPECT_EQ(look->GetObject().Parent().Get(), &Controls().GetObject());

    EXPECT_TRUE(TimeTools::IsPause());
    EXPECT_EQ(stick->GetObject().Parent().Get(), &Mask().GetObject());
    const int finger = touch.Press(stick);
    EXPECT_FALSE(TimeTools::IsPause());
    EXPECT_FALSE(Mask().IsOpen()) << "the player may walk";
    touch.MoveBy(finger, {0, 90});
    Advance(1.3f);
    ExpectDone(TeachName::MoveRotateTeach);
    EXPECT_EQ(stick->GetObject().Parent().Get(), &Controls().GetObject());
    EXPECT_TRUE(display->TopBtns->IsActiveSelf());
    touch.Release(finger);
    EXPECT_FALSE(stick->IsHeld());
}

TEST_F(GameUITeachTest, CrouchingExplainsFirstAndThenLiftsTheButton) {
    Trigger("CrouchTeach");
    EXPECT_TRUE(IsShown("CrouchTeach/Text"));
    EXPECT_FALSE(IsShown("CrouchTeach/Button"));
    Screenshot("tutorial-crouch-text");
    touch.Tap("CrouchTeach/Ok");

    const Handle<UIBtnBase> crouch = Controls().crouchBtn;
    EXPECT_FALSE(TimeTools::IsPause()) << "the game is held only while the text is up";
    Screenshot("tutorial-crouch-button");
    touch.Tap(crouch);
    ExpectDone(TeachName::CrouchTeach);
    EXPECT_FALSE(crouch->GetObject().GetComponent<SortOverride>());
}

TEST_F(GameUITeachTest, ARefusedSaveEndsTheLessonUnrecordedForItsNextTrigger) {
    Trigger("CrouchTeach");
    touch.Tap("CrouchTeach/Ok");
    server.RefuseNext(Cmd::BeginnerTask.id, ErrCode::ParamException);
    touch.Tap(Controls().crouchBtn);
    Settle();
    EXPECT_FALSE(TeachCore::Ins().IsTeachComplete(TeachName::CrouchTeach));
    EXPECT_FALSE(TeachCore::Ins().CurTeaching());
    EXPECT_FALSE(TimeTools::IsPause());
    EXPECT_FALSE(Mask().GetCurrentIsShow());

    Trigger("CrouchTeach");
    touch.Tap("CrouchTeach/Ok");
    touch.Tap(Controls().crouchBtn);
    ExpectDone(TeachName::CrouchTeach);
}

TEST_F(GameUITeachTest, ThePillLessonGivesAPillAndGoesOnOnlyAfterTheReply) {
    Trigger("TakePillTeach");
    EXPECT_EQ(BagCore::Ins().GetItemNum(TakePillTeach::kPill), 1);
    EXPECT_FALSE(IsShown("TakePillTeach/Text"));
    Settle();
    EXPECT_EQ(server.Count(Cmd::AddProp.id), 1);
    EXPECT_TRUE(TimeTools::IsPause());
    touch.Tap("TakePillTeach/Ok");
    touch.Tap(Controls().takePillBtn);
    ExpectDone(TeachName::TakePillTeach);
}

TEST_F(GameUITeachTest, TheFireLessonEndsInRealTimeOrAtTheFirstCrouch) {
    TimeTools::Pause("menu");
    Trigger("FireCrouchTeach");
    EXPECT_TRUE(Touches::CanReach(Controls().crouchBtn)) << "the mask lets every touch through";
    Advance(5.2f);
    TimeTools::Continue("menu");
    ExpectDone(TeachName::FireCrouchTeach);
    Mask().OpenMask();
    EXPECT_FALSE(Touches::CanReach(Controls().crouchBtn)) << "the mask swallows touches again";
    Mask().CloseMask();

    LogIn("bob");
    Trigger("FireCrouchTeach");
    touch.Tap(Controls().crouchBtn);
    ExpectDone(TeachName::FireCrouchTeach);
    Advance(6);
    EXPECT_EQ(server.Count(Cmd::BeginnerTask.id), 2);
}

TEST_F(GameUITeachTest, TheHintLessonLiftsTheHintsConfirmationAndGivesItFree) {
    const Handle<UIBtnBase> help = display->objective->helpBtn;
    // What the display's own hint button does.
    help->AddListener([] { UICore::Ins().PopupOnly(UIPopup::CommonADPopup, [] {}, {"See the hint?"}); });
    Trigger("TipTeach");
    EXPECT_TRUE(display->objective->isHelpTeaching);
    touch.Tap(help);
    Advance(0.4f);
    Screenshot("tutorial-hint");
    touch.Tap("CommonADPopup/Confirm");
    ExpectDone(TeachName::TipTeach);
    EXPECT_FALSE(display->objective->isHelpTeaching);
    EXPECT_FALSE(IsShown("CommonADPopup/Confirm"));
}

TEST_F(GameUITeachTest, SprintingWaitsUntilTheThumbReachesTheSprintZone) {
    const Handle<Joystick> stick = Controls().JoystickRepositionable;
    display->OnlyWalk(true);
    Trigger("RuningTeach");
    EXPECT_FALSE(display->IsOnlyWalk());
    EXPECT_TRUE(Controls().runArea->GetObject().IsActiveSelf());

    const int finger = touch.Press(stick);
    touch.MoveBy(finger, {60, 0});
    Advance(0.5f);
    EXPECT_TRUE(TimeTools::IsPause()) << "a push beside the zone is no sprint";
    touch.MoveTo(finger, Controls().runArea->ScreenRect().Center());
    ExpectDone(TeachName::RuningTeach);
    EXPECT_EQ(stick->GetObject().Parent().Get(), &Controls().GetObject());
    touch.Release(finger);
    EXPECT_FALSE(stick->IsHeld());
}

TEST_F(GameUITeachTest, ShootingIsRecordedAtTheGrantAndEndsWithTheHurtPopup) {
    ExpectError("TL_Vozu_Yujiananbao");
    Trigger("ShotTeach");
    Settle();
    EXPECT_TRUE(TeachCore::Ins().IsTeachComplete(TeachName::ShotTeach)) << "recorded as soon as the gun is granted";
    Advance(1.5f);
    EXPECT_TRUE(TimeTools::IsPause());
    touch.Tap(Controls().aimBtn);
    Advance(0.6f);
    Screenshot("tutorial-fire");
    EXPECT_EQ(Controls().attackBtn->GetObject().Parent().Get(), &Mask().GetObject());
    touch.Tap(Controls().attackBtn);
    Settle();
    EXPECT_TRUE(IsShown("PopupTeachUI/Over"));
    touch.Tap("PopupTeachUI/Over");
    ExpectDone(TeachName::HurtTypeTeach);
    EXPECT_EQ(Controls().attackBtn->GetObject().Parent()->Name(), "Buttons");
}

TEST_F(GameUITeachTest, MeleeGrantsItsWeaponAndLiftsTheMeleeButton) {
    ExpectError("46");
    ExpectError("TL_Vozu_Shishuiguan");
    Trigger("MeleeAttackTeach");
    Settle();
    Advance(0.7f);
    EXPECT_TRUE(TimeTools::IsPause());
    touch.Tap(Controls().meleeBtn);
    ExpectDone(TeachName::MeleeAttackTeach);
    EXPECT_EQ(Controls().meleeBtn->GetObject().Parent()->Name(), "Buttons");
}

TEST_F(GameUITeachTest, TheShopLessonLetsTouchesThroughToTheShopButton) {
    const Handle<UIBtnBase> shop = display->menu->shopBtn;
    Trigger("ShopFreeBulletTeach");
    EXPECT_FALSE(TimeTools::IsPause());
    EXPECT_TRUE(Touches::CanReach(Controls().crouchBtn));
    touch.Tap(shop);
    ExpectDone(TeachName::ShopFreeBulletTeach);
}

TEST_F(GameUITeachTest, AWaitingStepThatCannotFindItsControlLeavesNothingBehind) {
    Controls().aimBtn = {};
    ExpectError("TL_Vozu_Yujiananbao");
    ExpectError("aim button");
    Trigger("ShotTeach");
    Settle();
    Advance(1.5f);
    EXPECT_FALSE(TeachCore::Ins().CurTeaching());
    EXPECT_FALSE(TimeTools::IsPause());
    EXPECT_FALSE(Mask().GetCurrentIsShow());
    EXPECT_EQ(Mask().GetObject().ChildCount(), 0);
}

}  // namespace
}  // namespace nf
