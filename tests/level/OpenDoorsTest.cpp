// The hospital's hinged doors, standing open, as a player looks along the corridors that they open off: a leaf that
// swings out into a corridor stands across the view along it.
#include "engine/physics/Collider.h"
#include "level/JourneyTest.h"
#include "level/gears/Doors.h"

namespace nf {
namespace {

constexpr int kOfficeDoor = 10011115;

class OpenDoorsTest : public JourneyTest {
protected:
    OpenDoorsTest() { ComeToAt(kArrival); }

    /// Stands there facing the place, and waits for the door to be there.
    DoorRotate_Gear& StandBy(int doorId, Vector3 place, Vector3 facing) {
        PlayerCore::Ins().PlayerTransport(place, FromEuler({0, YawOf(facing - place), 0}));
        Await("the door", [doorId] { return LevelCore::Ins().GetPoint(doorId)->IsLoaded(); }, 10);
        Step(10);
        return *LevelCore::Ins().GetPoint(doorId)->Instance<DoorRotate_Gear>();
    }

    /// Whether the line from the eye to the place passes the door.
    static bool Crosses(const DoorRotate_Gear& door, Vector3 eye, Vector3 place) {
        const std::optional<RayHit> hit =
            Physics::Raycast({eye, place - eye}, glm::distance(eye, place), LayerTools::DoorMask);
        if (!hit) return false;
        for (Handle<SceneObject> at(&hit->GetObject()); at; at = at->Parent()) {
            if (at.Get() == &door.GetObject()) return true;
        }
        return false;
    }
};

TEST_F(OpenDoorsTest, TheOfficeDoorOpensIntoTheOfficeClearOfTheViewAlongTheSouthCorridor) {
    // The corridor runs east from the lobby's arch, at x = 20, to the east corridor's mouth, 3 m wide about x = 30.25.
    // Its north wall, the office's south wall, lies at z = 15.5.
    constexpr float kNorthWall = 15.5f;
    const Vector3 mouth{30.25f, 1.2f, kNorthWall - 0.2f};
    DoorRotate_Gear& door = StandBy(kOfficeDoor, {20, 0, 14}, mouth);
    door.On();
    Advance(1.5f);
    ASSERT_EQ(StatusOf(kOfficeDoor), PointStatus::On);

    const Bounds leaf = door.GetObject().Find("Leaf")->GetComponent<Collider>()->WorldBounds();
    EXPECT_GT(leaf.min.z, kNorthWall - 0.15f) << "the leaf stands out into the corridor to z = " << leaf.min.z;
    // From anywhere across the corridor at the lobby's arch, the eye sees the mouth past the open door.
    for (const float z : {12.5f, 13.25f, 14.0f, 14.75f}) {
        EXPECT_FALSE(Crosses(door, {20, 1.6f, z}, mouth)) << "from z = " << z;
    }
    LookAt(mouth);
    Screenshot("south-corridor-office-door-open");
}

}  // namespace
}  // namespace nf
