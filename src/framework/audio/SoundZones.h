// Trigger volumes that change what is heard. Where zones of one kind overlap, the one entered last decides.
#pragma once

#include "engine/audio/AudioListener.h"
#include "framework/audio/AudioSourceProxy.h"

namespace nf {

/// The music of the area that the MultiTrigger among its children covers.
class AudioBGM : public Component {
public:
    void Describe(Fields& fields) override;
    void Validate() override;

private:
    void OnCreated() override;
    void OnDestroyed() override { StopMusic(); }
    void StartMusic();
    void StopMusic();

    std::string bgmName;
};

class AudioEnvironment : public Component {
public:
    void Describe(Fields& fields) override;
    void Validate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void OnDestroyed() override;

    std::string envAudioName;
};

class AudioReverb : public Component {
public:
    void Describe(Fields& fields) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void OnDestroyed() override { Leave(); }
    void Leave();

    ReverbPreset reverbType = ReverbPreset::Off;
};

/// Plays a sound when anything touches it; a loop lasts until that has left.
class AudioTrigger : public Component {
public:
    void Describe(Fields& fields) override;
    void Validate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider&) override { StopLoop(); }

private:
    void OnDisabled() override { StopLoop(); }
    void StopLoop();

    std::string audioName;
    bool loop = false;
    Handle<AudioSourceProxy> proxy;
};

}  // namespace nf
