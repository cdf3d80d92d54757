// The credits walk's lantern as a player meets it in play: walked into from the island, not entered at.
#include "framework/ui/UITools.h"
#include "ingame_ui/GivingThanks.h"
#include "level/JourneyTest.h"
#include "protocol/Cmd.h"

namespace nf {
namespace {

constexpr int kHeadland = 10011454, kLastLantern = 10011280, kTheEnd = 10011281;
constexpr int kIslandBoss = 11044020, kIslandBossRisen = 11044021;

class EndingTest : public JourneyTest {
protected:
    static bool CreditsRoll() {
        const Handle<GivingThanks> credits = UITools::GivingThanks();
        return credits && credits->GetObject().IsActiveInHierarchy();
    }

    /// From just short of the lantern on the causeway, walks on past it.
    void WalkThroughTheLantern() {
        const Vector3 lantern = PlaceOf(kLastLantern);
        PlayerCore::Ins().PlayerTransport(lantern + Vector3{0, 0, -3}, FromEuler({0, 0, 0}));
        Step(10);
        StrollTo(lantern + Vector3{0, 0, 2});
        Step(30);
    }
};

TEST_F(EndingTest, WalkingIntoTheLastLanternStartsTheCreditsOnceTheServerHasIt) {
    SkipTutorials();
    server.Arrange(kAccount, [](server::Account& account) {
        account.SetRevivePoint(kHeadland);
        account.GiveWeapon(kGun);
        account.Equip(kGun);
        saved::Run& run = *account.state.mutable_run();
        run.set_progress(4);
        // The island's boss behind him, as the credits walk comes, and the walk open, as its death leaves it.
        for (const int form : {kIslandBoss, kIslandBossRisen}) {
            (*run.mutable_point_statuses())[form] = static_cast<int>(PointStatus::Destroy);
        }
        for (const int opened : {kLastLantern, kTheEnd}) {
            (*run.mutable_point_statuses())[opened] = static_cast<int>(PointStatus::Show);
        }
    });
    LogIn();
    EnterGame();
    Settle();
    ASSERT_TRUE(SceneCore::Ins().IsCurScene("Scene4"));
    ASSERT_FALSE(CreditsRoll());

    // Refused, the lantern stays, and neither the input nor the credits are taken.
    server.RefuseNext(Cmd::RevivePointSync.id, ErrCode::OperationFrequent);
    WalkThroughTheLantern();
    EXPECT_FALSE(UILocker::IsUILocked());
    EXPECT_FALSE(CreditsRoll());
    EXPECT_NE(StatusOf(kLastLantern), PointStatus::Destroy);
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kHeadland);

    // Walked into again and accepted: the point is the player's, spent, and the credits roll over walking alone.
    WalkThroughTheLantern();
    EXPECT_FALSE(UILocker::IsUILocked());
    EXPECT_TRUE(CreditsRoll());
    EXPECT_TRUE(Hud().IsOnlyWalk());
    EXPECT_FALSE(PlayerCore::Ins().Player()->CurWeapon());
    EXPECT_EQ(StatusOf(kLastLantern), PointStatus::Destroy);
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kLastLantern);
    EXPECT_EQ(LevelCore::Ins().LastRevivePointUnitId, kHeadland);

    // After a quit the player comes back at the lantern, under the credits.
    Relaunch();
    LogIn();
    EnterGame();
    Settle();
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kLastLantern);
    EXPECT_LT(Flat(Me(), PlaceOf(kLastLantern)), 0.05f);
    EXPECT_TRUE(CreditsRoll());
    EXPECT_TRUE(Hud().IsOnlyWalk());
}

}  // namespace
}  // namespace nf
