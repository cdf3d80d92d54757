/*
 * Starts coroutines on the Scheduler, steps through frames and compares the trace they write. A
 * task runs until its first wait inside Start, after which the Scheduler resumes it by frame, time
 * or condition. The handle from Start is used to stop, pause or query it. Member coroutines of
 * Worker test the lifetime of a task and of the object behind it.
 */
#include "engine/core/Task.h"

#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "support/EngineTest.h"

namespace nf {
namespace {

using testing::ElementsAre;
using Trace = std::vector<std::string>;

// The text is taken by value because the coroutine outlives the caller's argument; the trace is
// only pointed to and must outlive the task.
Task Note(Trace* trace, std::string text, float afterSeconds) {
    co_await Seconds(afterSeconds);
    trace->push_back(text);
}

Task AwaitTruth(Trace* trace) {
    co_await Until([] { return true; });
    trace->push_back("condition");
}

Task Parent(Trace* trace) {
    trace->push_back("begun");
    co_await Note(trace, "child", 1);
    trace->push_back("parent");
}

struct Worker : Component {
    Task StopItself(Trace* trace) {
        co_await NextFrame();
        // Stopping takes effect at the next wait, so the coroutine and its object must stay usable
        // until then.
        Scheduler::Stop(handle);
        trace->push_back(secret);
        co_await NextFrame();
        trace->push_back("resumed");
    }

    Task Outlive(Trace* trace) {
        co_await Until([this] { return !IsAlive(); });
        co_await Seconds(0.1);
        // The task keeps the component's memory, so its fields and even the object's name can be
        // read after destruction.
        trace->push_back(secret + " of " + GetObject().Name());
    }

    TaskHandle handle = 0;
    std::string secret = "a text too long for the small-string buffer";
};

class TaskTest : public EngineTest {
protected:
    Trace trace;
};

TEST_F(TaskTest, FirstStepRunsInsideStartAndTheParentFollowsItsChildAtOnce) {
    Scheduler::Start(Parent(&trace));
    EXPECT_THAT(trace, ElementsAre("begun"));
    // A frame is a sixtieth of a second, so this stops one frame short.
    Step(59);
    EXPECT_THAT(trace, ElementsAre("begun"));
    Step();
    EXPECT_THAT(trace, ElementsAre("begun", "child", "parent"));
}

TEST_F(TaskTest, OnlyGameSecondsFreezeWhilePaused) {
    Time::SetScale(0);
    Scheduler::Start(Note(&trace, "game", 1));
    Scheduler::Start(Note(&trace, "real", 1), TaskStage::RealTime);
    Scheduler::Start(AwaitTruth(&trace));
    // Even a condition that already holds is not answered within Start.
    EXPECT_TRUE(trace.empty());

    Advance(2);
    EXPECT_THAT(trace, ElementsAre("condition", "real"));
    Time::SetScale(1);
    Advance(1);
    EXPECT_THAT(trace, ElementsAre("condition", "real", "game"));
}

TEST_F(TaskTest, TagsLayersAndPausesSelectTheirTasksAndAStoppedParentsChildGoesOn) {
    Scheduler::Start(Note(&trace, "tagged", 1), {.tag = "a"});
    Scheduler::Start(Note(&trace, "layered", 1), {.layer = 7});
    const TaskHandle paused = Scheduler::Start(Note(&trace, "paused", 1));
    const TaskHandle parent = Scheduler::Start(Parent(&trace));

    // Each call returns how many tasks it stopped, one apiece.
    EXPECT_EQ(Scheduler::StopTag("a") + Scheduler::StopLayer(7) + Scheduler::Stop(parent), 3);
    // Ended tasks are not counted again, and an empty tag does not match the untagged task still
    // waiting.
    EXPECT_EQ(Scheduler::StopTag("a") + Scheduler::StopTag("") + Scheduler::Stop(parent) + Scheduler::Stop(0), 0);
    Scheduler::Pause(paused);
    Advance(2);
    EXPECT_TRUE(Scheduler::IsRunning(paused));
    Scheduler::Resume(paused);
    // The pause did not use up any of the wait, so a full second is still due. The stopped
    // parent's child has meanwhile finished without it.
    Advance(0.9f);
    EXPECT_THAT(trace, ElementsAre("begun", "child"));
    Advance(0.1f);
    EXPECT_EQ(trace.back(), "paused");
}

TEST_F(TaskTest, EachHandleFindsItsOwnTaskOnceTheTasksAroundItHaveEnded) {
    std::vector<TaskHandle> handles;
    for (int i = 0; i < 6; ++i) {
        handles.push_back(Scheduler::Start(Note(&trace, std::to_string(i), i % 2 == 0 ? 0.5f : 1.0f)));
    }
    Scheduler::Stop(handles[2]);
    // The tasks with even numbers end at 0.5, except 2, which was stopped; those with odd numbers
    // wait until 1.
    Advance(0.6f);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Scheduler::IsRunning(handles[i]), i % 2 == 1) << i;

    const TaskHandle late = Scheduler::Start(Note(&trace, "late", 0.1f));
    Scheduler::Pause(handles[5]);
    EXPECT_EQ(Scheduler::Stop(handles[3]), 1);
    // A handle whose task has ended stops nothing, and must not hit the newcomer instead.
    EXPECT_EQ(Scheduler::Stop(handles[4]), 0);
    EXPECT_TRUE(Scheduler::IsRunning(late));
    EXPECT_TRUE(Scheduler::IsPaused(handles[5]));
    Advance(0.5f);
    EXPECT_THAT(trace, ElementsAre("0", "4", "late", "1"));
    EXPECT_FALSE(Scheduler::IsRunning(late));
    EXPECT_TRUE(Scheduler::IsRunning(handles[5]));
}

TEST_F(TaskTest, ATaskThatStopsItselfRunsToItsNextWait) {
    const auto worker = SceneObject::Create("Worker")->AddComponent<Worker>();
    // The first step only reaches NextFrame, so the handle is stored before the task uses it to
    // stop itself.
    worker->handle = Scheduler::Start(worker->StopItself(&trace));
    Step(3);
    EXPECT_THAT(trace, ElementsAre(worker->secret));
}

TEST_F(TaskTest, AMemberTaskOutlivesItsObject) {
    const auto worker = SceneObject::Create("Worker")->AddComponent<Worker>();
    // Built beforehand, because the worker cannot be reached through its handle once destroyed.
    const std::string expected = worker->secret + " of Worker";
    Scheduler::Start(worker->Outlive(&trace));
    worker->GetObject().DestroyNow();
    Advance(0.2f);
    EXPECT_THAT([&] { worker->IsAlive(); }, FailsWith("destroyed Worker"));
    EXPECT_THAT(trace, ElementsAre(expected));
}

Task Stumble() {
    co_await NextFrame();
    Fail("no footing");
}

TEST_F(TaskTest, AFailureEndsOnlyItsTaskAndNamesIt) {
    ExpectError("Stumble(): no footing");
    const TaskHandle failing = Scheduler::Start(Stumble());
    Scheduler::Start(Note(&trace, "other", 0));
    // Both tasks are due in this frame, and the failure of one must not keep the other from
    // running.
    Step();
    EXPECT_FALSE(Scheduler::IsRunning(failing));
    EXPECT_THAT(trace, ElementsAre("other"));
}

}  // namespace
}  // namespace nf
