// The components by which scenes and cutscenes make sound without code. SoundZones.h has those that the player walks
// into.
#pragma once

#include "engine/audio/AudioListener.h"
#include "framework/audio/AudioSourceProxy.h"

namespace nf {

/// A cutscene's sound, with an optional caption, for as long as its object is active.
class AudioTimeline : public Component {
public:
    void Describe(Fields& fields) override;
    void Validate() override;

private:
    void OnEnabled() override;
    void OnDisabled() override;

    std::string audioName;
    int titleId = 0;
    Handle<AudioSourceProxy> proxy;
};

/// Gives an authored source its clip and mixer group from the audio table.
class AudioSourceInit : public Component {
public:
    void Describe(Fields& fields) override;
    void Validate() override;

private:
    void OnStarted() override;
    void OnDestroyed() override;

    Handle<AudioSource> audioSource;
    std::string clipName;
    std::string mixName = "Sound";
    bool playOnStart = true;
    bool destroyRelease = true;
};

/// The listener, and the reverb zone that travels with it.
class PlayerEar : public Component {
public:
    void Describe(Fields& fields) override;

    void ChangeReverbZoneType(ReverbPreset preset) { reverbZone->preset = preset; }
    /// True lets the listener hear.
    void Deaf(bool enable) { listener->SetEnabled(enable); }

private:
    void OnCreated() override;

    Handle<ReverbZone> reverbZone;
    Handle<AudioListener> listener;
};

}  // namespace nf
