// Plays one clip at its object's position. It keeps its own time, in real seconds, so that it plays for its true length
// with or without a sound device, and while the game is paused.
#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace nf {

class AudioClip;
class MixerGroup;

enum class Rolloff {
    Linear,       ///< Silent at the maximum distance.
    Logarithmic,  ///< Half as loud at twice the minimum distance; no softer beyond the maximum.
};

/// How a source sounds, apart from what it plays.
struct SourceSettings {
    float volume = 1;
    /// Also the speed. At 0 or less the source stands still.
    float pitch = 1;
    /// 0 sounds the same everywhere; 1 comes from the source's position.
    float spatialBlend = 0;
    float reverbMix = 1;
    Rolloff rolloff = Rolloff::Linear;
    float minDistance = 1;
    float maxDistance = 30;
    bool loop = false;
};

class AudioSource : public Component, public SourceSettings {
public:
    void Describe(Fields& fields) override;

    const std::shared_ptr<AudioClip>& Clip() const { return clip; }
    /// Another clip stops the source.
    void SetClip(std::shared_ptr<AudioClip> value);

    /// From the beginning, or from where it was paused. Nothing happens without a clip, or while disabled.
    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const { return state == State::Playing; }

    /// Seconds into the clip.
    float Position() const { return static_cast<float>(position); }
    void Seek(float seconds);

    float Volume() const { return volume; }
    void SetVolume(float value) { volume = value; }

    /// May be null: then no mixer level applies.
    std::shared_ptr<MixerGroup> group;

private:
    friend class AudioSystem;

    enum class State { Stopped, Playing, Paused };

    void OnEnabled() override;
    void OnDisabled() override;

    std::shared_ptr<AudioClip> clip;
    bool playOnEnable = false;

    State state = State::Stopped;
    double position = 0;
    bool jumped = false;  ///< The device must be told the position.
    bool listed = false;
};

}  // namespace nf
