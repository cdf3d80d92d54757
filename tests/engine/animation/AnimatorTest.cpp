/*
 * Plays small hand-made clips on a body with one moving bone and reads the bone's x, so that
 * times, fades and blends can be worked out by hand. Most tests call the animator's own Advance
 * with exact seconds; those about pausing, switching, rebinding and failing handlers run engine
 * frames instead. Callbacks write their names into a shared list, whose order shows which ones
 * fired and when.
 */
#include "engine/animation/Animator.h"

#include "engine/core/Time.h"
#include "support/EngineTest.h"

namespace nf {
namespace {

using testing::ElementsAre;
using Property = ModelChannel::Property;

// Two keys, at zero and at the end, so a value halfway through lies halfway between them. The keys
// have four components because rotations use the same type; the fourth is zero for a position.
AnimationClip::Channel Line(const std::string& bone, float seconds, Vector3 from, Vector3 to) {
    return {bone, {.times = {0, seconds}, .values = {{from, 0}, {to, 0}}}};
}

/// Moves the bone Arm along x.
std::shared_ptr<AnimationClip> Slide(float from, float to, float seconds = 1, bool loop = false) {
    return std::make_shared<AnimationClip>(
        AnimationClip{.length = seconds, .loop = loop, .channels = {Line("Arm", seconds, kRight * from, kRight * to)}});
}

class AnimatorTest : public EngineTest {
protected:
    float ArmX() const { return body->FindDescendant("Arm")->GetTransform().LocalPosition().x; }
    Action<> Note(const std::string& name) {
        return {body, [this, name] { fired.push_back(name); }};
    }

    // The order of these members matters: the animator is found on the body and the base layer on
    // the animator, and members are initialised in the order they are declared.
    Handle<SceneObject> body =
        Spawn(R"({"Animator": {}, "children": [{"name": "Arm"}, {"name": "Shield", "active": false}]})");
    Handle<Animator> animator = body->GetComponent<Animator>();
    AnimationLayer& base = animator->Layer(0);
    std::vector<std::string> fired;
};

TEST_F(AnimatorTest, EventsFireOnceEachAndInOrderAcrossALongFrameAndLoops) {
    const auto state = base.Play(Slide(0, 1, 1, true));
    state->AddEvent(0.7f, Note("late"));
    state->AddEvent(0, Note("first"));
    state->AddEvent(0.2f, Note("early"));

    animator->Advance(0.1f);
    // Goes from 0.1 to 2.3 seconds in one step: early and late of the first round, all three of
    // the second, then first and early of the third. The last advance, to 2.4, passes no event and
    // leaves the arm at 0.4.
    animator->Advance(2.2f);
    animator->Advance(0.1f);

    EXPECT_THAT(fired, ElementsAre("first", "early", "late", "first", "early", "late", "first", "early"));
    EXPECT_NEAR(ArmX(), 0.4f, 1e-4f);
}

TEST_F(AnimatorTest, AClipThatDoesNotLoopEndsOnceAfterItsEventsAndHoldsItsLastFrame) {
    const auto state = base.Play(Slide(0, 3));
    state->onEnd = Note("end");
    state->AddEvent(1, Note("last"));

    // The clip lasts one second and its event sits exactly at the end, so it must still fire, and
    // before onEnd. The second advance must repeat neither.
    animator->Advance(5);
    animator->Advance(5);

    EXPECT_THAT(fired, ElementsAre("last", "end"));
    EXPECT_TRUE(state->IsOver());
    EXPECT_EQ(ArmX(), 3);
}

TEST_F(AnimatorTest, AHandlerMayPlayAnotherClipAndTheOutgoingOneFallsSilent) {
    const auto first = base.Play(Slide(0, 0));
    // The handler starts a fade of two seconds in the middle of a frame. From then on the old
    // clip's events and its onEnd stay silent, even the event already due in that frame.
    first->AddEvent(0.1f, {body, [&] { base.Play(Slide(4, 4), 2); }});
    first->AddEvent(0.2f, Note("due in the same frame"));
    first->AddEvent(0.9f, Note("due during the fade"));
    first->onEnd = Note("end");
    first->onStopped = Note("stopped");

    animator->Advance(0.5f);
    animator->Advance(1);
    // One second into the fade both clips weigh one half: (0 + 4) / 2. The old one counts as
    // playing until the fade is over, when onStopped comes and its time returns to zero.
    EXPECT_FLOAT_EQ(ArmX(), 2);
    EXPECT_TRUE(first->IsPlaying());
    animator->Advance(1);

    EXPECT_THAT(fired, ElementsAre("stopped"));
    EXPECT_EQ(first->Progress(), 0);
}

TEST_F(AnimatorTest, AHandlerMayFailOrDestroyTheAnimator) {
    const auto state = base.Play(Slide(0, 1));
    state->AddEvent(0.1f, {body, [] { Fail("broken handler"); }});
    // Destroys the animator while it is still going through its events. The event after it, due at
    // the same time, must not fire.
    state->AddEvent(0.2f, {body, [&] { body->DestroyNow(); }});
    state->AddEvent(0.2f, Note("too late"));
    ExpectError("broken handler");

    Advance(1);

    EXPECT_FALSE(animator);
    EXPECT_THAT(fired, ElementsAre());
}

TEST_F(AnimatorTest, PlayingTheCurrentClipAgainRestartsNeitherTimeNorFadeNorEvents) {
    base.Play(Slide(0, 0));
    const auto state = base.StateOf(Slide(10, 10));
    state->AddEvent(0, Note("start"));

    for (int i = 0; i < 5; ++i) {
        // Five calls with a fade of one second bring it to one half, hence 5. If each call
        // restarted the fade, the arm would stay near 1.
        base.Play(state, 1);
        animator->Advance(0.1f);
    }

    EXPECT_NEAR(state->Seconds(), 0.5f, 1e-4f);
    EXPECT_NEAR(ArmX(), 5, 1e-3f);
    EXPECT_THAT(fired, ElementsAre("start"));
}

TEST_F(AnimatorTest, AClipThatComesBackFromAFadeSkipsTheEventsItMissedUnlessItHadEnded) {
    const auto state = base.Play(Slide(0, 1)), other = base.StateOf(Slide(0, 0));
    state->AddEvent(0.2f, Note("blow"));
    const auto leaveAndReturn = [&](float seconds) {
        base.Play(other, 10);
        animator->Advance(seconds);
        base.Play(state, 10);
        animator->Advance(0.3f);
    };

    // The state runs on silently while it fades out, to 0.3, and so passes its event at 0.2;
    // coming back takes it on to 0.6 without making up for it. The second absence lasts beyond the
    // clip's end, so the return starts from zero and reaches the event again.
    leaveAndReturn(0.3f);
    EXPECT_THAT(fired, ElementsAre());
    leaveAndReturn(1);
    EXPECT_THAT(fired, ElementsAre("blow"));
}

TEST_F(AnimatorTest, RootMotionIsReportedInWorldSpaceAndMovesNothing) {
    const auto walk = Slide(0, 0, 0.5f, true);
    walk->root = Line("Root", 0.5f, {}, kForward);
    body->GetTransform().SetEuler({0, 90, 0});
    body->GetTransform().SetLocalScale(Vector3(1.5f));
    base.Play(walk)->SetSpeed(2);

    for (const float seconds : {0.1f, 0.2f, 1.3f}) {
        animator->Advance(seconds);
        // One metre in half a second is 2 m/s; the speed of 2 and the scale of 1.5 make it 6, and
        // the yaw of 90 turns forward into right. The longest frame spans several loops and must
        // give the same velocity.
        EXPECT_LT(glm::distance(animator->RootVelocity(), kRight * 6.0f), 1e-3f) << seconds;
    }
    EXPECT_EQ(body->GetTransform().Position(), Vector3());

    base.Play(Slide(0, 1));
    animator->Advance(0.1f);
    EXPECT_EQ(animator->RootVelocity(), Vector3());
}

TEST_F(AnimatorTest, ABlendWeighsItsClipsAndKeepsThemInStep) {
    const auto state = base.AddState({{Slide(0, 2, 1), {0, 0}}, {Slide(10, 12, 3), {1, 0}}, {Slide(50, 50), {0, 1}}});
    base.Play(state);
    state->SetParameter({0.5f, 0});

    animator->Advance(1);

    // The parameter lies midway between the first two clips, so they weigh one half each and the
    // third nothing. The length is (1 + 3) / 2 = 2; after one second both are halfway, at 1 and
    // 11, which averages 6.
    EXPECT_FLOAT_EQ(state->Length(), 2);
    EXPECT_FLOAT_EQ(ArmX(), 6);
}

TEST_F(AnimatorTest, AnAdditiveLayerAddsWhatDiffersFromItsFirstFrame) {
    const auto turning = [](float from, float to) {
        const auto clip = Slide(from, to);
        clip->channels.push_back({"Arm", {.property = Property::Rotation, .times = {0, 1}}});
        for (const float yaw : {from, to}) {
            const Quaternion turn = FromEuler({0, yaw, 0});
            clip->channels.back().keys.values.emplace_back(turn.x, turn.y, turn.z, turn.w);
        }
        return clip;
    };
    base.Play(turning(30, 30));
    animator->Layer(1).additive = true;
    animator->Layer(1).Play(turning(100, 120));

    animator->Advance(1);
    // The additive clip ends at 120 but began at 100, so it adds 20 to the base's 30, for position
    // and yaw alike. Halfway through its fade-out it adds 10, which gives 40.
    EXPECT_FLOAT_EQ(ArmX(), 50);
    EXPECT_NEAR(body->Find("Arm")->GetTransform().LocalEuler().y, 50, 0.01f);

    animator->Layer(1).Stop(1);
    animator->Advance(0.5f);
    EXPECT_FLOAT_EQ(ArmX(), 40);
}

TEST_F(AnimatorTest, WhatAClipSwitchedGoesBackWhenAnotherTakesOver) {
    const auto guard = Slide(0, 0);
    guard->switches["Shield"] = Curve({{0.5f, 1}});
    base.Play(guard);

    animator->Advance(0.4f);
    EXPECT_FALSE(body->Find("Shield")->IsActiveSelf());
    animator->Advance(0.2f);
    EXPECT_TRUE(body->Find("Shield")->IsActiveSelf());
    base.Play(Slide(0, 0), 1);
    // The shield goes back in the first frame of the fade, without waiting for the second that the
    // fade takes.
    Step();
    EXPECT_FALSE(body->Find("Shield")->IsActiveSelf());
}

TEST_F(AnimatorTest, RebindingFindsABoneThatWasReplaced) {
    base.Play(Slide(7, 7));
    Step();
    body->Find("Arm")->DestroyNow();
    SceneObject::Create("Arm", body->Find("Shield"));
    Step();
    // The new bone has the right name, but the animator does not look for it until it is told to
    // rebind.
    EXPECT_EQ(ArmX(), 0);

    animator->Rebind();
    Step();
    EXPECT_EQ(ArmX(), 7);
}

TEST_F(AnimatorTest, StandsStillWhilePausedOrDisabledUnlessItIsOnRealTime) {
    base.Play(Slide(0, 10, 10));
    Time::SetScale(0);
    Advance(1);
    EXPECT_EQ(ArmX(), 0);

    animator->unscaledTime = true;
    // The clip moves one unit a second, and two of these three seconds count, so the arm arrives
    // at 2.
    for (const bool enabled : {true, false, true}) {
        animator->SetEnabled(enabled);
        Advance(1);
    }
    EXPECT_NEAR(ArmX(), 2, 0.05f);
}

TEST_F(AnimatorTest, AMissingOrTruncatedClipIsRefusedByName) {
    EXPECT_THAT([] { AnimationClip::Load("Clips/Human:Waltz"); }, FailsWith("Clips/Human:Waltz"));
    // The clip written next is cut off after five bytes, short of the twelve that a binary glTF
    // header takes. The error must name that file, where the missing clip above is named by its
    // full clip name.
    UseScratchPackage();
    WriteAsset("Clips/Cut.clips.glb", "glTF\x02");
    EXPECT_THAT([] { AnimationClip::Load("Clips/Cut:Walk"); }, FailsWith("Clips/Cut.clips.glb"));
}

}  // namespace
}  // namespace nf
