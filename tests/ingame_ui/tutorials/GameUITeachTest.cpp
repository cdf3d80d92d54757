#include "ingame_ui/tutorials/GameUITeaches.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "enemies/EnemyBase.h"

#include "app/DesktopFingers.h"
#include "engine/host/Screen.h"
#include "engine/input/Input.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiRect.h"
#include "framework/Core.h"
#include "framework/EventTool.h"
#include "framework/Lang.h"
#include "framework/TimeTools.h"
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
#include "level/LevelIds.h"
#include "level/cutscenes/TimelineBase.h"
#include "level/points/LevelPointKinds.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "player/weapons/MeleeBase.h"
#include "server/rules/Account.h"
#include "services/BagCore.h"
#include "services/WeaponCore.h"
#include "services/WeaponData.h"
#include "support/GameTest.h"

namespace nf {
namespace {

// Lessons that a player has had before the one under test, in the order in which the story gives them.
constexpr int kLooked = static_cast<int>(TeachName::MoveRotateTeach);
constexpr int kSprinted = static_cast<int>(TeachName::RuningTeach);
constexpr int kCrouched = static_cast<int>(TeachName::CrouchTeach);
constexpr int kPistol = 1010201;
/// The title of the popup that offers a hint for an advertisement.
constexpr int kAdTitle = 279001;

/// A cutscene of the story's, cut to one second: the lessons wait for its end and nothing else of it.
constexpr std::string_view kShortCutscene =
    R"({"TimelineBase": {}, "CutscenePlayer": {"signals": [[1, "OnComplete"]]}})";

/// The lessons on the real display, in the test level, played by touches as a player meets them.
class GameUITeachTest : public GameTest {
protected:
    /// Logs in as a player who starts in the test level and has had those lessons, and enters.
    void Enter(std::vector<int> had) {
        server.Arrange(kAccount, [had](server::Account& account) {
            account.SetRevivePoint(kTestRevivePoint);
            for (const int id : had) account.FinishTutorial(id);
        });
        LogIn();
        EnterGame(true);
        display = GameUI::Get();
        ASSERT_TRUE(display);
    }

    void WriteCutscene(const std::string& name) const {
        WriteAsset("Timeline/" + name + std::string(Template::kExtension), kShortCutscene);
    }

    static void Trigger(const char* name) { EventTool::Send(EventKey::TeachEvent, std::string(name)); }
    GameUIControls& Controls() const { return *display->controls; }
    static TeachMaskUI& Mask() { return *TeachMaskUI::Instance(); }
    /// The pixels of a swipe that the look area reports as that much.
    float Pixels(float reported) const { return reported / Controls().rotateArea->Sensitive(); }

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
    Enter({});
    EXPECT_TRUE(display->IsOnlyWalk()) << "a new player walks only, until the sprint lesson";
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
    touch.Drag(look, {Pixels(20), 0});
    EXPECT_FALSE(TimeTools::IsPause()) << "the first swipe lets the game run";
    touch.Drag(look, {-Pixels(20), 0});
    EXPECT_EQ(look->GetObject().Parent().Get(), &Mask().GetObject());
    touch.Drag(look, {0, Pixels(40)});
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
    EXPECT_TRUE(display->IsOnlyWalk()) << "sprinting is still to be learnt";
    touch.Release(finger);
    EXPECT_FALSE(stick->IsHeld());
}

// The walk-only layout hides the menu until sprinting is learnt; but the first lesson gives it, and the display lays
// itself out again whenever it comes back, so going by the layout alone the first visit to the settings would lose it.
TEST_F(GameUITeachTest, TheMenuThatTheFirstLessonGaveOutlivesAVisitToTheSettings) {
    Enter({kLooked});
    ASSERT_TRUE(display->TopBtns->IsActiveSelf());
    touch.Tap("GameUI/Bar/MoreBtn");
    Settle();
    touch.Tap("GameUI/MorePanel/Settings");
    Settle();
    ASSERT_TRUE(UICore::Ins().IsUIOpened("SettingUI"));
    UICore::Ins().Back();
    Settle();
    ASSERT_TRUE(display->GetObject().IsActiveInHierarchy());
    EXPECT_TRUE(display->TopBtns->IsActiveSelf());
    EXPECT_TRUE(display->IsOnlyWalk()) << "the rest waits for the sprint lesson";
    EXPECT_FALSE(IsShown("GameUI/Func"));
}

TEST_F(GameUITeachTest, SprintingWaitsUntilTheThumbReachesTheSprintZone) {
    Enter({kLooked});
    const Handle<Joystick> stick = Controls().JoystickRepositionable;
    EXPECT_TRUE(display->IsOnlyWalk());
    EXPECT_TRUE(display->TopBtns->IsActiveSelf()) << "the menu that the first lesson gave stays after a new login";
    Trigger("RuningTeach");
    EXPECT_FALSE(display->IsOnlyWalk());
    EXPECT_TRUE(Controls().runArea->GetObject().IsActiveInHierarchy());

    const int finger = touch.Press(stick);
    touch.MoveBy(finger, {60, 0});
    Advance(0.5f);
    EXPECT_TRUE(TimeTools::IsPause()) << "a push beside the zone is no sprint";
    touch.MoveTo(finger, Controls().runArea->ScreenRect().Center());
    ExpectDone(TeachName::RuningTeach);
    EXPECT_EQ(stick->GetObject().Parent().Get(), &Controls().GetObject());
    touch.Release(finger);
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_TRUE(IsShown("GameUI/Func")) << "the display is whole once sprinting is learnt";
}

TEST_F(GameUITeachTest, CrouchingExplainsFirstAndThenLiftsTheButton) {
    Enter({kLooked, kSprinted});
    EXPECT_FALSE(IsShown(Controls().crouchBtn)) << "the crouch button waits for its lesson";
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
    EXPECT_TRUE(IsShown(crouch)) << "the button stays once it is taught";
}

TEST_F(GameUITeachTest, ARefusedSaveEndsTheLessonUnrecordedForItsNextTrigger) {
    Enter({kLooked, kSprinted});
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
    Enter({kLooked, kSprinted});
    Trigger("TakePillTeach");
    EXPECT_EQ(BagCore::Ins().GetItemNum(TakePillTeach::kPill), 1);
    EXPECT_FALSE(IsShown("TakePillTeach/Text"));
    Settle();
    EXPECT_EQ(server.Count(Cmd::AddProp.id), 1);
    EXPECT_TRUE(TimeTools::IsPause());
    touch.Tap("TakePillTeach/Ok");
    touch.Tap(Controls().takePillBtn);
    ExpectDone(TeachName::TakePillTeach);
    EXPECT_EQ(BagCore::Ins().GetItemNum(TakePillTeach::kPill), 1) << "at full health the pill is kept";
}

TEST_F(GameUITeachTest, TheFireLessonEndsInRealTimeEvenWhileTheGameIsHeld) {
    Enter({kLooked, kSprinted, kCrouched});
    TimeTools::Pause("menu");
    Trigger("FireCrouchTeach");
    EXPECT_TRUE(Touches::CanReach(Controls().crouchBtn)) << "the mask lets every touch through";
    Advance(5.2f);
    TimeTools::Continue("menu");
    ExpectDone(TeachName::FireCrouchTeach);
    Mask().OpenMask();
    EXPECT_FALSE(Touches::CanReach(Controls().crouchBtn)) << "the mask swallows touches again";
    Mask().CloseMask();
}

TEST_F(GameUITeachTest, ACrouchEndsTheFireLessonAtOnceAndStopsItsTimer) {
    Enter({kLooked, kSprinted, kCrouched});
    Trigger("FireCrouchTeach");
    touch.Tap(Controls().crouchBtn);
    ExpectDone(TeachName::FireCrouchTeach);
    const int saves = server.Count(Cmd::BeginnerTask.id);
    Advance(6);
    EXPECT_EQ(server.Count(Cmd::BeginnerTask.id), saves) << "the timer finished it a second time";
}

TEST_F(GameUITeachTest, TheHintLessonLiftsTheHintsConfirmationAndGivesItFree) {
    // An objective beside the player, in the same area, so that the hint marks it.
    WriteAsset("LevelTip/LevelTip.json", R"({"allDifficults": {"1": [{"mainTarget": 900000101, "targetLangId": 0}]}})");
    Enter({kLooked, kSprinted});
    Core::Ins().SetGameDifficulty(1);
    const Handle<UIBtnBase> help = display->objective->helpBtn;
    EXPECT_FALSE(IsShown(help)) << "the hint waits for its lesson";
    Trigger("TipTeach");
    EXPECT_TRUE(display->objective->isHelpTeaching);
    touch.Tap(help);
    Advance(0.4f);
    Screenshot("tutorial-hint");
    // The popup says what the prompt says: this hint is free, and its button plays no advertisement.
    EXPECT_EQ(TextOf("CommonADPopup/Title"), Lang::Get(TipTeach::kFreeHintTitle));
    EXPECT_FALSE(IsShown("CommonADPopup/Confirm/Ad"));
    touch.Tap("CommonADPopup/Confirm");
    ExpectDone(TeachName::TipTeach);
    EXPECT_FALSE(display->objective->isHelpTeaching);
    EXPECT_FALSE(IsShown("CommonADPopup/Confirm"));
    EXPECT_TRUE(display->objective->targetTip->IsShown()) << "the lesson's hint costs no advertisement";

    // The same popup, opened again for another offer, is an advertisement's once more.
    UICore::Ins().PopupOnlyDetail("CommonADPopup", [] {}, [] {}, {}, {}, UIArgs(std::string("again")));
    Advance(0.4f);
    EXPECT_EQ(TextOf("CommonADPopup/Title"), Lang::Get(kAdTitle));
    EXPECT_TRUE(IsShown("CommonADPopup/Confirm/Ad"));
}

TEST_F(GameUITeachTest, TheHintIsNotOfferedOnceNoObjectiveIsLeft) {
    // Every objective of the story met: none of the difficulty's list holds any more.
    WriteAsset("LevelTip/LevelTip.json", R"({"allDifficults": {"1": []}})");
    Enter({kLooked, kSprinted, static_cast<int>(TeachName::TipTeach)});
    Core::Ins().SetGameDifficulty(1);
    EventTool::Send(EventKey::OnRefreshGameUITarget);
    Step(2);
    EXPECT_FALSE(IsShown("GameUI/Help/TargetText"));
    EXPECT_FALSE(IsShown(display->objective->helpBtn)) << "a hint with nothing to mark";
}

TEST_F(GameUITeachTest, ShootingIsRecordedAtTheGrantAndEndsWithTheHurtPopup) {
    WriteCutscene("TL_Vozu_Yujiananbao");
    Enter({kLooked, kSprinted, kCrouched});
    Trigger("ShotTeach");
    Settle();
    EXPECT_TRUE(TeachCore::Ins().IsTeachComplete(TeachName::ShotTeach)) << "recorded as soon as the gun is granted";
    Advance(2.5f);
    EXPECT_TRUE(TimeTools::IsPause());
    touch.Tap(Controls().aimBtn);
    Advance(0.6f);
    Screenshot("tutorial-fire");
    EXPECT_EQ(Controls().attackBtn->GetObject().Parent().Get(), &Mask().GetObject());
    const int trigger = touch.Press(Controls().attackBtn);
    touch.Release(trigger);
    Settle();
    EXPECT_TRUE(IsShown("PopupTeachUI/Over"));
    touch.Tap("PopupTeachUI/Over");
    ExpectDone(TeachName::HurtTypeTeach);
    EXPECT_EQ(Controls().attackBtn->GetObject().Parent()->Name(), "Func");
}

TEST_F(GameUITeachTest, MeleeGrantsItsWeaponAndLiftsTheMeleeButton) {
    WriteCutscene("TL_Vozu_Shishuiguan");
    Enter({kLooked, kSprinted, kCrouched});
    Trigger("MeleeAttackTeach");
    Settle();
    Advance(1.7f);
    EXPECT_TRUE(TimeTools::IsPause());
    // The prompt asks for a blow with the pipe, which is up in the hands, not yet to come with the blow.
    PlayerInstance& player = *PlayerCore::Ins().Player();
    const Handle<MeleeBase> pipe = player.CurMeleeWeapon();
    ASSERT_TRUE(pipe);
    EXPECT_TRUE(pipe->GetObject().IsActiveInHierarchy());
    Screenshot("tutorial-melee");
    const int finger = touch.Press(Controls().meleeBtn);
    touch.Release(finger);
    ExpectDone(TeachName::MeleeAttackTeach);
    EXPECT_EQ(Controls().meleeBtn->GetObject().Parent()->Name(), "Func");
    // Once the blows are over, it is put away as ever.
    Await("the end of the blow", [&player] { return player.IsDoing(PlayerAction::None); }, 5);
    EXPECT_FALSE(pipe->GetObject().IsActiveInHierarchy());
}

TEST_F(GameUITeachTest, TheWheelLessonWaitsForTheDisplayAndStartsWhenItComesBack) {
    server.Arrange(kAccount, [](server::Account& account) {
        account.GiveWeapon(kPistol);
        account.Equip(kPistol);
    });
    Enter({kLooked, kSprinted, kCrouched});
    UICore::Ins().Open("SettingUI");
    Trigger("WeaponSelectTeach");
    EXPECT_FALSE(TeachCore::Ins().CurTeaching()) << "not over another window";
    UICore::Ins().Back();
    EXPECT_TRUE(TeachCore::Ins().IsTeachRunning(TeachName::WeaponSelectTeach));
    EXPECT_TRUE(TeachCore::Ins().WaitingTeaches().empty());

    touch.Tap(Controls().wheelBtn);
    EXPECT_TRUE(display->weaponWheel->IsShown()) << "the button's own click comes first";
    touch.Tap("WeaponSelectTeach/Ok");
    Settle();
    EXPECT_TRUE(TeachCore::Ins().IsTeachComplete(TeachName::WeaponSelectTeach));
    EXPECT_TRUE(TimeTools::IsPause()) << "the wheel still holds the game";
    touch.Tap("GameUI/Shade");
    ExpectDone(TeachName::WeaponSelectTeach);
}

TEST_F(GameUITeachTest, TheShopLessonLetsTouchesThroughAndEndsInRealTime) {
    Enter({kLooked, kSprinted, kCrouched});
    Trigger("ShopFreeBulletTeach");
    EXPECT_FALSE(TimeTools::IsPause());
    EXPECT_TRUE(Touches::CanReach(Controls().crouchBtn));
    const Rect tip = UiRect::Of(TouchTarget("ShopFreeBulletTeach/Tip").Get()).ScreenRect();
    EXPECT_GE(tip.min.y, 0) << "its line of text is on the screen";
    EXPECT_LE(tip.max.y, Screen::Size().y) << "its line of text is on the screen";
    Advance(8.2f);
    ExpectDone(TeachName::ShopFreeBulletTeach);
}

// The tip lets play go on, and the weapon wheel is a likely thing to open with an empty gun: the tip is not drawn over
// the wheel, and comes back once it has gone, while it lasts.
TEST_F(GameUITeachTest, TheShopLessonGivesWayToTheWeaponWheel) {
    server.Arrange(kAccount, [](server::Account& account) {
        account.GiveWeapon(kPistol);
        account.Equip(kPistol);
    });
    Enter({kLooked, kSprinted, kCrouched});
    Trigger("ShopFreeBulletTeach");
    ASSERT_TRUE(IsShown("ShopFreeBulletTeach/Tip"));

    touch.Tap(Controls().wheelBtn);
    ASSERT_TRUE(display->weaponWheel->IsShown());
    EXPECT_FALSE(IsShown("ShopFreeBulletTeach/Frame"));
    EXPECT_FALSE(IsShown("ShopFreeBulletTeach/Tip"));
    EXPECT_TRUE(TeachCore::Ins().IsTeachRunning(TeachName::ShopFreeBulletTeach));
    Screenshot("tutorial-shop-tip-under-the-wheel");

    touch.Tap("GameUI/Shade");
    ASSERT_FALSE(display->weaponWheel->IsShown());
    EXPECT_TRUE(IsShown("ShopFreeBulletTeach/Tip"));
    Advance(8.2f);
    ExpectDone(TeachName::ShopFreeBulletTeach);
}

/// A player whose pistol has just run dry, with no rounds in the bag.
class EmptyGunTest : public GameUITeachTest {
protected:
    void EmptyThePistol(std::vector<int> had) {
        server.Arrange(kAccount, [](server::Account& account) {
            account.GiveWeapon(kPistol);
            account.Equip(kPistol);
        });
        Enter(std::move(had));
        ASSERT_EQ(BagCore::Ins().GetAmmoCount(WeaponCore::Ins().GetWeaponData(kPistol)->config.BulletID), 0);
        WeaponCore::Ins().GetWeaponData(kPistol)->magazine = 0;
        EventTool::Send(EventKey::OnChangedAmmo);
        Settle();
    }
};

TEST_F(EmptyGunTest, PointsAtTheShopOnceTheDisplayShowsIt) {
    EmptyThePistol({kLooked, kSprinted, kCrouched, static_cast<int>(TeachName::PopupRunTeach)});
    ASSERT_TRUE(IsShown(display->menu->shopBtn));
    EXPECT_TRUE(TeachCore::Ins().IsTeachRunning(TeachName::ShopFreeBulletTeach));
}

TEST_F(EmptyGunTest, LeavesTheLessonForLaterWhileTheShopIsNotShown) {
    EmptyThePistol({kLooked, kSprinted, kCrouched});
    ASSERT_FALSE(IsShown(display->menu->shopBtn));
    EXPECT_FALSE(TeachCore::Ins().CurTeaching()) << "it would point at nothing";
    EXPECT_FALSE(TeachCore::Ins().IsTeachComplete(TeachName::ShopFreeBulletTeach));
}

TEST_F(GameUITeachTest, AWaitingStepThatCannotFindItsControlLeavesNothingBehind) {
    WriteCutscene("TL_Vozu_Yujiananbao");
    Enter({kLooked, kSprinted, kCrouched});
    Controls().aimBtn = {};
    ExpectError("aim button");
    Trigger("ShotTeach");
    Settle();
    Advance(2.5f);
    EXPECT_FALSE(TeachCore::Ins().CurTeaching());
    EXPECT_FALSE(TimeTools::IsPause());
    EXPECT_FALSE(Mask().GetCurrentIsShow());
    EXPECT_EQ(Mask().GetObject().ChildCount(), 0);
}

/// The assassination lesson needs an enemy whose button it can point at: the test level gets one in its hall.
class AssMonsterTeachTest : public GameUITeachTest {
protected:
    static constexpr int kFoePoint = 900000501;
    static constexpr std::string_view kLevelFile = "LevelPrefabs/90000.object.json";

    AssMonsterTeachTest() {
        std::ifstream baked(BakedPackageDir() / Assets::Locate(std::string(kLevelFile)));
        nlohmann::json level = nlohmann::json::parse(baked);
        for (nlohmann::json& area : level["children"]) {
            if (area["name"] != "Hall") continue;
            area["children"].push_back(
                {{"name", "Foe"}, {"position", {20, 0, 8}}, {"LevelPointEnemy", {{"pointId", kFoePoint}}}});
        }
        WriteAsset(std::string(kLevelFile), level.dump());
        WriteCutscene("TL_anshajiaoxue");
        Enter({kLooked, kSprinted, kCrouched});
        const Handle<LevelPointEnemy> point = LevelCore::Ins().GetEnemy(kFoePoint);
        point->enemyId = 10010;
        point->InitLoad(PointStatus::Show);
        point->LoadInstance();
        point->AfterLoadInstance();
        foe = point->Instance<EnemyBase>();
    }

    /// Right behind the enemy, which offers itself to the knife.
    static void CreepUp() { PlayerCore::Ins().PlayerTransport({20, 0, 7.2f}, FromEuler({0, 0, 0})); }

    /// Through the cutscene, the search for a button and the aiming, to the lifted button.
    void PlayToTheButton() {
        Trigger("AssMonsterTeach");
        EXPECT_TRUE(UILocker::IsUILocked()) << "the cutscene plays locked";
        Advance(1.5f);
        CreepUp();
        Advance(1.5f);
        ASSERT_TRUE(TimeTools::IsPause());
        touch.Tap("AssMonsterTeach/Ok");
        ASSERT_TRUE(TeachCore::Ins().IsTeachRunning(TeachName::AssMonsterTeach));
        EXPECT_TRUE(TimeTools::IsPause()) << "held until the strike";
    }

    /// The strike plays the enemy's death as a cutscene, which holds the game until it ends.
    void AwaitTheKill() {
        Await("the kill", [this] { return foe->IsDead(); }, 10);
        Await("the assassination's cutscene", [] { return !TimelineBase::CurPlayingTimeline(); }, 10);
    }

    Handle<EnemyBase> foe;
};

TEST_F(AssMonsterTeachTest, AButtonThatGoesWhileTheGameIsHeldEndsTheLessonAndLetsGo) {
    PlayToTheButton();
    // The enemy is taken away while the game is held, and its button goes back to the pool.
    EventTool::Send(EventKey::OnHideAssPointUI, foe);
    ExpectDone(TeachName::AssMonsterTeach);
}

TEST_F(AssMonsterTeachTest, AStrikeOnTheLiftedButtonEndsTheLesson) {
    PlayToTheButton();
    const Handle<GameUIAssBtn> button = display->prompts->GetFirstShowAssBtn();
    ASSERT_TRUE(button);
    touch.Tap(button->assBtn);
    AwaitTheKill();
    ExpectDone(TeachName::AssMonsterTeach);
}

TEST_F(AssMonsterTeachTest, OnTheDesktopTheExplanationIsClickedAndTheStrikeIsAKey) {
    const DesktopFingers& fingers = Engine::Get<DesktopFingers>();
    Trigger("AssMonsterTeach");
    Advance(1.5f);
    CreepUp();
    Advance(1.5f);
    ASSERT_FALSE(fingers.IsCaptured()) << "the explanation wants a click";
    const Vector2 ok = Touches::PointOn("AssMonsterTeach/Ok");
    InputFeed::SetMouseButton(Key::MouseLeft, true, ok);
    Step(2);
    InputFeed::SetMouseButton(Key::MouseLeft, false, ok);
    Step(2);
    ASSERT_TRUE(fingers.IsCaptured());
    InputFeed::SetKey(Key::E, true);
    Step(3);
    InputFeed::SetKey(Key::E, false);
    AwaitTheKill();
    ExpectDone(TeachName::AssMonsterTeach);
}

}  // namespace
}  // namespace nf
