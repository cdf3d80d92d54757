/*
 * Moves weights, clocks and events on for the states of a layer, and hands their samples to the
 * mixer. In a layer's step the weights go first, then the clock of each playing state, then the
 * events of the current one, since a handler may change what plays. A state's cursor has to agree
 * with its progress, so a jump or a new event seeks it again.
 */
#include "engine/animation/AnimationState.h"

namespace nf {

AnimationState::AnimationState(ClipBlend points) : blend(std::move(points)) {
    if (blend.empty() || !std::ranges::all_of(blend, [](const BlendPoint& point) { return point.clip != nullptr; })) {
        Fail("an animation state needs a clip");
    }
    SetParameter({});
}

void AnimationState::SetProgress(double value) {
    progress = value > 0 ? value : 0;
    cursor.Seek(events, progress, Period());
    endIsDue = progress <= 1;
    // Tells a FireEvents() that is under way to leave off, as its limit no longer fits.
    ++jumps;
}

void AnimationState::SetParameter(Vector2 value) {
    // Empty shares mark the call from the constructor, which must go through although the value
    // equals the default.
    if (!IsFinite({value, 0}) || (value == parameter && !shares.empty())) return;
    parameter = value;
    shares = BlendWeights(blend, parameter);
    length = 0;
    for (size_t i = 0; i < blend.size(); ++i) length += shares[i] * blend[i].clip->length;
}

void AnimationState::AddEvent(float at, Action<> handler) {
    at = Clamp01(at);
    events.insert(std::ranges::upper_bound(events, at, {}, &TimedEvent::time), {at, std::move(handler)});
    // The insertion may have shifted the item that the cursor's index stands for.
    cursor.Seek(events, progress, Period());
}

Vector3 AnimationState::Advance(float seconds) {
    const double before = progress;
    // A blend of length 2 at speed 1 gains 0.25 in half a second. One without length makes a whole
    // pass per call, so that it still ends.
    progress += length > 0 ? seconds * speed / length : 1;
    // Whole laps are left out, so that the difference stays exact however long the clip has looped.
    const double laps = Loops() ? std::floor(before) : 0;
    Vector3 way;
    for (size_t i = 0; i < blend.size(); ++i) {
        way += (blend[i].clip->TravelAt(progress - laps) - blend[i].clip->TravelAt(before - laps)) * shares[i];
    }
    return way * weight;
}

void AnimationState::FireEvents() {
    // A handler may play something else, or rewind this state. What was still due then belongs to the past.
    const auto undisturbed = [this, jumpsBefore = jumps] { return playing && !outgoing && jumps == jumpsBefore; };
    // Takes the handler by value, because it may add an event and so move the list it came from.
    const auto fire = [&](const Action<> handler) {
        Guarded([&] { return "an event of " + blend.front().clip->reference; }, handler);
    };
    const auto fireUpTo = [&](double limit) {
        while (const TimedEvent* event = undisturbed() ? cursor.TakeDue(events, limit, Period()) : nullptr) {
            fire(event->handler);
        }
    };
    // From 0.9 to 1.3 in a looping state, an event at 0.95 fires, then `onEnd`, then the next
    // pass's event at 0.2.
    if (endIsDue && HasEnded()) {
        fireUpTo(1);
        if (undisturbed() && std::exchange(endIsDue, false)) fire(onEnd);
    }
    fireUpTo(progress);
}

void AnimationState::AddSamples(std::vector<ClipSample>& samples) const {
    for (size_t i = 0; i < blend.size(); ++i) {
        if (shares[i] > 0) samples.push_back({blend[i].clip, blend[i].clip->SecondsAt(progress), weight * shares[i]});
    }
}

Handle<AnimationState> AnimationLayer::AddState(ClipBlend blend) {
    return states.emplace_back(New<AnimationState>(std::move(blend)));
}

Handle<AnimationState> AnimationLayer::StateOf(const ClipPtr& clip) {
    Handle<AnimationState>& state = sharedStates[clip];
    if (!state) state = AddState({{clip}});
    return state;
}

void AnimationLayer::Play(const Handle<AnimationState>& state, float fadeSeconds) {
    AnimationState& next = *state;
    if (current.Get() == &next) return;
    if (lowest && playing.empty()) fadeSeconds = 0;
    // Coming back from a fade, it must not catch up on the events that it passed in silence.
    next.SetProgress(next.HasEnded() && !next.Loops() ? 0 : next.progress);
    next.outgoing = false;
    // A state caught while fading out is still listed, and climbs from the weight it has left.
    if (!std::exchange(next.playing, true)) playing.emplace_back(&next);
    if (current) current->outgoing = true;
    current = &next;
    fadeSpeed = fadeSeconds > 0 ? 1 / fadeSeconds : 0;
    if (fadeSpeed == 0) Fade(1);
}

Handle<AnimationState> AnimationLayer::Play(const ClipPtr& clip, float fadeSeconds) {
    const Handle<AnimationState> state = StateOf(clip);
    Play(state, fadeSeconds);
    return state;
}

void AnimationLayer::Stop(float fadeSeconds) {
    if (current) std::exchange(current, nullptr)->outgoing = true;
    fadeSpeed = fadeSeconds > 0 ? 1 / fadeSeconds : 0;
    if (fadeSpeed == 0) Fade(1);
}

// With the current state at 0.5, others at 0.3 and 0.2 and a step of 0.1, the room is 0.5 and
// `kept` is 0.8. That leaves 0.24 and 0.16 beside 0.6, so the sum stays 1.
void AnimationLayer::Fade(float step) {
    // The outgoing states shrink in proportion, into the room that the current one leaves.
    float room = 0;
    if (current) {
        room = 1 - current->weight;
        current->weight = std::min(current->weight + step, 1.0f);
    } else {
        for (const auto& state : playing) room += state->weight;
    }
    const float kept = room > step ? (room - step) / room : 0;
    for (const auto& state : playing) state->weight *= state->outgoing ? kept : 1;
    if (kept > 0) return;

    if (current) current->weight = 1;
    std::vector<Ref<AnimationState>> stopped;
    std::erase_if(playing, [&](const Ref<AnimationState>& state) {
        if (state->outgoing) stopped.push_back(state);
        return state->outgoing;
    });
    // All are reset before any `onStopped` runs, since a callback may play one of them again and a
    // later reset would undo that.
    for (const auto& state : stopped) {
        state->playing = false;
        state->SetProgress(0);
    }
    for (const auto& state : stopped) Guarded("stopping an animation", state->onStopped);
}

Vector3 AnimationLayer::Advance(float seconds) {
    Fade(seconds * fadeSpeed);
    Vector3 way;
    for (const auto& state : playing) way += state->Advance(seconds);
    if (const Ref<AnimationState> firing = current) firing->FireEvents();
    return way;
}

void AnimationLayer::MixInto(PoseMixer& mixer) {
    if (playing.empty()) return;
    samples.clear();
    for (const auto& state : playing) state->AddSamples(samples);
    additive ? mixer.Add(samples) : mixer.Override(samples);
    // A layer that is only fading out still poses bones, but switches nothing.
    if (!current) return;
    const ClipPtr& leading = current->blend[std::ranges::max_element(current->shares) - current->shares.begin()].clip;
    mixer.Switch({leading, leading->SecondsAt(current->progress)});
}

}  // namespace nf
