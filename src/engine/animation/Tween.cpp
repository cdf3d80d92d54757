/*
 * Runs tweens and sequences as shared State objects, which Tween handles point to and the Tweens
 * system advances in its phase. A pass adds the frame time to elapsed and calls Seek, which works
 * out the loop and the progress within it; Show gives the eased progress to apply and on to the
 * steps of a sequence. Steps are States too, but marked nested: the system lets go of them and
 * their sequence seeks them instead. Killing only sets a mark, and marked tweens are cleared at
 * the end of a pass, so a callback may kill its own tween.
 */
#include "engine/animation/Tween.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace nf {

struct Tween::State {
    struct Step {
        double start;
        std::shared_ptr<State> tween;
    };

    // The delay counts once, before the first loop, and a count of 0 plays as 1: a delay of 0.5
    // with 3 loops of 2 seconds makes 6.5.
    double TotalSeconds() const {
        return loops < 0 ? std::numeric_limits<double>::infinity() : delay + seconds * std::max(loops, 1);
    }

    /// Moves to a time since the tween was made, in either direction.
    void Seek(double time, bool withCallbacks) {
        const double total = TotalSeconds();
        time = time >= total - kTolerance ? total : std::max(time, 0.0);
        // Before the start this waits for the delay. Afterwards the same time twice does nothing,
        // which keeps a finished step from completing again each frame.
        if (ended || !target || (begun ? time == position : time < delay)) return;
        const Ref<Object> pinned = target.Pin();
        position = time;
        if (!std::exchange(begun, true)) {
            if (withCallbacks) onStart();
            // After onStart, so that a start value set there is the one read; the callback may
            // also have ended the target.
            if (begin && target) apply = begin();
        }

        const bool finished = time == total;
        const double cycles = finished ? std::max(loops, 1) : seconds > 0 ? std::max(time - delay, 0.0) / seconds : 0;
        // At the end this steps back one, to show the last loop at 1 and not a next one at 0. With
        // delay 0.5 and 3 loops of 2 seconds, time 5 gives 2.25, so loop 2 at 0.25; time 6.5 gives
        // 3, so loop 2 at 1. The cap keeps the cast within int.
        const int cycle = static_cast<int>(std::min(cycles, 1e9)) - finished;
        if (cycle > lastCycle && !steps.empty()) Wrap(withCallbacks);
        lastCycle = cycle;
        Show(static_cast<float>(cycles - cycle), cycle, withCallbacks);
        if (withCallbacks && !ended) onUpdate();
        if (!finished || ended) return;
        // A nested step stays open, as its sequence may loop or run backwards and seek it again.
        ended = !nested;
        if (withCallbacks) onComplete();
    }

    void Show(float t, int cycle, bool withCallbacks) {
        // Mirrored before easing, so the way back retraces the way out.
        if (loopType == LoopType::Yoyo && cycle % 2 == 1) t = 1 - t;
        const float progress = curve.IsEmpty() ? Eased(ease, t) : curve.Evaluate(t);
        if (apply && target && !ended) apply(loopType == LoopType::Incremental ? progress + cycle : progress);
        SeekSteps(progress * seconds, withCallbacks);
    }

    /// Plays a sequence's loop out, and readies its steps for the next.
    void Wrap(bool withCallbacks) {
        // A frame may cross the end of a loop; this still reaches the steps, and their callbacks,
        // that lie in the rest of it.
        Show(1, lastCycle, withCallbacks);
        if (loopType == LoopType::Yoyo) return;
        SeekSteps(0, false);
        // Seek never stores a negative position, so the next seek is not taken for a repeat, and
        // even a step of zero length completes again. begun stays set, so start values are kept.
        for (const Step& step : steps) step.tween->position = -1;
    }

    void SeekSteps(double time, bool withCallbacks) {
        const bool forwards = time >= std::exchange(stepTime, time);
        // By index: a callback may append to the sequence, or kill it.
        for (size_t i = 0; i < steps.size() && !ended; ++i) {
            // A copy, since a callback may reallocate the vector. Backwards, the last step is
            // undone first, so where two move the same property the earlier one has the last word.
            const Step step = steps[forwards ? i : steps.size() - 1 - i];
            const bool due = forwards ? time >= step.start - kTolerance : step.tween->begun;
            if (due) step.tween->Seek(time - step.start, withCallbacks && forwards);
        }
    }

    /// Sums of frame times fall a hair short of the round numbers that they add up to.
    static constexpr double kTolerance = 1e-5;

    Handle<Object> target;
    double seconds = 0;
    double delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    Curve curve;
    bool unscaled = false;
    Action<> onStart, onUpdate, onComplete;
    std::function<Apply()> begin;
    Apply apply;

    std::vector<Step> steps;
    double lastAppended = 0;
    double stepTime = 0;

    double elapsed = 0;
    double position = 0;
    int lastCycle = 0;
    bool nested = false;
    bool begun = false;
    bool paused = false;
    bool ended = false;
};

namespace {

struct Tweens : System {
    ~Tweens() override {
        for (const auto& tween : running) Retire(*tween);
    }

    void Run(Phase phase) override {
        if (phase != Phase::Tweens) return;
        // The count is taken first, so tweens made by callbacks wait for the next pass; the index
        // and the copied pointer survive a reallocation.
        for (size_t i = 0, count = running.size(); i < count; ++i) {
            const auto tween = running[i];
            if (!tween->target) tween->ended = true;
            if (tween->ended || tween->nested || tween->paused) continue;
            const float dt = tween->unscaled ? Time::UnscaledDelta() : Time::Delta();
            if (dt > 0 && !Guarded("tween", [&] { tween->Seek(tween->elapsed += dt, true); })) tween->ended = true;
        }
        std::erase_if(running, [](const auto& tween) {
            if (tween->ended) Retire(*tween);
            return tween->ended || tween->nested;
        });
    }

    /// Lets go of the callbacks, which may hold a handle to the tween itself.
    static void Retire(Tween::State& tween) {
        for (const auto& step : tween.steps) Retire(*step.tween);
        tween = {.ended = true};
    }

    std::vector<std::shared_ptr<Tween::State>> running;
};

Vector3 NearestEquivalent(Vector3 angles, Vector3 to) {
    // Moves the start, not the end: from 350 to 10 degrees the start becomes -10, so the tween
    // turns 20 degrees forward.
    return to + Vector3(DeltaAngle(to.x, angles.x), DeltaAngle(to.y, angles.y), DeltaAngle(to.z, angles.z));
}

/// An offset that wanders between random points, and is zero at both ends.
auto Jitter(Vector3 strength, float jolts) {
    return [strength, jolts, seed = Random::Shared().Next()](float t) {
        // Points are recomputed from the seed, so none have to be stored and each loop takes the
        // same path.
        const auto point = [&](int index) { return index == 0 ? Vector3(0) : Random(seed + index).InsideUnitSphere(); };
        const float at = t * std::max(jolts, 2.0f);
        const int index = FloorToInt(at);
        return Lerp(point(index), point(index + 1), at - index) * strength * (1 - t);
    };
}

}  // namespace

Tween Tween::Make(Handle<Object> target, float seconds, std::function<Apply()> begin) {
    Tween tween;
    tween.state = std::make_shared<State>(
        State{.target = std::move(target), .seconds = std::max(seconds, 0.0f), .begin = std::move(begin)});
    Engine::Get<Tweens>().running.push_back(tween.state);
    return tween;
}

Color Tween::Blend(Color start, Color end, float t) {
    return {Blend(start.r, end.r, t), Blend(start.g, end.g, t), Blend(start.b, end.b, t), Blend(start.a, end.a, t)};
}

Quaternion Tween::Blend(Quaternion start, Quaternion end, float t) {
    return glm::normalize(glm::slerp(start, end, t));
}

Tween Tween::Position(Handle<Transform> target, Vector3 end, float seconds) {
    // Property keeps a plain pointer to the target, which is used only while Seek finds the target
    // alive.
    return Property(target, &Transform::Position, &Transform::SetPosition, end, seconds);
}

Tween Tween::LocalPosition(Handle<Transform> target, Vector3 end, float seconds) {
    return Property(target, &Transform::LocalPosition, &Transform::SetLocalPosition, end, seconds);
}

Tween Tween::Scale(Handle<Transform> target, Vector3 end, float seconds) {
    return Property(target, &Transform::LocalScale, &Transform::SetLocalScale, end, seconds);
}

Tween Tween::Rotation(Handle<Transform> target, Vector3 degrees, float seconds) {
    return To(
        target, [=] { return NearestEquivalent(target->Euler(), degrees); },
        [=](Vector3 angles) { target->SetEuler(angles); }, degrees, seconds);
}

Tween Tween::LocalRotation(Handle<Transform> target, Vector3 degrees, float seconds) {
    return To(
        target, [=] { return NearestEquivalent(target->LocalEuler(), degrees); },
        [=](Vector3 angles) { target->SetLocalEuler(angles); }, degrees, seconds);
}

Tween Tween::RotateBy(Handle<Transform> target, Vector3 degrees, float seconds) {
    // Scales the angles and not a quaternion, so 720 degrees are two whole turns, where a slerp
    // between the ends would show none.
    return Make(target, seconds, [=]() -> Apply {
        return
            [=, start = target->LocalRotation()](float t) { target->SetLocalRotation(start * FromEuler(degrees * t)); };
    });
}

Tween Tween::ShakePosition(Handle<Transform> target, Vector3 strength, float seconds, float vibrato) {
    const auto begin = [target, offset = Jitter(strength, seconds * vibrato)]() -> Apply {
        return [=, rest = target->LocalPosition()](float t) { target->SetLocalPosition(rest + offset(t)); };
    };
    // Linear, because the default ease would crowd the jolts into the beginning.
    return Make(target, seconds, begin).SetEase(Ease::Linear);
}

Tween Tween::ShakeRotation(Handle<Transform> target, Vector3 degrees, float seconds, float vibrato) {
    const auto begin = [target, offset = Jitter(degrees, seconds * vibrato)]() -> Apply {
        return [=, rest = target->LocalRotation()](float t) { target->SetLocalRotation(rest * FromEuler(offset(t))); };
    };
    return Make(target, seconds, begin).SetEase(Ease::Linear);
}

Tween Tween::Sequence(Handle<Object> target) {
    return Make(std::move(target), 0, {}).SetEase(Ease::Linear);
}

template <class Change>
Tween Tween::With(Change change) const {
    if (IsActive()) change(*state);
    return *this;
}

Tween Tween::Insert(float atSeconds, const Tween& step) const {
    return With([&](State& sequence) {
        if (!step.IsActive()) return;
        // A step that never ended would keep all that follows from its turn.
        step.state->loops = std::max(step.state->loops, 1);
        step.state->nested = true;
        const auto later = std::ranges::upper_bound(sequence.steps, atSeconds, {}, &State::Step::start);
        sequence.steps.insert(later, {atSeconds, step.state});
        // Measured now, so a step needs its delay and loops set before it is put in. At 1 s, a
        // step of 2 s with a delay of 0.5 stretches the sequence to 3.5.
        sequence.seconds = std::max(sequence.seconds, atSeconds + step.state->TotalSeconds());
    });
}

Tween Tween::Append(const Tween& step) const {
    // With steps of 1 and 2 seconds appended, the second starts at 1 and the length is 3; Join
    // would then put another step at 1 too.
    return With([&](State& sequence) { sequence.lastAppended = sequence.seconds; }).Join(step);
}

Tween Tween::Join(const Tween& step) const {
    return With([&](State& sequence) { Insert(static_cast<float>(sequence.lastAppended), step); });
}

Tween Tween::AppendInterval(float seconds) const {
    return With([&](State& sequence) { Append(Make(sequence.target, seconds, {})); });
}

Tween Tween::AppendCallback(Action<> callback) const {
    // An empty step whose completion, reached when the sequence passes it, is the callback.
    return With([&](State& sequence) { Append(Make(sequence.target, 0, {}).OnComplete(std::move(callback))); });
}

Tween Tween::SetEase(Ease ease) const {
    return With([&](State& tween) { tween.ease = ease; });
}

Tween Tween::SetEase(Curve curve) const {
    // Show prefers a curve that is not empty to the ease, whichever was set last.
    return With([&](State& tween) { tween.curve = std::move(curve); });
}

Tween Tween::SetDelay(float seconds) const {
    return With([&](State& tween) { tween.delay = std::max(seconds, 0.0f); });
}

Tween Tween::SetLoops(int count, LoopType type) const {
    return With([&](State& tween) {
        tween.loops = count;
        tween.loopType = type;
    });
}

Tween Tween::Unscaled(bool unscaled) const {
    return With([&](State& tween) { tween.unscaled = unscaled; });
}

Tween Tween::OnStart(Action<> callback) const {
    return With([&](State& tween) { tween.onStart = std::move(callback); });
}

Tween Tween::OnUpdate(Action<> callback) const {
    return With([&](State& tween) { tween.onUpdate = std::move(callback); });
}

Tween Tween::OnComplete(Action<> callback) const {
    return With([&](State& tween) { tween.onComplete = std::move(callback); });
}

bool Tween::IsActive() const {
    return state && !state->ended && state->target;
}

void Tween::Pause() const {
    // Only the pass looks at this, so a step inside a sequence is not held back by it.
    if (state) state->paused = true;
}

void Tween::Resume() const {
    if (state) state->paused = false;
}

void Tween::Kill() const {
    if (state) state->ended = true;
}

void Tween::Complete(bool withCallbacks) const {
    // A callback may assign another tween to this very handle.
    const Tween self = *this;
    if (IsActive() && state->loops >= 0) self.state->Seek(self.state->TotalSeconds(), withCallbacks);
    // Needed for a nested step, which Seek leaves open, and for an endless tween, which is not
    // sought at all.
    self.Kill();
}

int Tween::KillTarget(const Handle<Object>& target) {
    int killed = 0;
    for (const auto& tween : Engine::Get<Tweens>().running) {
        // Nested steps are left to their sequence, and the exchange counts only tweens that had
        // not ended yet.
        if (tween->target == target && !tween->nested) killed += !std::exchange(tween->ended, true);
    }
    return killed;
}

void Tween::KillAll() {
    // Marks without erasing, since a callback may call this while the pass goes through the list.
    for (const auto& tween : Engine::Get<Tweens>().running) tween->ended = true;
}

}  // namespace nf
