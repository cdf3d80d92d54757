// The sound device, through OpenAL Soft. It only renders: what plays, where and how loud is decided by AudioSystem.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Maths.h"

namespace nf {

class AudioClip;

class AudioDevice {
public:
    static constexpr int kLoopbackRate = 44'100;

    /// 0 is no voice.
    using Voice = unsigned;

    struct VoiceState {
        float gain;
        float pitch;
        /// From the listener, in its own axes; zero is inside the head.
        Vector3 direction;
        bool reverberates;
        bool loops;
    };

    /// Null if the machine has no device.
    static std::unique_ptr<AudioDevice> Open();
    /// A device that plays nothing, and mixes on demand in Render().
    static std::unique_ptr<AudioDevice> OpenLoopback();

    AudioDevice(const AudioDevice&) = delete;
    ~AudioDevice();

    /// 0 if every voice is taken.
    Voice Start(const std::shared_ptr<AudioClip>& clip, float seconds, const VoiceState& state);
    void Update(Voice voice, const VoiceState& state);
    void Stop(Voice voice);
    void SetReverb(ReverbPreset preset);

    /// Left and right samples.
    std::vector<Vector2> Render(int frames);

private:
    struct Buffer {
        std::weak_ptr<AudioClip> clip;
        unsigned id;
    };

    struct Connection;

    explicit AudioDevice(std::unique_ptr<Connection> connection);

    static std::unique_ptr<AudioDevice> Adopt(std::unique_ptr<Connection> connection);
    unsigned BufferOf(const std::shared_ptr<AudioClip>& clip);

    std::unique_ptr<Connection> connection;
    unsigned reverbSlot = 0;
    unsigned reverbEffect = 0;
    ReverbPreset reverb = ReverbPreset::Off;
    std::vector<Buffer> buffers;
    std::map<Voice, std::shared_ptr<AudioClip>> voices;
};

}  // namespace nf
