// The story's two ways out of where the player stands, played by touches alone against the development server: the
// old terminal on the hospital's reception counter, which ends a run once a story has been finished and wakes the
// player in the bedroom, where a chest before the bookcase holds the music box; and the breach in the island's headland
// over deep water, which takes the player under and back to the lantern before the one lit last. Each quits and
// logs in again to what the server kept. A picture of each place goes to build/screens/waysout-*.png.
#include "framework/CfgCore.h"
#include "framework/Lang.h"
#include "framework/SceneCore.h"
#include "framework/ui/LoadingUI.h"
#include "level/JourneyTest.h"

namespace nf {
namespace {

constexpr int kTerminal = 10011600, kBreach = 10011601, kChest = 10000304, kMusicBox = 50431;
constexpr int kLanding = 10011450, kHeadlandLantern = 10011454;

class WaysOutJourneyTest : public JourneyTest {
protected:
    /// Quits, logs in again, and enters by the start screen's button, into that scene.
    void ComeBack(const char* scene) {
        Relaunch();
        LogIn();
        Tap("StartUI/Play");
        Await("the game again", [scene] { return SceneCore::Ins().IsCurScene(scene) && !LoadingUI::IsOpen(); }, 30);
        Settle();
    }
};

TEST_F(WaysOutJourneyTest, TheLobbysOldTerminalEndsTheRunOfAPlayerWhoHasFinishedTheStoryOnce) {
    // A second run at the first difficulty, after the story was finished once: the hospital's vestibule.
    server.Arrange(kAccount, [](server::Account& account) { account.state.mutable_story()->set_highest_completed(1); });
    ComeToAt(kArrival);
    ASSERT_TRUE(SceneCore::Ins().IsCurScene("Scene2"));
    ASSERT_EQ(LevelCore::Ins().CurUnlockedDifficult, 2);

    GoToTheReceptionDesk(false);
    WalkTo(PlaceOf(kTerminal) * Vector3(1, 0, 1) + Vector3(-0.9f, 0, 0));
    LookAt(LookPlaceOf(kTerminal));
    Step(10);
    Screenshot("waysout-1-lobby-terminal");
    Use(kTerminal);
    Await("the question", [] { return IsShown("CommonTextPopup/Confirm"); }, 5);
    EXPECT_EQ(TextOf("CommonTextPopup/Message"), Lang::Get(101072));
    Screenshot("waysout-2-leave-the-run");
    // Cancelling leaves the player where they stand, and the terminal asks again.
    Tap("CommonTextPopup/Cancel");
    Settle();
    EXPECT_TRUE(SceneCore::Ins().IsCurScene("Scene2"));
    Use(kTerminal);
    Await("the question again", [] { return IsShown("CommonTextPopup/Confirm"); }, 5);
    Tap("CommonTextPopup/Confirm");
    Await("the bedroom", [] { return LevelCore::Ins().IsInBedroom() && !LoadingUI::IsOpen(); }, 30);
    Settle();
    EXPECT_EQ(LevelCore::Ins().backBedRoomMode, BackMethod::Left);

    // What the server kept: the bedroom, not the hospital.
    ComeBack("Scene12");
    EXPECT_TRUE(LevelCore::Ins().IsInBedroom());
    EXPECT_EQ(LevelCore::Ins().CurUnlockedDifficult, 2);

    // The chest before the bookcase shows the music box, which is only looked at, not taken.
    WalkInSightOf(LookPlaceOf(kChest));
    Use(kChest);
    Await("the music box", [] { return IsShown("ItemDetailUI/Back"); }, 5);
    Step(20);
    EXPECT_EQ(TextOf("ItemDetailUI/Name"), Lang::Get(CfgCore::GetItem(kMusicBox).Name));
    EXPECT_EQ(TextOf("ItemDetailUI/Desc"), Lang::Get(CfgCore::GetItem(kMusicBox).Desc));
    EXPECT_FALSE(IsShown("ItemDetailUI/Hint"));
    Screenshot("waysout-3-music-box");
    Tap("ItemDetailUI/Back");
    Await("the bedroom's view", [] { return !UICore::Ins().IsUIOpened("ItemDetailUI"); }, 5);
    LookAt(LookPlaceOf(kChest));
    Step(10);
    Screenshot("waysout-4-bookcase");
}

TEST_F(WaysOutJourneyTest, TheHeadlandsBreachTakesThePlayerUnderAndBackToTheLanternBeforeTheLastOne) {
    // As the island's journey leaves the player: ashore at the landing once, then at the headland's lantern.
    ArrangeAshore(kHeadlandLantern);
    ASSERT_EQ(LevelCore::Ins().LastRevivePointUnitId, kLanding);
    LookAt(PlaceOf(kBreach) + Vector3(0.6f, 0.3f, 0));
    Step(10);
    Screenshot("waysout-5-headland-breach");

    // Straight on into the breach, until it takes the input: black, and the landing.
    Face(PlaceOf(kBreach));
    const int stick = touch.Press(Controls().JoystickRepositionable);
    touch.MoveBy(stick, {0, 70});
    const bool taken = StepUntil([] { return UILocker::IsUILocked(); }, 15);
    touch.Release(stick);
    ASSERT_TRUE(taken) << "the breach did not take the player at " << Me().x << "," << Me().z;
    Await(
        "the landing",
        [] {
            return !UILocker::IsUILocked() && !LoadingUI::IsOpen() && LevelCore::Ins().CurRevivePointUnitId == kLanding;
        },
        20);
    Settle();
    EXPECT_TRUE(SceneCore::Ins().IsCurScene("Scene4"));
    EXPECT_LT(Flat(Me(), PlaceOf(kLanding)), 0.5f);
    ASSERT_TRUE(PlayerCore::Ins().Player()->CurWeapon());
    EXPECT_EQ(PlayerCore::Ins().Player()->CurWeapon()->Config().ID, kGun);
    Screenshot("waysout-6-landing");

    // The server keeps the landing as the lantern to come to.
    ComeBack("Scene4");
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kLanding);
    EXPECT_LT(Flat(Me(), PlaceOf(kLanding)), 0.5f);
}

}  // namespace
}  // namespace nf
