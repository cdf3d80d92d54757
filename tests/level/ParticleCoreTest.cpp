/*
 * Spawns effects through ParticleCore and follows them through their lifetime, freezing and reuse.
 * The fixture makes a sandbox current first, because effects are refused without one. The tests
 * then move time on and look at the proxy's object: for a pooled effect, inactive means that it
 * has gone back to its pool. Spark's half second is the measure for the times chosen.
 */
#include "level/ParticleCore.h"

#include "engine/render/ParticleSystem.h"
#include "framework/AssetMgr.h"
#include "framework/ResSandbox.h"
#include "level/LevelFxFixture.h"

namespace nf {
namespace {

constexpr const char* kSpark = "Fixtures/Spark";  // Lives half a second.
constexpr const char* kGlow = "Fixtures/Glow";    // Lives until removed, and plays while paused.

class ParticleCoreTest : public LevelFxTest {
protected:
    // The sandbox member is already spawned when this body runs, as members are initialised first.
    ParticleCoreTest() { ResSandbox::SetCurrent(sandbox); }

    static size_t ParticlesOf(const Handle<ParticleProxy>& proxy) {
        return proxy->GetComponent<ParticleSystem>()->Particles().size();
    }

    Handle<ResSandbox> sandbox = Spawn(R"({"ResSandbox": {}})")->GetComponent<ResSandbox>();
    ParticleCore& effects = ParticleCore::Ins();
};

TEST_F(ParticleCoreTest, AnEffectStandsStillWithTheGameExpiresOnGameTimeAndIsReused) {
    const Handle<ParticleProxy> spark = effects.LoadParticleAtPointSync(kSpark, {1, 2, 3}, {0, 90, 0});
    ASSERT_TRUE(spark);
    EXPECT_TRUE(spark->GetObject().IsActiveInHierarchy());
    EXPECT_EQ(spark->GetTransform().Position(), Vector3(1, 2, 3));
    Step(3);
    const size_t born = ParticlesOf(spark);
    EXPECT_GT(born, 0u);

    Time::SetScale(0);
    // Four times the spark's lifetime, none of which counts while game time stands still.
    Advance(2);
    EXPECT_TRUE(spark->GetObject().IsActiveSelf());
    Time::SetScale(1);
    Advance(0.4f);
    EXPECT_TRUE(spark->GetObject().IsActiveSelf());
    // The 0.4 s before left it just short of its half second; these 0.2 s take it past.
    Advance(0.2f);
    EXPECT_FALSE(spark->GetObject().IsActiveSelf()) << "back in its pool";

    const Handle<ParticleProxy> again = effects.LoadParticleAtPointSync(kSpark, {}, {});
    // The same proxy is handed out again, emptied of its old particles.
    EXPECT_EQ(again, spark);
    EXPECT_EQ(ParticlesOf(again), 0u) << "from its first frame";
}

TEST_F(ParticleCoreTest, FrozenEffectsGoOnFromTheSameFrameAndOnlyThoseListedAtTheTimeFreeze) {
    const Handle<ParticleProxy> spark = effects.LoadParticleAtPointSync(kSpark, {}, {});
    Advance(0.3f);
    effects.PauseAllParticles();
    // Spawned after the pause, so it is not frozen and runs out during the second that follows.
    const Handle<ParticleProxy> later = effects.LoadParticleAtPointSync(kSpark, {}, {});
    Advance(1);
    EXPECT_TRUE(spark->GetObject().IsActiveSelf());
    // Freezing switches off the particle system and leaves the object active, so the effect is not
    // taken for a pooled one.
    EXPECT_FALSE(spark->GetComponent<ParticleSystem>()->IsEnabled()) << "hidden";
    EXPECT_FALSE(later->GetObject().IsActiveSelf()) << "was not frozen, so it expired";

    effects.ResumeAllParticles();
    EXPECT_TRUE(spark->GetComponent<ParticleSystem>()->IsEnabled());
    // 0.3 s before the freeze and 0.15 s now make 0.45 s, still under half a second; the next 0.1
    // s make 0.55 s. The frozen second is not counted.
    Advance(0.15f);
    EXPECT_TRUE(spark->GetObject().IsActiveSelf());
    Advance(0.1f);
    EXPECT_FALSE(spark->GetObject().IsActiveSelf()) << "its lifetime counted on from where it stopped";
}

TEST_F(ParticleCoreTest, AnEffectRemovedWhileFrozenComesBackFromItsPoolPlaying) {
    const Handle<ParticleProxy> spark = effects.LoadParticleAtPointSync(kSpark, {}, {});
    effects.PauseAllParticles();
    // Goes back to the pool with its particle system still switched off by the freeze; the next
    // user must get it switched on and with a full lifetime.
    spark->RecycleOrDestroy();
    effects.ResumeAllParticles();

    const Handle<ParticleProxy> again = effects.LoadParticleAtPointSync(kSpark, {}, {});
    ASSERT_EQ(again, spark);
    EXPECT_TRUE(again->GetComponent<ParticleSystem>()->IsEnabled());
    Advance(0.6f);
    EXPECT_FALSE(again->GetObject().IsActiveSelf()) << "it lived its half second";
}

TEST_F(ParticleCoreTest, OnlySpawnedEffectsExpireAndNoneSpawnWithoutALevel) {
    const Handle<ParticleProxy> glow = effects.LoadParticleSync(kGlow, nullptr);
    // Made from the same asset but not through ParticleCore, so nothing counts down its lifetime.
    const Handle<ParticleProxy> placed = Spawn(R"({"extends": "Fixtures/Spark"})")->GetComponent<ParticleProxy>();
    Time::SetScale(0);
    Advance(1);
    EXPECT_GT(ParticlesOf(glow), 0u) << "plays on unscaled time";
    Time::SetScale(1);
    Advance(3);
    EXPECT_TRUE(glow->GetObject().IsActiveSelf());
    EXPECT_TRUE(placed->GetObject().IsActiveSelf());

    glow->RecycleOrDestroy();
    EXPECT_FALSE(glow->GetObject().IsActiveSelf());
    // The last argument turns pooling off, so removal destroys the object. The handle reads as
    // empty after the next step.
    const Handle<ParticleProxy> once = effects.LoadParticleSync(kSpark, nullptr, false);
    once->RecycleOrDestroy();
    Step();
    EXPECT_FALSE(once);
    EXPECT_EQ(AssetMgr::HandleCount(kSpark), 0) << "the unpooled load was let go of";

    // Without a current sandbox both ways of loading return an empty handle.
    ResSandbox::SetCurrent(nullptr);
    EXPECT_FALSE(effects.LoadParticleSync(kSpark, nullptr));
    EXPECT_FALSE(effects.LoadParticleAtPointSync(kSpark, {}, {}));
}

}  // namespace
}  // namespace nf
