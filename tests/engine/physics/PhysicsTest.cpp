/*
 * Checks ray, sweep and overlap queries, bodies and trigger callbacks in small scenes with results
 * worked out by hand, and rays through a grid of boxes against a plain reference search. Queries
 * mostly follow straight after placing colliders, as moves and layer changes must show without a
 * frame in between. Bodies and triggers need time to pass, through Step() or Advance().
 * TriggerTest gathers callbacks in a Recorder, which Events() reads and empties, so the order of
 * its calls matters.
 */
#include "engine/physics/Physics.h"

#include <random>

#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Model.h"
#include "support/EngineTest.h"
#include "support/PhysicsFixture.h"

namespace nf {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr LayerMask kAll = LayerMask::All();

using PhysicsTest = EngineTest;

TEST_F(PhysicsTest, RayLeavesWhatItStartsInAndHonoursMaskReachAndTriggers) {
    AddBox({0, 0, 0}, Vector3(2));
    const auto far = AddBox({0, 0, 9}, Vector3(2), "Ground", {0, 30, 0});
    const auto near = AddBox({0, 0, 5}, Vector3(2));
    near->SetTrigger(true);

    // The origin lies inside the first box, which is therefore passed over. The direction has
    // length 3, yet the distance is in world units: 5 - 1 = 4 to the face of `near`, which counts
    // although it is a trigger.
    const RayHit hit = Physics::Raycast({{}, {0, 0, 3}}, Physics::kUnlimited, kAll).value();
    EXPECT_EQ(hit.collider, near);
    EXPECT_NEAR(hit.distance, 4, 1e-3);
    // With triggers ignored the ray goes on to `far`, whose front normal (0, 0, -1) turned by 30
    // degrees is (-0.5, 0, -0.866).
    EXPECT_THAT(Physics::Raycast({}, 20, kAll, Triggers::Ignore).value().normal,
                IsNear(Vector3(-0.5, 0, -0.866), 1e-3));
    EXPECT_EQ(Physics::Raycast({}, 20, LayerMask::Of(LayerIndex("Ground"))).value().collider, far);
    EXPECT_FALSE(Physics::Raycast({}, 3.9f, kAll));
}

TEST_F(PhysicsTest, CollidersFollowTheirBoneAndLayerWithoutAStep) {
    const auto body = Spawn(R"({"children": [{"name": "Arm", "position": [0, 0, 2], "layer": "EnemyPartLayer",
        "CapsuleCollider": {"radius": 0.1, "height": 2, "axis": "X"}}]})");
    const LayerMask parts = LayerMask::Of(LayerIndex("EnemyPartLayer"));
    // The capsule's axis lies along x at z = 2, so a radius of 0.1 leaves 1.9. Doubling the
    // parent's scale moves it to 4 with a radius of 0.2, hence the 3.8 below.
    EXPECT_NEAR(Physics::Raycast({{0.8f, 0, 0}}, 10, parts).value().distance, 1.9, 1e-3);

    body->GetTransform().SetLocalScale(Vector3(2));
    EXPECT_NEAR(Physics::Raycast({{1.7f, 0, 0}}, 10, parts).value().distance, 3.8, 1e-3);

    body->Find("Arm")->SetLayer(0);
    EXPECT_FALSE(Physics::Raycast({}, 10, parts));
    EXPECT_TRUE(Physics::Raycast({}, 10, LayerMask::Of(0)));
    body->DestroyNow();
    EXPECT_FALSE(Physics::Raycast({}, 10, kAll));
}

TEST_F(PhysicsTest, SweepKeepsTheNearestAndOverlapsAreExact) {
    std::vector<Handle<BoxCollider>> row;
    // Created from the far end but inserted in front, so row[i] still stands at z = 3 * i and
    // creation order cannot pass for nearness.
    for (int i = 199; i >= 0; --i) row.insert(row.begin(), AddBox({1, 0, 3 * i}, Vector3(1)));
    std::array<RayHit, 2> hits;
    // The boxes' sides are at x = 0.5, within a radius of 0.6 but not 0.4. About seventeen lie
    // along the sweep, and the two slots must hold the nearest; the first is touched at the start,
    // hence distance 0.
    ASSERT_EQ(Physics::SphereCast({}, 0.6f, 50, kAll, hits), 2);
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_EQ(hits[1].collider, row[1]);
    EXPECT_EQ(Physics::SphereCast({}, 0.4f, 50, kAll, hits), 0);

    std::array<Handle<Collider>, 3> found;
    EXPECT_EQ(Physics::OverlapSphere({}, 100, kAll, found), 3);
    // The nearest edge is 0.5 away in x and 0.5 in y, 0.71 in all, so the sphere misses although
    // its bounding box overlaps.
    EXPECT_EQ(Physics::OverlapSphere({0, 1, 0}, 0.6f, kAll, found), 0);
    // Both turns give the same axis-aligned bounds. At -45 degrees one end of the slab comes to
    // about x = 0.71, z = 0.29, inside row[0]; at 45 degrees that end is at z = 1.71, between two
    // boxes.
    EXPECT_EQ(Physics::OverlapBox({0, 0, 1}, {0.1f, 1, 1}, FromEuler({0, 45, 0}), kAll, found), 0);
    EXPECT_EQ(Physics::OverlapBox({0, 0, 1}, {0.1f, 1, 1}, FromEuler({0, -45, 0}), kAll, found), 1);
}

TEST_F(PhysicsTest, RaysAmongManyBoxesMeetTheFirstOnTheirWay) {
    // Enough boxes for the search to skip whole groups of them: none that a ray meets may be skipped.
    struct Placed {
        Handle<BoxCollider> box;
        Vector3 min, max;
    };
    std::vector<Placed> boxes;
    for (int i = 0; i < 48; ++i) {
        const Vector3 center(3.0f * float(i % 8), 0.5f * float(i % 3), 3.0f * float(i / 8));
        const Vector3 size(1 + 0.25f * float(i % 4), 1 + 0.5f * float(i % 3), 1);
        boxes.push_back({AddBox(center, size), center - size / 2.0f, center + size / 2.0f});
    }
    // Reference answer by the slab method: on each axis the ray is between a box's faces from one
    // distance to another, and it meets the box if the latest entry comes no later than the
    // earliest exit. Starting from 0 and `reach` keeps the hit within the ray.
    const auto firstOnTheWay = [&](const Ray& ray, float reach) {
        std::optional<std::pair<float, Handle<BoxCollider>>> first;
        for (const Placed& placed : boxes) {
            float enter = 0, leave = reach;
            for (int axis = 0; axis < 3; ++axis) {
                if (ray.direction[axis] == 0) {
                    // Parallel to this pair of faces and outside them: a negative `leave` rules
                    // the box out, as `enter` is at least 0.
                    if (ray.origin[axis] < placed.min[axis] || ray.origin[axis] > placed.max[axis]) leave = -1;
                    continue;
                }
                const float a = (placed.min[axis] - ray.origin[axis]) / ray.direction[axis],
                            b = (placed.max[axis] - ray.origin[axis]) / ray.direction[axis];
                enter = std::max(enter, std::min(a, b));
                leave = std::min(leave, std::max(a, b));
            }
            if (enter <= leave && (!first || enter < first->first)) first = {enter, placed.box};
        }
        return first;
    };

    // The third of these enters the first box after 1.5; the others pass through gaps in the grid
    // and must miss. The reciprocal of 1e-42 overflows a float to infinity.
    std::vector<std::pair<Ray, float>> rays = {
        // Along the axes, and with a component too small to divide by.
        {{{1.5f, 0.2f, -2}, {0, 0, 1}}, 30},
        {{{22, 0.4f, 7.5f}, {-1, 0, 0}}, 30},
        {{{-2, 0.3f, 0.2f}, {1, 1e-42f, 0}}, 30},
        {{{4.5f, 5, 1}, {0, -1, 0}}, 10},
    };
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-3, 24), up(-0.5f, 1.5f), turn(-1, 1), reach(2, 30);
    while (rays.size() < 400) {
        const Ray ray{{across(random), up(random), across(random)},
                      Normalized({turn(random), 0.2f * turn(random), turn(random)})};
        // Raycast passes over a box that it starts in, while the reference would report it at
        // distance 0, so such origins are drawn again. The margin of 0.01 also drops those that
        // rounding could put on either side.
        const bool inside = std::ranges::any_of(boxes, [&](const Placed& placed) {
            return glm::all(glm::greaterThan(ray.origin, placed.min - 0.01f)) &&
                   glm::all(glm::lessThan(ray.origin, placed.max + 0.01f));
        });
        if (!inside) rays.emplace_back(ray, reach(random));
    }
    for (size_t i = 0; i < rays.size(); ++i) {
        const auto& [ray, far] = rays[i];
        const auto expected = firstOnTheWay(ray, far);
        const auto hit = Physics::Raycast(ray, far, kAll);
        ASSERT_EQ(hit.has_value(), expected.has_value()) << "ray " << i;
        if (!hit) continue;
        EXPECT_EQ(hit->collider, expected->second) << "ray " << i;
        EXPECT_NEAR(hit->distance, expected->first, 1e-3) << "ray " << i;
    }
}

TEST_F(PhysicsTest, MeshStopsRaysAndBodiesAtItsScaledSurface) {
    const auto model = std::make_shared<Model>();
    model->meshes = {Mesh::OfShape(MeshShape::Cube)};
    model->nodes = {{.mesh = 0}};
    Spawn(R"({"scale": [10, 2, 10], "layer": "Ground"})")->AddComponent<MeshCollider>()->SetModel(model);

    // The cube's top is at y = 1 after scaling by 2. Falling 3 from y = 4 carries the ray 3 along
    // x and z.
    const RayHit hit = Physics::Raycast({{0, 4, 0}, {1, -1, 1}}, 10, kAll).value();
    EXPECT_THAT(hit.point, IsNear(Vector3(3, 1, 3), 1e-3));
    EXPECT_THAT(hit.normal, IsNear(kUp, 1e-3));

    const auto crate = Spawn(R"({"position": [2, 3, 0], "layer": "Debris", "BoxCollider": {}, "RigidBody": {}})");
    Advance(3);
    EXPECT_NEAR(crate->GetTransform().Position().y, 1.5, 0.05);
}

TEST_F(PhysicsTest, UnsoundInputMeetsNothing) {
    const Vector3 nan(NAN);
    AddBox({0, 0, 2}, Vector3(0));
    AddBox(nan, Vector3(1))->GetObject().AddComponent<RigidBody>();
    AddBox(nan, Vector3(1), "Default")->SetTrigger(true);
    AddBox({0, 0, 3}, Vector3(0))->GetObject().AddComponent<RigidBody>();
    const auto sound = AddBox({0, 0, 5}, Vector3(1));
    Step(3);

    EXPECT_EQ(Physics::Raycast({}, 10, kAll).value().collider, sound);
    for (const Ray& ray : {Ray{nan}, Ray{{}, nan}, Ray{{}, {}}}) EXPECT_FALSE(Physics::Raycast(ray, 10, kAll));
    for (const float reach : {0.0f, -1.0f, NAN}) EXPECT_FALSE(Physics::Raycast({}, reach, kAll));
    std::array<Handle<Collider>, 1> found;
    EXPECT_EQ(Physics::OverlapSphere(nan, 1, kAll, found), 0);
}

TEST_F(PhysicsTest, BodyIsThrownLandsSleepsAndFallsAgainWhenItsFloorGoes) {
    const auto floor = AddBox({0, -0.05f, 0}, {20, 0.1f, 20}, "Ground");
    const auto drop = Spawn(R"({"position": [0, 1, 0], "layer": "Debris", "BoxCollider": {"size": 0.2},
        "RigidBody": {"isKinematic": true, "mass": 2}})");
    const auto body = drop->GetComponent<RigidBody>();
    Advance(0.2f);
    EXPECT_EQ(drop->GetTransform().Position().y, 1);

    body->SetKinematic(false);
    body->AddExplosionForce(400, {-2, 1, 0}, 4);
    EXPECT_THAT(body->Velocity(), IsNear(Vector3(2, 0, 0), 1e-4));
    Advance(5);
    // Exactly zero, as the body has gone to sleep. Disabling the floor below then has to wake it.
    EXPECT_EQ(body->Velocity(), Vector3(0));
    EXPECT_GT(drop->GetTransform().Position().x, 0.7);
    EXPECT_NEAR(drop->GetTransform().Position().y, 0.1, 0.02);

    floor->SetEnabled(false);
    Advance(1);
    EXPECT_LT(drop->GetTransform().Position().y, -3);
}

struct Recorder : Component {
    void OnTriggerEnter(Collider& other) override {
        events.emplace_back("enter");
        if (destroysVisitors) other.GetObject().DestroyNow();
    }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider&) override { events.emplace_back("exit"); }

    std::vector<std::string> events;
    int stays = 0;
    bool destroysVisitors = false;
};

class TriggerTest : public EngineTest {
protected:
    TriggerTest() { volume->SetTrigger(true); }

    std::vector<std::string> Events() {
        // The frames give physics time to notice a change. Emptying the list makes each result
        // cover just what happened since the last call.
        Step(3);
        return std::exchange(recorder->events, {});
    }

    Handle<BoxCollider> volume = AddBox({}, Vector3(4), "LevelAreaTrigger");
    Handle<Recorder> recorder = volume->GetObject().AddComponent<Recorder>();
    Handle<SceneObject> player = Spawn(R"({"layer": "Player", "position": [50, 0, 0], "CharacterMover": {}})");
};

TEST_F(TriggerTest, FiresOnTeleportsButNotWhilePausedNorForOtherLayers) {
    AddBox({}, Vector3(1), "Enemy");
    const auto heardByPlayer = player->AddComponent<Recorder>();
    Time::SetScale(0);
    player->GetTransform().SetPosition({});
    EXPECT_THAT(Events(), IsEmpty());
    Time::SetScale(1);
    EXPECT_THAT(Events(), ElementsAre("enter"));
    EXPECT_GE(recorder->stays, 2);

    player->GetTransform().SetPosition({50, 0, 0});
    EXPECT_THAT(Events(), ElementsAre("exit"));
    EXPECT_THAT(heardByPlayer->events, ElementsAre("enter", "exit"));
}

TEST_F(TriggerTest, FiresAgainWhenEnabledAroundAMotionlessPlayerAndNeverExitsByDisabling) {
    player->GetTransform().SetPosition({});
    EXPECT_THAT(Events(), ElementsAre("enter"));
    volume->SetEnabled(false);
    EXPECT_THAT(Events(), IsEmpty());
    volume->SetEnabled(true);
    EXPECT_THAT(Events(), ElementsAre("enter"));
    player->SetActive(false);
    EXPECT_THAT(Events(), IsEmpty());
}

TEST_F(TriggerTest, SensesByTheLayerItIsOnNow) {
    // Enabled on a layer whose triggers sense nothing, then moved to one that senses the player, and back.
    const auto hitBox = AddBox({}, Vector3(4), "Enemy");
    hitBox->SetTrigger(true);
    // From here Events() reads the hit box and not `volume`.
    recorder = hitBox->GetObject().AddComponent<Recorder>();
    volume->SetEnabled(false);
    player->GetTransform().SetPosition({});
    EXPECT_THAT(Events(), IsEmpty());

    hitBox->GetObject().SetLayer(LayerIndex("LevelAreaTrigger"));
    EXPECT_THAT(Events(), ElementsAre("enter"));
    hitBox->GetObject().SetLayer(LayerIndex("Enemy"));
    EXPECT_THAT(Events(), ElementsAre("exit"));
}

TEST_F(TriggerTest, CallbackMayDestroyTheOtherParty) {
    recorder->destroysVisitors = true;
    player->GetTransform().SetPosition({});
    EXPECT_THAT(Events(), ElementsAre("enter"));
    EXPECT_EQ(recorder->stays, 0);
}

TEST_F(TriggerTest, ProjectileMeetsAWallThatItJumpsOver) {
    AddBox({0, 0, 5}, {4, 4, 0.05f});
    const auto ball = Spawn(R"({"layer": "Ammo", "SphereCollider": {"radius": 0.1, "isTrigger": true}})");
    recorder = ball->AddComponent<Recorder>();
    EXPECT_THAT(Events(), IsEmpty());
    // The jump from 0 to 7 passes the wall at 5 without a frame in which they touch, so both
    // events come from the path in between.
    ball->GetTransform().SetPosition({0, 0, 7});
    EXPECT_THAT(Events(), ElementsAre("enter", "exit"));
}

}  // namespace
}  // namespace nf
