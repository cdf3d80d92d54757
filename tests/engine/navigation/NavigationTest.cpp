/*
 * Bakes a small house into navigation data, loads it through a spawned surface and asks for paths
 * and nearest points on it. The routing tests share one question: does the way from south to north
 * use the short passage at x = 1 or the detour at x = 18? Whatever closes the short one, be it
 * agent size, area mask or obstacle, shows as a corner beyond x = 15.
 */
#include "engine/navigation/Navigation.h"

#include "engine/navigation/NavMeshAsset.h"
#include "engine/navigation/NavSurface.h"
#include "support/EngineTest.h"
#include "support/PhysicsFixture.h"

namespace nf {
namespace {

constexpr Vector3 kSouth{1, 0, 2}, kNorth{1, 0, 12};
constexpr int kGiant = 1;

/// Two rooms, joined by a narrow passage of area 3 at x = 1 and a wide one at x = 18. A ramp leads from the north room
/// to a landing and a gallery of area 4, which lies above that room.
std::string BuildHouse() {
    std::vector<NavTriangle> triangles;
    AddNavFloor(triangles, {0, 0, 0}, {20, 0, 5});
    AddNavFloor(triangles, {0, 0, 9}, {20, 0, 14});
    AddNavFloor(triangles, {0.4f, 0, 5}, {1.6f, 0, 9}, 3);
    AddNavFloor(triangles, {16, 0, 5}, {20, 0, 9});
    AddNavFloor(triangles, {8, 0, 14}, {10, 3, 19});
    AddNavFloor(triangles, {8, 3, 19}, {14, 3, 21}, 4);
    AddNavFloor(triangles, {12, 3, 9}, {14, 3, 19}, 4);
    return BuildNavMesh(triangles, {.agentTypes = {{}, {.id = kGiant, .radius = 0.9f}}});
}

class NavigationTest : public EngineTest {
protected:
    NavigationTest() {
        UseScratchPackage();
        WriteAsset("House.navmesh", bytes);
        surface = Spawn(R"({"NavSurface": {"mesh": "House"}})");
    }

    static bool GoesTheLongWay(NavFilter filter = {}) {
        const NavPath path = Navigation::FindPath(kSouth, kNorth, filter);
        EXPECT_EQ(path.status, PathStatus::Complete);
        return std::ranges::any_of(path.corners, [](Vector3 corner) { return corner.x > 15; });
    }

    // Initialised before the constructor body, which writes it as an asset before spawning the
    // surface that names it.
    std::string bytes = BuildHouse();
    Handle<SceneObject> surface;
};

TEST_F(NavigationTest, PathDependsOnAgentTypeAndAreas) {
    EXPECT_THAT(Navigation::FindPath(kSouth, kNorth).corners.at(0), IsNear(kSouth, 0.06));
    EXPECT_FALSE(GoesTheLongWay());
    // The narrow passage is 1.2 wide, too little for a radius of 0.9, which needs 1.8; the other
    // is 4 wide.
    EXPECT_TRUE(GoesTheLongWay({.agentType = kGiant}));
    EXPECT_TRUE(GoesTheLongWay({.areaMask = ~(1u << 3)}));
}

TEST_F(NavigationTest, ObstaclesCarveWhileEnabledAndWhereTheyAre) {
    // Turned by 70 degrees, its side of length 2 covers about 1.9 in x and so blocks the passage
    // of 1.2. Unturned it would be 0.1 across.
    const auto door = Spawn(R"({"position": [1, 1, 7], "rotation": [0, 70, 0], "NavObstacle": {"size": [0.1, 2, 2]}})");
    EXPECT_TRUE(GoesTheLongWay());
    door->SetActive(false);
    EXPECT_FALSE(GoesTheLongWay());
    door->SetActive(true);
    EXPECT_TRUE(GoesTheLongWay());
    // Lifted to between y = 4 and 6, it no longer touches the passage floor.
    door->GetTransform().SetPosition({1, 5, 7});
    EXPECT_FALSE(GoesTheLongWay());

    Spawn(R"({"position": [10, 1, 7], "scale": [100, 2, 0.2], "NavObstacle": {}})");
    const NavPath cutOff = Navigation::FindPath(kSouth, kNorth);
    EXPECT_EQ(cutOff.status, PathStatus::Partial);
    EXPECT_THAT(cutOff.corners.back(), IsNear(Vector3(1, 0, 6.6), 0.3));
}

TEST_F(NavigationTest, FloorsAboveOneAnotherAreToldApartAndJoined) {
    EXPECT_EQ(Navigation::Sample({13, 0.3f, 11}, 0.7f).value().area, 0);
    EXPECT_EQ(Navigation::Sample({13, 3.3f, 11}, 0.7f).value().area, 4);
    // Both floors are 1.5 away, beyond the reach of 0.7.
    EXPECT_FALSE(Navigation::Sample({13, 1.5f, 11}, 0.7f));
    // The floor at y = 0 is nearer, but the mask admits area 4 alone.
    EXPECT_THAT(Navigation::Sample({13, 0, 11}, 5.5f, {.areaMask = 1 << 4}).value().position,
                IsNear(Vector3(13, 3, 11), 0.1));
    EXPECT_EQ(Navigation::FindPath(kSouth, {13, 3, 11}).status, PathStatus::Complete);
}

TEST_F(NavigationTest, NoPathLeadsOffTheMesh) {
    for (const Vector3& lost : {Vector3(NAN), Vector3(1e30f), Vector3(1, 0, -10)}) {
        EXPECT_EQ(Navigation::FindPath(kSouth, lost).status, PathStatus::Invalid);
        EXPECT_EQ(Navigation::FindPath(lost, kSouth).status, PathStatus::Invalid);
    }
    surface->DestroyNow();
    EXPECT_EQ(Navigation::FindPath(kSouth, kNorth).status, PathStatus::Invalid);
}

TEST_F(NavigationTest, DamagedFileIsRefusedByName) {
    std::string flipped = bytes;
    // One changed bit in the middle leaves the length as it was, so a size check alone would not
    // notice.
    flipped[flipped.size() / 2] ^= 1;
    for (const std::string& damaged :
         {std::string(), bytes.substr(0, 10), bytes.substr(0, bytes.size() - 1), flipped}) {
        WriteAsset("Ruin.navmesh", damaged);
        EXPECT_THAT([] { Assets::Load<NavMeshAsset>("Ruin"); }, FailsWith("Ruin"));
    }
}

}  // namespace
}  // namespace nf
