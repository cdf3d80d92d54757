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

/// A run saved before the credits walk waited for the island boss's end holds both forms dead and nothing of the walk:
/// loaded, it opens the walk as the second form's death does, and keeps it open; a run whose boss lives keeps it shut.
TEST_F(EndingTest, ASaveWithTheBossDeadButTheWalkUnopenedOpensItWhenLoaded) {
    SkipTutorials();
    server.Arrange(kAccount, [](server::Account& account) {
        account.SetRevivePoint(kHeadland);
        saved::Run& run = *account.state.mutable_run();
        run.set_progress(4);
        for (const int form : {kIslandBoss, kIslandBossRisen}) {
            (*run.mutable_point_statuses())[form] = static_cast<int>(PointStatus::Destroy);
        }
    });
    LogIn();
    EnterGame();
    Settle();
    ASSERT_TRUE(SceneCore::Ins().IsCurScene("Scene4"));
    EXPECT_EQ(StatusOf(kLastLantern), PointStatus::Show);
    EXPECT_EQ(StatusOf(kTheEnd), PointStatus::Show);

    // Saved at once: after a quit the server itself holds the walk open.
    Relaunch();
    server.Arrange(kAccount, [](server::Account& account) {
        const auto& saved = account.state.run().point_statuses();
        for (const int opened : {kLastLantern, kTheEnd}) {
            EXPECT_TRUE(saved.contains(opened) && saved.at(opened) == static_cast<int>(PointStatus::Show)) << opened;
        }
        // The first form alone dead, as between the two: nothing opens.
        account.state.mutable_run()->mutable_point_statuses()->clear();
        (*account.state.mutable_run()->mutable_point_statuses())[kIslandBoss] = static_cast<int>(PointStatus::Destroy);
    });
    LogIn();
    EnterGame();
    Settle();
    EXPECT_EQ(StatusOf(kLastLantern), PointStatus::Hide);
    EXPECT_EQ(StatusOf(kTheEnd), PointStatus::Hide);
    WalkThroughTheLantern();
    EXPECT_FALSE(CreditsRoll());
}

}  // namespace
}  // namespace nf
