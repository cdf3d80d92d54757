/*
 * Checks the alert rings that point at enemies around the player, from the bare angle and
 * screen-edge arithmetic up to the rings' life in the level. The first two tests call pure
 * functions with fixed vectors. The others share a fixture with one enemy: they set its alert or
 * state, let the level step, and read the result from the ring's objects and from the list of
 * indicators.
 */
#include "level/IndicatorCore.h"

#include "engine/ui/Image.h"
#include "level/LevelCore.h"
#include "level/LevelFxFixture.h"

namespace nf {
namespace {

// The mapping is piecewise linear: the first 60 degrees to either side are stretched by 1.5, the
// remaining 120 are squeezed by 0.75. So 90 degrees to the right gives 90 + 30 * 0.75 = 112.5, and
// the left mirrors it as 360 - 112.5 = 247.5.
TEST(AlertIndicatorTest, TheRingGivesTheUpperHalfToTheHundredAndTwentyDegreesInFront) {
    const Vector3 forward{0, 0, 1};
    const struct {
        Vector3 direction;
        float ringDegrees;
    } cases[] = {
        {{0, 0, 5}, 0},             // straight ahead: the top
        {{0, 0, -5}, 180},          // behind
        {{0.866f, 0, 0.5f}, 90},    // 60 degrees to the right: the right-hand edge
        {{1, 0, 0}, 112.5f},        // 90 degrees to the right
        {{-1, 0, 0}, 247.5f},       // 90 degrees to the left
        {{-0.866f, 0, 0.5f}, 270},  // 60 degrees to the left
        {{0, 0, 0}, 0},             // on top of the player
    };
    for (const auto& [direction, ringDegrees] : cases) {
        EXPECT_NEAR(AlertIndicator::GetAngleByDir(forward, direction), ringDegrees, 0.05f) << direction.x;
    }
}

TEST(AlertIndicatorTest, AMarkOffTheScreenGoesToTheEdgeOnTheSideWhereThePointLies) {
    using ScreenDirectionIndicatorTools::GetArrowIndicatorPositionAndAngle;
    // The bounds are half extents around the centre, so marks stay within x 96 to 1824 and y 108
    // to 972.
    const Vector2 centre{960, 540}, bounds{864, 432};

    const auto right = GetArrowIndicatorPositionAndAngle({5000, 540, 10}, centre, bounds);
    EXPECT_NEAR(right.position.x, 960 + 864, 0.01f);
    EXPECT_NEAR(right.position.y, 540, 0.01f);
    EXPECT_NEAR(right.angle, 0, 1e-5f);

    const auto above = GetArrowIndicatorPositionAndAngle({1060, 5000, 10}, centre, bounds);
    EXPECT_NEAR(above.position.y, 540 + 432, 0.01f);
    // The offset (100, 4460) is scaled as a whole until y meets 432, which leaves x about 9.7
    // right of the centre.
    EXPECT_GT(above.position.x, 960);

    // Behind the camera the projection is mirrored: the point really lies to the left.
    const auto behind = GetArrowIndicatorPositionAndAngle({1500, 540, -10}, centre, bounds);
    // The offset of 540 would fit within the bounds, yet a point behind is still pushed out to the
    // edge.
    EXPECT_NEAR(behind.position.x, 960 - 864, 0.01f);
}

class IndicatorCoreTest : public LevelFxTest {
protected:
    // Reads the part's own active flag, not its parents', and needs the ring to be assigned first.
    bool Shows(const char* part) const { return ring->GetObject().Find(part)->IsActiveSelf(); }

    Handle<FakeEnemy> enemy = MakeEnemy({0, 0, 8});
    Handle<AlertIndicator> ring;
    IndicatorCore& indicators = IndicatorCore::Ins();
};

TEST_F(IndicatorCoreTest, TheGaugeFillsTurnsRedAndTheRingGoesWhenTheEnemyDies) {
    enemy->alert = 0.5f;
    ring = indicators.GenAlertIndicator(enemy);
    ASSERT_TRUE(ring);
    EXPECT_TRUE(ring->GetObject().IsActiveSelf());
    EXPECT_TRUE(Shows("Ring/Yellow"));
    EXPECT_FALSE(Shows("Ring/Red"));
    // The fill is the alert value itself, already applied on creation, before any step.
    EXPECT_FLOAT_EQ(ring->GetObject().Find("Ring/Yellow")->GetComponent<Image>()->FillAmount(), 0.5f);

    enemy->alert = 1;
    Step();
    EXPECT_FALSE(Shows("Ring/Yellow"));
    EXPECT_TRUE(Shows("Ring/Red"));
    EXPECT_TRUE(Shows("Ring")) << "without a player, no enemy is in plain sight";

    indicators.OnTimelineStart();
    EXPECT_FALSE(ring->GetObject().IsActiveSelf());
    indicators.OnTimelineEnd();
    EXPECT_TRUE(ring->GetObject().IsActiveSelf());

    enemy->state = EnemyState::Dead;
    Step();
    EXPECT_FALSE(ring->GetObject().IsActiveSelf()) << "back in its pool";
    // Stops the test here if the list is empty, since the next line indexes it.
    ASSERT_EQ(indicators.Indicators().size(), 1u);
    EXPECT_FALSE(indicators.Indicators()[0]) << "an empty slot, until the next update";
    Step();
    EXPECT_TRUE(indicators.Indicators().empty());
}

TEST_F(IndicatorCoreTest, AnEnemyWithNothingToShowGetsNoRingAndAllGoWithTheLevel) {
    EXPECT_FALSE(indicators.GenAlertIndicator(enemy));
    EXPECT_TRUE(indicators.Indicators().empty());

    enemy->alert = 0.2f;
    ring = indicators.GenAlertIndicator(enemy);
    const Handle<FakeEnemy> another = MakeEnemy({4, 0, 0}, EnemyClass::SangShiNv);
    another->alert = 0.7f;
    const Handle<AlertIndicator> other = indicators.GenAlertIndicator(another);
    ASSERT_TRUE(other);
    EXPECT_NE(other, ring);
    indicators.RecycleAll();
    EXPECT_TRUE(indicators.Indicators().empty());
    EXPECT_FALSE(ring->GetObject().IsActiveSelf());

    // The pool hands each out once.
    const Handle<AlertIndicator> first = indicators.GenAlertIndicator(enemy);
    // Asking twice for the same enemy yields two different handles.
    const Handle<AlertIndicator> second = indicators.GenAlertIndicator(enemy);
    EXPECT_NE(first, second);
}

TEST_F(IndicatorCoreTest, AnEnemyThatBecomesAlertGetsOneRingUntilItCalmsDown) {
    enemy->alert = 0.3f;
    LevelCore::Ins().OnEnemyEnterAlert(enemy);
    // The repeated call must leave the count at one.
    LevelCore::Ins().OnEnemyEnterAlert(enemy);
    ASSERT_EQ(indicators.Indicators().size(), 1u);
    EXPECT_TRUE(LevelCore::Ins().IsEnemyInFightOrAlert(enemy));

    LevelCore::Ins().OnEnemyExitAlert(enemy);
    EXPECT_FALSE(LevelCore::Ins().IsEnemyInFightOrAlert(enemy));
}

}  // namespace
}  // namespace nf
