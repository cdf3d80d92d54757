/*
 * Steps a burst effect and its trailing child, by hand and by the engine's clock, and checks which
 * particles are alive.
 */
#include "engine/render/ParticleSystem.h"

#include "support/EngineTest.h"

namespace nf {
namespace {

class ParticleSystemTest : public EngineTest {
protected:
    Handle<SceneObject> effect = Spawn(R"({
        "ParticleSystem": {"burst": 3, "life": 1, "speed": 2, "cone": 0},
        "children": [{"name": "Trail", "ParticleSystem": {"rate": 10, "duration": 2, "life": 0.45}}]})");
    Handle<ParticleSystem> root = effect->GetComponent<ParticleSystem>();
    Handle<ParticleSystem> trail = effect->Find("Trail")->GetComponent<ParticleSystem>();
};

TEST_F(ParticleSystemTest, OncePausedItAndItsChildrenMoveOnlyByHandEvenWhileHidden) {
    root->Pause();
    Advance(0.5f);
    EXPECT_TRUE(root->Particles().empty() && trail->Particles().empty());

    // The burst appears in the first 0.01 s and then moves for 0.5 s at speed 2, hence z = 1. Of
    // the trail's particles, those older than 0.45 s are gone.
    root->Simulate(0.01f);
    root->SetEnabled(false);
    root->Simulate(0.5f);
    root->SetEnabled(true);
    Advance(0.5f);

    ASSERT_EQ(root->Particles().size(), 3u);
    EXPECT_NEAR(root->Particles()[0].position.z, 1, 1e-4f);
    EXPECT_EQ(trail->Particles().size(), 5u);
}

TEST_F(ParticleSystemTest, RunsOutAndStartsOverWhenItsObjectIsReused) {
    // The trail stops emitting at 2 s and its last particle dies by 2.45 s.
    Advance(2.5f);
    EXPECT_TRUE(root->Particles().empty() && trail->Particles().empty());

    effect->SetActive(false);
    effect->SetActive(true);
    Step();

    EXPECT_EQ(root->Particles().size(), 3u);
    EXPECT_EQ(trail->Particles().size(), 1u);
}

}  // namespace
}  // namespace nf
