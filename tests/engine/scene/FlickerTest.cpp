/*
 * Checks that a lamp's flicker runs on game time and rests while the lamp is inactive.
 */
#include "engine/core/Time.h"
#include "support/EngineTest.h"

namespace nf {
namespace {

class FlickerTest : public EngineTest {
protected:
    bool IsLit() const { return lamp->Find("Lit")->IsActiveSelf(); }

    Handle<SceneObject> lamp = Spawn(R"({"extends": "Fixtures/FailingLamp", "with": {"onSeconds": [1, 1]}})");
};

TEST_F(FlickerTest, GoesDarkAfterItsSpellOfGameTimeAndComesBack) {
    // Two seconds at scale 0 must use up none of the one-second spell, so the lamp is still lit
    // 0.95 game seconds later.
    Time::SetScale(0);
    Advance(2);
    Time::SetScale(1);
    Advance(0.95f);
    EXPECT_TRUE(IsLit());

    EXPECT_TRUE(StepUntil([&] { return !IsLit(); }, 0.1f));
    EXPECT_TRUE(StepUntil([&] { return IsLit(); }, 0.25f));
}

TEST_F(FlickerTest, RestsWhileItsObjectIsInactive) {
    lamp->SetActive(false);

    EXPECT_FALSE(StepUntil([&] { return !IsLit(); }, 3));
}

}  // namespace
}  // namespace nf
