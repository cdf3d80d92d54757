/*
 * Runs tweens on one Transform and checks where it stands after a known stretch of time. Most
 * cases use MoveTo, whose linear ease makes the expected position simple arithmetic, and Count,
 * which tallies callbacks. A Tween is a handle to a running animation: it can be changed, awaited
 * or asked whether it is active after it has begun, and it may outlast its target.
 */
#include "engine/animation/Tween.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

namespace nf {
namespace {

class TweenTest : public EngineTest {
protected:
    float X() const { return mover->LocalPosition().x; }
    Tween MoveTo(float x, float seconds) {
        return Tween::LocalPosition(mover, {x, 0, 0}, seconds).SetEase(Ease::Linear);
    }
    Action<> Count() {
        return Action<>::Unowned([this] { ++calls; });
    }

    // Initialised after the EngineTest base has been constructed, so the object is created with
    // the engine in place.
    Handle<Transform> mover = SceneObject::Create("Mover")->GetTransform();
    int calls = 0;
};

TEST_F(TweenTest, ReadsItsStartAfterTheDelayEasesOutAndWaitsOutAPause) {
    const Tween tween = Tween::LocalPosition(mover, {6, 0, 0}, 1).SetDelay(0.5f).OnComplete(Count());
    Advance(0.25f);
    mover->SetLocalPosition({2, 0, 0});
    // One second in all, less the delay, puts the tween at 0.5. It starts from the 2 set during
    // the delay, and the default ease has covered 0.75 of the way: 2 + 4 * 0.75 = 5.
    Advance(0.75f);
    EXPECT_NEAR(X(), 5, 1e-3);

    Time::SetScale(0);
    Advance(1);
    EXPECT_NEAR(X(), 5, 1e-3);
    tween.Unscaled();
    Advance(0.5f);
    EXPECT_EQ(X(), 6);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, LoopsRestartTurnBackOrAddUp) {
    const std::pair<LoopType, float> cases[] = {
        {LoopType::Restart, 1}, {LoopType::Yoyo, 3}, {LoopType::Incremental, 5}};
    for (const auto& [type, expected] : cases) {
        mover->SetLocalPosition({});
        // After 1.25 seconds the second pass is a quarter done: Restart gives 1, Yoyo comes back
        // from 4 to 3, and Incremental adds 1 to the 4 already gained.
        MoveTo(4, 1).SetLoops(Tween::kForever, type);
        Advance(1.25f);
        EXPECT_NEAR(X(), expected, 1e-3);
        // The endless tween has to go before the next case, or two would drive the same position.
        EXPECT_EQ(Tween::KillTarget(mover), 1);
    }
}

// One pass lasts 3 seconds: the move to 2 with the scaling beside it, a second of waiting, then
// the move to 10.
TEST_F(TweenTest, ASequenceRunsItsStepsInOrderInEveryLoopHoweverLongTheFrame) {
    Tween::Sequence(mover)
        .AppendCallback(Count())
        .Append(MoveTo(2, 1))
        .Join(Tween::Scale(mover, Vector3(3), 0.5f))
        .AppendInterval(1)
        .Append(MoveTo(10, 1))
        .AppendCallback(Count())
        .SetLoops(2)
        .Unscaled();

    engine->Tick(2.5f);
    EXPECT_NEAR(X(), 6, 1e-3);
    EXPECT_EQ(mover->LocalScale().x, 3);
    EXPECT_EQ(calls, 1);
    // At 3.5 the first pass has made its closing call and the second its opening one, so calls
    // goes from 1 to 3. X starts over from 0 and is halfway to 2.
    engine->Tick(1);
    EXPECT_NEAR(X(), 1, 1e-3);
    EXPECT_EQ(calls, 3);
    engine->Tick(9);
    EXPECT_EQ(X(), 10);
    EXPECT_EQ(calls, 4);
}

// Both parameters are taken by value, so the coroutine keeps its own copies while it is suspended.
Task AwaitThenCall(Tween tween, Action<> then) {
    co_await tween;
    then();
}

TEST_F(TweenTest, OneThatOutlivesItsTargetEndsQuietlyAndReleasesItsWaiter) {
    const Tween tween = MoveTo(1, 1).OnComplete(Action<>::Unowned([] { ADD_FAILURE(); }));
    Scheduler::Start(AwaitThenCall(tween, Count()));
    Advance(0.5f);
    mover->GetObject().DestroyNow();
    Advance(1);
    // The waiter resumes although the target is gone, while OnComplete is never called.
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, AShakeStaysWithinItsStrengthHoldsWhilePausedAndEndsWhereItBegan) {
    const Vector3 start(1, 2, 3);
    mover->SetLocalPosition(start);
    mover->SetLocalEuler({0, 180, 0});
    const Quaternion facing = mover->LocalRotation();
    Tween::ShakePosition(mover, Vector3(0.5f), 1);
    Tween::ShakeRotation(mover, Vector3(10), 1);

    float farthest = 0;
    for (int frame = 0; frame < 20; ++frame) {
        Step();
        farthest = std::max(farthest, glm::distance(mover->LocalPosition(), start));
    }
    EXPECT_GT(farthest, 0.05f);
    // Each axis may stray by up to 0.5, so the farthest corner is about 0.87 away.
    EXPECT_LE(farthest, glm::length(Vector3(0.5f)) + 1e-4f);

    Time::SetScale(0);
    const Vector3 held = mover->LocalPosition();
    Advance(2);
    EXPECT_EQ(mover->LocalPosition(), held);

    Time::SetScale(1);
    Advance(1);
    EXPECT_EQ(mover->LocalPosition(), start);
    EXPECT_LT(glm::angle(glm::inverse(facing) * mover->LocalRotation()), 1e-3f);
}

}  // namespace
}  // namespace nf
