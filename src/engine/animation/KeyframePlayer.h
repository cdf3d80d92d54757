// Plays keyframed clips on plain and interface objects, by default on real time and so also while the game is paused.
//
//     "KeyframePlayer": {"play": "Rise", "clips": {"Rise": {
//         "tracks": [{"target": "Label", "pos": [[0, [0, 0]], [1, [0, 80], "OutQuad"]], "alpha": [[0.7, 1], [1, 0]]}],
//         "events": [[1, "Recycle"]]}}}
#pragma once

#include "engine/animation/Animated.h"
#include "engine/animation/EventCursor.h"
#include "engine/animation/Keyframes.h"

namespace nf {

struct KeyframeClip {
    void Describe(Fields& fields);

    /// Seconds, up to its last key or event.
    float Length() const;

    std::vector<KeyframeTrack> tracks;
    TimedCalls events;
    bool loop = false;
};

/// One clip at a time. Disabling it stops the clip.
class KeyframePlayer : public Animated {
public:
    void Describe(Fields& fields) override;
    void Validate() override;

    /// From its start, unless it is the one playing. Shows its first keys at once; events wait for the animation pass.
    /// Throws if there is no such clip.
    void Play(const std::string& name);
    /// From its start in any case.
    void Replay(const std::string& name);
    /// Leaves everything as it is.
    void Stop();

    /// Until the clip has reached its end, which a looping one never does.
    bool IsPlaying() const { return current != nullptr; }
    const KeyframeClip& Clip(const std::string& name) const;

    float speed = 1;
    bool unscaledTime = true;

private:
    void OnEnabled() override;
    void OnDisabled() override { Stop(); }
    void Animate() override;
    void Show(const KeyframeClip& clip, float seconds);

    std::map<std::string, KeyframeClip> clips;
    /// The clip that begins whenever the component is enabled.
    std::string play;

    const KeyframeClip* current = nullptr;
    float length = 0;
    double time = 0;
    EventCursor cursor;
    int take = 0;  ///< Counts starts and stops.
};

}  // namespace nf
