// Moves every playing source on, and gives those that can be heard a voice of the device.
#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace nf {

class AudioSystem : public System {
public:
    static AudioSystem& Get() { return Engine::Get<AudioSystem>(); }

    /// Opens the machine's device, unless the clock is stepped.
    AudioSystem();

    void Run(Phase phase) override;
    void Enlist(AudioSource& source);

    /// From here on nothing is heard, and the caller mixes with the device's Render().
    AudioDevice& UseLoopback();

    std::vector<Handle<AudioListener>> listeners;
    std::vector<Handle<ReverbZone>> zones;

private:
    struct Playing {
        Handle<AudioSource> source;
        AudioDevice::Voice voice = 0;
    };

    static void Advance(AudioSource& source);
    void Voice(Playing& entry, bool jumped);
    AudioDevice::VoiceState StateOf(const AudioSource& source) const;
    ReverbPreset ReverbAtListener() const;

    std::unique_ptr<AudioDevice> device;
    std::vector<Playing> playing;
};

}  // namespace nf
