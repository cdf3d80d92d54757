/*
 * Walks a capsule-shaped mover over and against boxes and checks where its feet end up, whether it
 * is grounded and what it hits. The fixture lays ground with its top at y = 0 and lets the mover
 * settle; tests then add obstacles and call Walk(), which moves it frame by frame without stepping
 * the engine. Expected stops follow from the geometry: at its default size the mover halts with
 * its centre 0.35 short of an upright face.
 */
#include "engine/physics/CharacterMover.h"

#include "support/EngineTest.h"
#include "support/PhysicsFixture.h"

namespace nf {
namespace {

class CharacterMoverTest : public EngineTest {
protected:
    CharacterMoverTest() {
        AddBox({0, -0.5f, 0}, {200, 1, 200}, "Ground");
        Walk({}, 0.1f);
    }

    /// Drives it as the game does. Returns the frames that it spent off the ground.
    int Walk(Vector3 velocity, float seconds) {
        int airborne = 0;
        for (int i = RoundToInt(seconds / kFrame); i > 0; --i) {
            // The requested velocity applies on the ground alone; in the air the mover keeps its
            // own and gains gravity. A walk off an edge thus carries on forward while falling.
            mover->SetVelocity(mover->IsGrounded() ? velocity : mover->Velocity() + Physics::kGravity * kFrame);
            mover->Move(kFrame);
            airborne += !mover->IsGrounded();
        }
        return airborne;
    }

    Vector3 Feet() const { return mover->GetTransform().Position(); }

    Handle<CharacterMover> mover =
        Spawn(R"({"layer": "Player", "CharacterMover": {}})")->GetComponent<CharacterMover>();
};

TEST_F(CharacterMoverTest, TakesStairsBothWaysWithoutLeavingTheGround) {
    for (const auto [rise, speed] : {std::pair(0.18f, 0.5f), {0.18f, 6.0f}, {0.3f, 1.0f}, {0.3f, 3.0f}}) {
        SCOPED_TRACE(fmt::format("rise {}, speed {}", rise, speed));
        std::vector<Handle<BoxCollider>> steps;
        // Step i has its front at z = 1 + 0.3 * i and its top at rise * (i + 1), so the last one
        // forms a platform at 6 * rise.
        for (int i = 0; i < 6; ++i) steps.push_back(AddBox({0, rise * (i + 0.5f), 6 + 0.3f * i}, {4, rise, 10}));

        EXPECT_EQ(Walk(kForward * speed, 5 / speed), 0);
        EXPECT_THAT(Feet(), IsNear(Vector3(0, 6 * rise, 5), 0.3));
        EXPECT_EQ(Walk(-kForward * speed, 5 / speed), 0);
        EXPECT_NEAR(Feet().y, 0, 0.01);

        for (const auto& step : steps) step->SetEnabled(false);
        mover->GetTransform().SetPosition({});
        Walk({}, 0.1f);
    }
}

TEST_F(CharacterMoverTest, IsStoppedByALedgeAboveItsStepAndFallsOffOne) {
    AddBox({0, 0.25f, 2}, {4, 0.5f, 2});
    Walk({0, 0, 3}, 2);
    EXPECT_THAT(Feet(), IsNear(Vector3(0, 0, 0.65), 0.01));

    AddBox({10, 1, 0}, Vector3(2));
    mover->GetTransform().SetPosition({10, 2, 0});
    EXPECT_GT(Walk({0, 0, 2}, 2), 10);
    EXPECT_NEAR(Feet().y, 0, 0.01);
    EXPECT_TRUE(mover->IsGrounded());
}

TEST_F(CharacterMoverTest, ClimbsAndRestsOnAGentleSlopeButNotASteepOne) {
    // The surface passes y = 0 at z = 2 and rises towards +z: at z = 6 it is 4 * tan(30) = 2.31
    // high. The round underside touches it off centre, which holds the feet a little higher.
    const auto ramp = AddBox({0, 0, 2}, {10, 0.01f, 40}, "Ground", {-30, 0, 0});
    EXPECT_EQ(Walk({0, 0, 3}, 2), 0);
    EXPECT_THAT(Feet(), IsNear(Vector3(0, 2.37, 6), 0.05));
    EXPECT_THAT(mover->GroundNormal(), IsNear(Vector3(0, 0.866, -0.5), 1e-3));
    const Vector3 rest = Feet();
    Walk({}, 5);
    EXPECT_THAT(Feet(), IsNear(rest, 1e-3));
    EXPECT_EQ(Walk({0, 0, -6}, 1), 0);

    ramp->GetTransform().SetEuler({-60, 0, 0});
    EXPECT_EQ(Walk({0, 0, 3}, 3), 0);
    EXPECT_NEAR(Feet().y, 0, 0.02);

    // At z = 4 the steep surface is 2 * tan(60) = 3.46 high, so the mover drops onto it from 5 and
    // must slide down.
    mover->GetTransform().SetPosition({0, 5, 4});
    Walk({}, 3);
    EXPECT_NEAR(Feet().y, 0, 0.02);
}

TEST_F(CharacterMoverTest, SlidesOverSeamsAndComesToRestInASharpCorner) {
    // The boxes meet at z = 0.5, 1.5 and so on. Reaching z = 4 in 2 seconds means that no seam
    // slowed it.
    for (int i = 0; i < 12; ++i) AddBox({1, 1.5f, i}, {0.2f, 3, 1});
    Walk({2, 0, 2}, 2);
    EXPECT_THAT(Feet(), IsNear(Vector3(0.55, 0, 4), 0.01));

    AddBox({0, 1.5f, 7}, {0.2f, 3, 6}, "Wall", {0, 30, 0});
    Walk({1, 0, 3}, 2);
    const Vector3 rest = Feet();
    // Pushing on frame by frame shows a jitter that one longer walk would hide.
    for (int i = 0; i < 30; ++i) {
        Walk({1, 0, 3}, kFrame);
        EXPECT_THAT(Feet(), IsNear(rest, 0.005));
    }
    EXPECT_NEAR(rest.z, 7.05, 0.05);
}

TEST_F(CharacterMoverTest, PassesUnderALowCeilingOnlyCrouchedAndCannotStandThere) {
    // Its underside is 1.5 above the floor.
    AddBox({0, 1.75f, 3}, {4, 0.5f, 4});
    Walk({0, 0, 2}, 1);
    EXPECT_THAT(Feet(), IsNear(Vector3(0, 0, 0.65), 0.01));

    mover->SetHeight(1.25f);
    EXPECT_TRUE(mover->FitsHeight(2));
    EXPECT_FLOAT_EQ(mover->Headroom(2.5f), 2.5f) << "nothing overhead yet";
    // From z = 0.65 to 2.65, under the ceiling that spans 1 to 5; the last walk ends at 6.65,
    // clear of it.
    Walk({0, 0, 2}, 1);
    EXPECT_FALSE(mover->FitsHeight(2));
    EXPECT_NEAR(mover->Headroom(2.5f), 1.5f, 0.01f);
    EXPECT_FLOAT_EQ(mover->Headroom(1), 1) << "no higher than asked";
    Walk({0, 0, 2}, 2);
    EXPECT_TRUE(mover->FitsHeight(2));
    EXPECT_FLOAT_EQ(mover->Headroom(2.5f), 2.5f);
}

TEST_F(CharacterMoverTest, KnockBackSurvivesWalkingAndStopsAtAThinWall) {
    const auto wall = AddBox({0, 1.5f, 1.5f}, {4, 3, 0.01f});
    std::vector<Handle<Collider>> hits;
    mover->collided.Add({mover, [&](const RayHit& hit) { hits.push_back(hit.collider); }});

    mover->AddForce({0, 0, 100}, ForceMode::VelocityChange);
    // Walk() sets a new velocity before it moves, so the push has to outlast SetVelocity().
    Walk({0, 0, -1}, kFrame);

    EXPECT_THAT(Feet(), IsNear(Vector3(0, 0, 1.145), 0.01));
    EXPECT_THAT(mover->Velocity(), IsNear(Vector3(0), 1e-3));
    EXPECT_THAT(hits, testing::ElementsAre(wall));
}

TEST_F(CharacterMoverTest, IsBlockedByAnotherMoverAndShovesABody) {
    const auto enemy = Spawn(R"({"layer": "Enemy", "position": [0, 0, 2], "CharacterMover": {}})");
    Walk({0, 0, 2}, 2);
    EXPECT_THAT(Feet(), IsNear(Vector3(0, 0, 1.3), 0.01));

    enemy->GetComponent<CapsuleCollider>()->SetEnabled(false);
    const auto crate = Spawn(R"({"position": [0, 0.5, 3], "BoxCollider": {}, "RigidBody": {}})");
    mover->SetPushesBodies(true);
    Walk({0, 0, 2}, 1);
    EXPECT_NEAR(crate->GetComponent<RigidBody>()->Velocity().z, 2, 0.01);
}

TEST_F(CharacterMoverTest, BoatWiderThanTallFloatsOnWaterAndIgnoresUnsoundVelocity) {
    AddBox({0, 0.5f, 0}, {200, 1, 200}, "Water");
    AddBox({0, 5, 20.5f}, {50, 10, 1});
    mover->SetCollisionLayers(mover->CollisionLayers() | LayerMask::Of(LayerIndex("Water")));
    // With a radius of 5.2 the capsule would be 10.4 across but is 9 tall. The wall's face is at z
    // = 20, so it stops at 20 - 5.2 = 14.8.
    mover->SetDimensions(5.2f, 9);
    Walk(Vector3(NAN), 0.2f);
    Walk({0, 0, 13}, 3);
    EXPECT_THAT(Feet(), IsNear(Vector3(0, 1, 14.8), 0.02));
}

}  // namespace
}  // namespace nf
