// What an Animator plays: states, each a clip or a blend with its own clock and events, on layers that fade between
// them.
#pragma once

#include "engine/animation/EventCursor.h"
#include "engine/animation/PoseMixer.h"

namespace nf {

class AnimationState : public Object {
public:
    explicit AnimationState(ClipBlend blend);

    /// Seconds for one pass at speed 1.
    float Length() const { return length; }
    /// Passes made so far. It goes on beyond 1, whether the clip loops or holds its last frame.
    double Progress() const { return progress; }
    /// Jumps, without firing the events in between. Those at the new place are still to come.
    void SetProgress(double value);
    float Seconds() const { return static_cast<float>(progress) * length; }

    float Speed() const { return speed; }
    /// Never backwards.
    void SetSpeed(float value) { speed = value > 0 ? value : 0; }
    Vector2 Parameter() const { return parameter; }
    void SetParameter(Vector2 value);
    float Weight() const { return weight; }

    /// From being played until it has faded out or been stopped.
    bool IsPlaying() const { return playing; }
    /// It has made a whole pass.
    bool HasEnded() const { return progress >= 1; }
    bool IsOver() const { return !playing || HasEnded(); }

    /// Fires on each pass, at a progress from 0 to 1, unless the state is fading out. Equal times keep their order.
    void AddEvent(float at, Action<> handler);

    /// Once, at the end of the first pass and after its events, unless the state is fading out.
    Action<> onEnd;
    /// When it has faded out or been stopped.
    Action<> onStopped;

private:
    friend class AnimationLayer;

    struct TimedEvent {
        float time;
        Action<> handler;
    };

    bool Loops() const { return blend.front().clip->loop; }
    double Period() const { return Loops() && length > 0 ? 1 : 0; }
    /// Gives the way that the root went.
    Vector3 Advance(float seconds);
    void FireEvents();
    void AddSamples(std::vector<ClipSample>& samples) const;

    ClipBlend blend;
    std::vector<float> shares;
    Vector2 parameter;
    float length = 0;

    double progress = 0;
    float speed = 1;
    float weight = 0;
    bool playing = false;
    bool outgoing = false;

    std::vector<TimedEvent> events;
    EventCursor cursor;
    bool endIsDue = true;
    int jumps = 0;
};

class AnimationLayer : public Object {
public:
    /// A state of its own, even if another has the same clip.
    Handle<AnimationState> AddState(ClipBlend blend);
    /// The state that everyone who asks for this clip shares.
    Handle<AnimationState> StateOf(const ClipPtr& clip);

    /// Fades the state in and the others out, as fast as takes `fadeSeconds` from nothing to full. Playing the current
    /// state changes nothing. One that had stopped or run to its end begins again; one still fading out goes on.
    void Play(const Handle<AnimationState>& state, float fadeSeconds = 0);
    Handle<AnimationState> Play(const ClipPtr& clip, float fadeSeconds = 0);
    /// Fades every state out.
    void Stop(float fadeSeconds = 0);
    Handle<AnimationState> Current() const { return current; }

    /// Adds to the layers below in place of covering them.
    bool additive = false;

private:
    friend class Animator;

    /// Gives the way that the root went.
    Vector3 Advance(float seconds);
    /// Moves the weights by up to `step`, and stops the states that have none left.
    void Fade(float step);
    void MixInto(PoseMixer& mixer);

    /// The lowest layer has nothing to fade in from.
    bool lowest = false;
    std::vector<Ref<AnimationState>> states;
    std::unordered_map<ClipPtr, Handle<AnimationState>> sharedStates;
    std::vector<Ref<AnimationState>> playing;
    Ref<AnimationState> current;
    float fadeSpeed = 0;              ///< Weight per second.
    std::vector<ClipSample> samples;  ///< Kept for its capacity.
};

}  // namespace nf
