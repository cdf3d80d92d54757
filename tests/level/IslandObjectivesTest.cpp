// The objectives on the island take over from the hospital's last, and lead the player across it in turn: fuel, a
// wharf's pump, the cutlass in the boatswain's yard, the boss's ground and both its forms, and the causeway.
#include "framework/SceneCore.h"
#include "level/JourneyTest.h"

namespace nf {
namespace {

constexpr int kLandingFuel = 10011460, kWharfB = 10011452, kCutlassRack = 10011551;
constexpr int kBoss = 11044020, kBossRisen = 11044021;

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

}  // namespace
}  // namespace nf
