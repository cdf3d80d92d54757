// The objectives on the island take over from the hospital's last, and lead the player across it in turn: fuel, a
// wharf's pump, the cutlass in the boatswain's yard, the boss's ground and both its forms, and the causeway.
#include "framework/SceneCore.h"
#include "level/JourneyTest.h"

namespace nf {
namespace {

constexpr int kLandingFuel = 10011460, kWharfB = 10011452, kCutlassRack = 10011551;
constexpr int kBoss = 11044020, kBossRisen = 11044021, kHeadlandLantern = 10011454;

class IslandObjectivesTest : public JourneyTest {
protected:
    std::string Objective() {
        Step();
        return IsShown("GameUI/Help/TargetText") ? TextOf("GameUI/Help/TargetText") : std::string();
    }
};

TEST_F(IslandObjectivesTest, LeadFromTheLandingToTheCausewayInTurn) {
    ArrangeAshore();
    EXPECT_EQ(Objective(), "Find fuel for the boats");

    // Each change of the world, as play makes it, and the objective that follows it. Any one wharf's pump will do.
    const struct {
        int point;
        PointStatus status;
        const char* next;
    } steps[] = {
        {kLandingFuel, PointStatus::Destroy, "Pour the fuel into a wharf's pump"},
        {kWharfB, PointStatus::On, "Take the cutlass from the boatswain's yard"},
        {kCutlassRack, PointStatus::Destroy, "Go down to the open ground below the lighthouse"},
        {kBoss, PointStatus::Show, "Put an end to what came up out of the water"},
        // Between the forms, while the second rises.
        {kBoss, PointStatus::Destroy, "Put an end to what came up out of the water"},
        {kBossRisen, PointStatus::Show, "Put an end to what came up out of the water"},
        {kBossRisen, PointStatus::Destroy, "Walk out along the causeway"},
    };
    for (const auto& step : steps) {
        LevelCore::Ins().CachePointStatus(step.point, step.status);
        EXPECT_EQ(Objective(), step.next) << "after " << step.point;
    }
    Screenshot("island-objective-causeway");
}

/// A player who leaves the cutlass on its rack, as the quickest way across the island does, is told of the boss's
/// ground once he comes within sight of it, by the field's way up to the headland or by the lane's, and keeps that
/// objective after a quit; the boss, once awake, is the objective in its turn.
TEST_F(IslandObjectivesTest, TheCutlassLeftOnItsRackGivesWayToTheBosssGroundOnItsThreshold) {
    const struct {
        const char* way;
        Vector3 from, to;
    } ways[] = {
        {"up the lane", {532, 0, 548}, {532, 0, 557}},
        {"from the field", {568, 0, 552}, {568, 0, 565}},
    };
    bool first = true;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        if (!std::exchange(first, false)) Relaunch();
        SkipTutorials();
        server.Arrange(kAccount, [](server::Account& account) {
            account.SetRevivePoint(kIslandLanding);
            saved::Run& run = *account.state.mutable_run();
            run.set_progress(4);
            auto& saved = *run.mutable_point_statuses();
            saved.clear();
            for (const int done : kObjectivesBeforeTheIsland) saved[done] = static_cast<int>(PointStatus::Destroy);
            saved[kLandingFuel] = static_cast<int>(PointStatus::Destroy);
            saved[kWharfB] = static_cast<int>(PointStatus::On);
        });
        LogIn();
        EnterGame();
        Settle();
        PlayerCore::Ins().PlayerTransport(way.from, FromEuler({0, 0, 0}));
        Settle();
        EXPECT_EQ(Objective(), "Take the cutlass from the boatswain's yard");
        StrollTo(way.to);
        Step(10);
        EXPECT_EQ(StatusOf(kCutlassRack), PointStatus::Show);
        EXPECT_EQ(Objective(), "Go down to the open ground below the lighthouse");
        LevelCore::Ins().CachePointStatus(kBoss, PointStatus::Show);
        EXPECT_EQ(Objective(), "Put an end to what came up out of the water");
        LevelCore::Ins().CachePointStatus(kBoss, PointStatus::Hide);
    }

    // Saved with the headland's lantern, lit on the way on: after a quit at the landing's it holds.
    WalkTo(PlaceOf(kHeadlandLantern));
    Settle();
    ASSERT_EQ(LevelCore::Ins().CurRevivePointUnitId, kHeadlandLantern);
    Relaunch();
    server.Arrange(kAccount, [](server::Account& account) { account.SetRevivePoint(kIslandLanding); });
    LogIn();
    EnterGame();
    Settle();
    EXPECT_EQ(Objective(), "Go down to the open ground below the lighthouse");
}
}  // namespace
}  // namespace nf
