// What a player finds after quitting the game and starting it again in the middle of the hospital's first floor: a
// pill taken from the floor is in the bag and not on the floor, and a pill swallowed is gone once the server has heard
// of it. A quit is the window closing: the game says nothing more to the server on its way out.
#include "framework/Core.h"
#include "framework/SceneCore.h"
#include "framework/ui/LoadingUI.h"
#include "level/JourneyTest.h"
#include "player/PlayerAttr.h"

namespace nf {
namespace {

constexpr int kNorthSave = 10011103, kWardADoor = 10011112, kWardAPill = 10011156, kWardASleeper = 11013101;
constexpr int kPill = ItemId::Pill;

class RelaunchTest : public JourneyTest {
protected:
    /// Comes to at the lobby's lantern with pills in the bag, and with the floor's enemies already dead: they would
    /// only be in the way.
    void ComeToTheLobbyWithPills(int pills) {
        server.Arrange(kAccount, [pills](server::Account& account) {
            account.GiveItem(kPill, pills);
            auto& statuses = *account.state.mutable_run()->mutable_point_statuses();
            for (const int enemy : kFloorEnemies) statuses[enemy] = static_cast<int>(PointStatus::Destroy);
            statuses[kWardASleeper] = static_cast<int>(PointStatus::Destroy);
        });
        ComeToAt(kLobbySave);
    }

    /// Closes the game, starts it again, and enters by the start screen's button, as a player does.
    void QuitAndComeBack() {
        Relaunch();
        Advance(0.4f);
        Settle();
        ASSERT_NE(Core::Ins().Uid(), 0) << "the game logs the same player in again";
        // The reminder about linking a sign-in, for a player who has linked none.
        if (IsShown("CommonTextPopup/Confirm")) Tap("CommonTextPopup/Confirm");
        Tap("StartUI/Play");
        Await("the hospital again", [] { return SceneCore::Ins().IsCurScene("Scene2") && !LoadingUI::IsOpen(); });
        Settle();
    }

    /// Up the ward corridor and along the north one, into the lantern by the lift hall's arch, until the server has
    /// made it the revive point.
    void WalkIntoTheNorthLantern() {
        WalkTo({9.75f, 0, 16.5f});
        WalkTo({9.75f, 0, 33.25f});
        // Into the lantern's box, which stands by the arch, a pace west of where the player comes to.
        WalkTo({20, 0, 33.25f});
        Await("the north lantern", [] { return LevelCore::Ins().CurRevivePointUnitId == kNorthSave; }, 10);
        Settle();
    }

    /// Swallows a pill with the display's pill button, the one that H presses, once half its health is gone.
    void SwallowAPill() {
        PlayerAttr& attributes = PlayerCore::Ins().PlayerAttr();
        attributes.ChangeHP(-attributes.HpMax * 0.5f);
        const int before = BagCore::Ins().GetItemNum(kPill);
        Press(Controls().takePillBtn);
        Await("the pill", [before] { return BagCore::Ins().GetItemNum(kPill) == before - 1; }, 5);
        Step(30);
        EXPECT_GT(attributes.GetHPPercent(), 0.5f);
    }

    static int Pills() { return BagCore::Ins().GetItemNum(kPill); }
    /// What the server holds for the player.
    int PillsKept() {
        int kept = 0;
        server.Arrange(kAccount, [&kept](server::Account& account) { kept = account.Count(kPill); });
        return kept;
    }

    /// The ward's pill is neither on the floor nor to be had again.
    static void ExpectTheWardsPillGone() {
        EXPECT_EQ(LevelCore::Ins().GetPointStatus(kWardAPill), static_cast<int>(PointStatus::Destroy));
        const Handle<LevelPoint> point = LevelCore::Ins().GetPoint(kWardAPill);
        ASSERT_TRUE(point);
        EXPECT_EQ(point->CurStatus(), PointStatus::Destroy);
        EXPECT_FALSE(point->IsLoaded()) << "the pill lies on the floor again";
    }
};

TEST_F(RelaunchTest, APillTakenFromTheFloorIsInTheBagAndOffTheFloorAfterAQuitWithOrWithoutALanternSinceIt) {
    ComeToTheLobbyWithPills(1);
    WalkTo(PlaceOf(kWardADoor) + Vector3(1.3f, 0, 0));
    OpenDoor(kWardADoor);
    WalkInSightOf(LookPlaceOf(kWardAPill));
    PickUp(kWardAPill);
    ASSERT_EQ(Pills(), 2);

    // No lantern since the pick-up: the player comes to at the lobby's again.
    QuitAndComeBack();
    EXPECT_LT(Flat(Me(), PlaceOf(kLobbySave)), 1.0f);
    EXPECT_EQ(Pills(), 2);
    ExpectTheWardsPillGone();
    EXPECT_EQ(LevelCore::Ins().GetPointStatus(kWardADoor), static_cast<int>(PointStatus::On));

    WalkIntoTheNorthLantern();
    QuitAndComeBack();
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kNorthSave);
    EXPECT_LT(Flat(Me(), PlaceOf(kNorthSave)), 1.0f);
    EXPECT_EQ(Pills(), 2);
    ExpectTheWardsPillGone();
    EXPECT_EQ(PillsKept(), 2);
}

// A swallowed pill is counted for the next request that reports spending; a lantern itself tells the server only the
// new revive point, and saves only when the world has changed on the way to it. What comes back after a quit is what
// the server had heard of by then, so a pill swallowed since then is in the bag again, and the rounds fired since then
// are in the gun again, just as the floor is as it was at the last save.
TEST_F(RelaunchTest, APillSwallowedIsGoneAfterAQuitOnceARequestHasReportedIt) {
    ComeToTheLobbyWithPills(3);
    SwallowAPill();
    ASSERT_EQ(Pills(), 2);
    QuitAndComeBack();
    EXPECT_EQ(Pills(), 3) << "nothing had told the server of the pill";
    EXPECT_EQ(PillsKept(), 3);

    SwallowAPill();
    WalkIntoTheNorthLantern();
    QuitAndComeBack();
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kNorthSave);
    EXPECT_EQ(Pills(), 3) << "a lantern reached with nothing changed on the way tells only the place";
    EXPECT_EQ(PillsKept(), 3);

    // Back to the lobby's lantern, opening the ward's door on the way: the lantern's save carries the pill too.
    SwallowAPill();
    WalkTo({9.75f, 0, 33.25f});
    WalkTo(PlaceOf(kWardADoor) + Vector3(1.3f, 0, 0));
    OpenDoor(kWardADoor);
    WalkTo({9.75f, 0, 14});
    WalkTo({19.5f, 0, 10.6f});
    Await("the lobby's lantern", [] { return LevelCore::Ins().CurRevivePointUnitId == kLobbySave; }, 10);
    Settle();
    QuitAndComeBack();
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kLobbySave);
    EXPECT_EQ(LevelCore::Ins().GetPointStatus(kWardADoor), static_cast<int>(PointStatus::On));
    EXPECT_EQ(Pills(), 2);
    EXPECT_EQ(PillsKept(), 2);
}

}  // namespace
}  // namespace nf
