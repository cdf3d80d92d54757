/*
 * Leads an agent round the corner of an L-shaped floor and records its callbacks as letters. The
 * agent only gives a direction; the test moves the body itself.
 */
#include "framework/PathAgentPhysics.h"

#include "support/EngineTest.h"
#include "support/PhysicsFixture.h"

namespace nf {
namespace {

class PathAgentPhysicsTest : public EngineTest {
protected:
    PathAgentPhysicsTest() {
        std::vector<NavTriangle> bend;
        AddNavFloor(bend, {-1, 0, -1}, {1, 0, 6});
        AddNavFloor(bend, {1, 0, 4}, {6, 0, 6});
        UseScratchPackage();
        // The mesh must be written before the surface that names it is spawned.
        WriteAsset("Bend.navmesh", BuildNavMesh(bend));
        agent = Spawn(R"({"NavSurface": {"mesh": "Bend"}})")->AddComponent<PathAgentPhysics>();
    }

    Action<> Note(char mark) {
        return {agent, [this, mark] { calls += mark; }};
    }

    static constexpr Vector3 kEnd{5, 0, 5};
    Handle<PathAgentPhysics> agent;
    std::string calls;
};

TEST_F(PathAgentPhysicsTest, SteersRoundTheBendAtAnyHeightAndRunsOnlyTheLastCallback) {
    agent->MoveTo({0, 0, 3}, Note('a'));
    ASSERT_TRUE(agent->MoveTo(kEnd, Note('b')));
    EXPECT_GT(agent->GetMoveDir().z, 0.95);

    Transform& body = agent->GetTransform();
    // Three units above the floor, the agent must still steer and arrive, so height does not
    // count.
    body.SetPosition({0, 3, 0});
    EXPECT_TRUE(StepUntil([&] {
        body.SetPosition(body.Position() + agent->GetMoveDir() * 0.05f);
        return !agent->IsMoving();
    }));
    EXPECT_THAT(Flat(body.Position()), IsNear(kEnd, 0.4));
    EXPECT_EQ(calls, "b");
    EXPECT_GT(agent->GetMoveDir().x, 0.9);
}

TEST_F(PathAgentPhysicsTest, CallsBackAtOnceWithoutAPathAndNeverAfterAStop) {
    EXPECT_FALSE(agent->MoveTo({50, 0, 0}, Note('a')));
    EXPECT_FALSE(agent->IsMoving());

    agent->MoveTo({0, 0, 3}, Note('b'));
    agent->StopMove();
    // Standing on the old target would set off the callback if the move were still alive.
    agent->GetTransform().SetPosition({0, 0, 3});
    Step(2);
    EXPECT_EQ(calls, "a");
}

TEST_F(PathAgentPhysicsTest, MoveBegunByAnImmediateArrivalGoesOn) {
    // The target is where the agent already stands, so the callback runs inside MoveTo. The outer
    // call must not end the move begun there.
    agent->MoveTo({}, {agent, [this] { agent->MoveTo(kEnd); }});
    EXPECT_TRUE(agent->IsMoving());
}

}  // namespace
}  // namespace nf
