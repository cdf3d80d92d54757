/*
 * Runs the resting hands as one endless coroutine that picks a pose each frame: move input above a
 * small threshold gives run or walk, anything less gives idle, and long stillness gives relax. The
 * loop has no exit of its own, so End() stops it through Break(). The timer and the smoothing
 * state are locals of Run(), so each entry begins with a fresh count.
 */
#include "player/actions/PlayerAction_None.h"

#include "framework/TimeTools.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "player/anim/AnimKey.h"

namespace nf {
namespace {

constexpr float kMovingInput = 0.01f;
constexpr float kWalkSmoothSeconds = 0.2f;
/// Of stillness before the hands relax, and again after each time.
constexpr float kRelaxAfterSeconds = 10;

/// Critically damped: follows `target` without overshoot, and settles in about `smoothTime`.
Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float dt) {
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) by a polynomial. With a smoothTime of 0.2 omega is 10, so a frame of
    // 0.02 s gives x = 0.2 and a decay of about 0.819.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector2 change = current - target;
    const Vector2 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    Vector2 result = target + (change + temp) * decay;
    // Never past the target.
    if (glm::dot(target - current, result - target) > 0) {
        result = target;
        // The result equals the target by now, so this leaves a velocity of zero.
        velocity = (result - target) / std::max(dt, 1e-6f);
    }
    return result;
}

}  // namespace

void PlayerAction_None::End() {
    // Breaking stops the idle task, which carries this action's tag.
    Break();
}

Task PlayerAction_None::Run(PlayerActionArgs args) {
    // Death must outlast the return to idle, so that status is not overwritten.
    if (owner->CurStatus() != PlayerStatus::Dead) owner->SetCurStatus(PlayerStatus::None);
    const float fadeTime = args.fadeTime;
    float idleTime = 0;
    Vector2 smoothed, smoothing;
    // The wait sits in the loop's step, so `continue` passes through it too and cannot spin within
    // one frame.
    for (bool firstFrame = true;; firstFrame = false, co_await NextFrame()) {
        PlayerAnimModule& anim = owner->AnimModule();
        const PlayerCore& core = PlayerCore::Ins();
        const Vector2 move = core.MoveDir();
        if (glm::length(move) > kMovingInput) {
            idleTime = 0;
            const auto ctrl = owner->CharacterCtrl();
            if (ctrl && ctrl->IsSprinting()) {
                anim.PlayPlayerAnim(AnimKey::Run, fadeTime, 0, 1);
            } else {
                // Advances on walking frames alone; after a stop or a sprint the next walk blends
                // on from the last direction.
                smoothed = SmoothDamp(smoothed, move, smoothing, kWalkSmoothSeconds, Time::Delta());
                if (const Handle<AnimUnit> walk = anim.PlayPlayerAnim(AnimKey::Walk, fadeTime, 0, 1)) {
                    walk->SetDirection(smoothed);
                }
            }
        } else {
            idleTime += TimeTools::DeltaTime();
            if (idleTime > kRelaxAfterSeconds) {
                if (core.IsInBoat()) {
                    idleTime = 0;
                } else {
                    const Handle<AnimUnit> relax = anim.PlayPlayerAnim(AnimKey::Relax, 0, 0, 1);
                    const float relaxSeconds = relax ? relax->Length() : 0;
                    // With a relax unit of 4 seconds, the pose is asked for while idleTime goes
                    // from 10 to 14, then the count restarts. Without a unit it restarts at once.
                    if (idleTime > relaxSeconds + kRelaxAfterSeconds) idleTime = 0;
                }
                // Skips the idle below, which would replace the relax pose in the same frame.
                continue;
            }
            anim.PlayPlayerAnim(AnimKey::Idle, fadeTime, 0, 1);
        }
        // So that the new pose shows in the frame in which the hands came to rest.
        if (firstFrame && owner->AnimationComponent()) owner->AnimationComponent()->Advance(TimeTools::DeltaTime());
    }
}

}  // namespace nf
