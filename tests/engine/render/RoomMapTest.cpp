/*
 * Checks which boxes a room map lets a camera see. A sight is built from the eye and the camera's
 * clip matrix, then asked about a small box around a thing. Rooms pass sight on through their
 * openings, and an eye or a thing outside the rooms is answered with yes.
 */
#include "engine/render/RoomMap.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

namespace nf {
namespace {

using RoomMapTest = EngineTest;

TEST_F(RoomMapTest, SeesOnlyWhatAChainOfOpeningsShows) {
    // Three rooms in a row along z. The first door is in the middle, the second far to the right.
    const auto map = Spawn(R"({"RoomMap": {
        "rooms": [[[-5, 0, 0], [5, 3, 10]], [[-5, 0, 10], [5, 3, 20]], [[-5, 0, 20], [5, 3, 30]]],
        "openings": [[[-0.5, 0, 10], [0.5, 2, 10]], [[3.5, 0, 20], [4.5, 2, 20]]]}})");
    const auto camera = Spawn(R"({"Camera": {}})")->GetComponent<Camera>();
    // The slanted case goes through the middle of both doors: from x -2 at z 5 to x 4.8 at z 22 it
    // gains 0.4 per unit, so x is 0 at z 10 and 4 at z 20.
    const struct {
        const char* what;
        Vector3 eye, thing;
        bool seen;
    } cases[] = {
        {"in the same room", {0, 1, 1}, {3, 1, 8}, true},
        {"through the door", {0, 1, 1}, {0, 1, 18}, true},
        {"behind the wall", {0, 1, 1}, {4, 1, 14}, false},
        {"in line with one door only", {0, 1, 1}, {0, 1, 25}, false},
        {"in line with both doors", {-2, 1, 5}, {4.8f, 1, 22}, true},
        {"from within the doorway", {0, 1, 9.99f}, {3, 1, 16}, true},
        {"outside every room", {0, 1, 1}, {0, 1, 40}, true},
        {"from outside", {0, 9, 1}, {0, 3, 25}, true},
    };
    for (const auto& [what, eye, thing, seen] : cases) {
        camera->GetTransform().SetPosition(eye);
        const RoomMap::Sight sight(*map->GetComponent<RoomMap>(), eye, camera->WorldToClip());
        EXPECT_EQ(sight.MaySee({thing - 0.2f, thing + 0.2f}), seen) << what;
    }
}

}  // namespace
}  // namespace nf
