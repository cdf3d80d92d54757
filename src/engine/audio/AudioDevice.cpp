/*
 * Plays clips as OpenAL sources, on a real device or on a loopback one that mixes into memory.
 * Both ways of opening go through Adopt, so that an AudioDevice exists only with a context. Start
 * uploads the clip or finds its buffer, applies the state through Update and plays; the voice then
 * lasts until Stop. `voices` shares ownership of the clips being played, while `buffers` only
 * watches them, which decides when a buffer may be deleted.
 */
#include "engine/audio/AudioDevice.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include "engine/audio/AudioClip.h"

namespace nf {
namespace {

constexpr size_t kMaxVoices = 64;

struct Room {
    float gain;
    float decaySeconds;
    float brightness;  ///< The gain of the high frequencies.
};

// Off falls to the default, whose gain of 0 makes SetReverb detach the effect; its decay is the
// least that OpenAL accepts.
Room RoomOf(ReverbPreset preset) {
    switch (preset) {
        case ReverbPreset::Room: return {0.15f, 0.5f, 0.5f};
        case ReverbPreset::Bathroom: return {0.35f, 1.4f, 0.6f};
        case ReverbPreset::Hallway: return {0.22f, 1.5f, 0.7f};
        case ReverbPreset::StoneCorridor: return {0.28f, 2.6f, 0.75f};
        case ReverbPreset::Hall: return {0.25f, 3.6f, 0.55f};
        case ReverbPreset::Cave: return {0.32f, 3.0f, 0.9f};
        case ReverbPreset::Sewer: return {0.4f, 2.8f, 0.3f};
        case ReverbPreset::Outdoors: return {0.06f, 1.4f, 0.2f};
        default: return {0, 0.1f, 0};
    }
}

}  // namespace

// Owns the device and its context, and makes the context current, as the al calls elsewhere
// require. A null device is allowed and leaves the context null.
struct AudioDevice::Connection {
    Connection(ALCdevice* device, const int* attributes)
        : device(device), context(device ? alcCreateContext(device, attributes) : nullptr) {
        alcMakeContextCurrent(context);
    }
    // The order matters: a device cannot be closed while it still has a context.
    ~Connection() {
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }

    ALCdevice* const device;
    ALCcontext* const context;
};

std::unique_ptr<AudioDevice> AudioDevice::Open() {
    return Adopt(std::make_unique<Connection>(alcOpenDevice(nullptr), nullptr));
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback() {
    const int attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                              ALC_STEREO_SOFT,
                              ALC_FORMAT_TYPE_SOFT,
                              ALC_FLOAT_SOFT,
                              ALC_FREQUENCY,
                              kLoopbackRate,
                              0};
    return Adopt(std::make_unique<Connection>(alcLoopbackOpenDeviceSOFT(nullptr), attributes));
}

std::unique_ptr<AudioDevice> AudioDevice::Adopt(std::unique_ptr<Connection> connection) {
    return std::unique_ptr<AudioDevice>(connection->context ? new AudioDevice(std::move(connection)) : nullptr);
}

AudioDevice::AudioDevice(std::unique_ptr<Connection> connection) : connection(std::move(connection)) {
    // The gain in VoiceState is final, so OpenAL must not lower it by distance.
    alDistanceModel(AL_NONE);
    alGenAuxiliaryEffectSlots(1, &reverbSlot);
    alGenEffects(1, &reverbEffect);
    alEffecti(reverbEffect, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
}

// Voices go first, because OpenAL refuses to delete a buffer or an effect slot that a source still
// uses. The connection, being a member, outlives this body.
AudioDevice::~AudioDevice() {
    while (!voices.empty()) Stop(voices.begin()->first);
    for (const Buffer& buffer : buffers) alDeleteBuffers(1, &buffer.id);
    alDeleteAuxiliaryEffectSlots(1, &reverbSlot);
    alDeleteEffects(1, &reverbEffect);
}

// The clip must not be null: its samples are read here, and null would also match a buffer whose
// clip has expired.
unsigned AudioDevice::BufferOf(const std::shared_ptr<AudioClip>& clip) {
    for (const Buffer& buffer : buffers) {
        if (buffer.clip.lock() == clip) return buffer.id;
    }
    // A playing clip cannot have expired, since `voices` holds it, so no buffer in use is deleted
    // here.
    std::erase_if(buffers, [](const Buffer& buffer) {
        if (buffer.clip.expired()) alDeleteBuffers(1, &buffer.id);
        return buffer.clip.expired();
    });
    unsigned id = 0;
    alGenBuffers(1, &id);
    alBufferData(id, clip->Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, clip->Samples().data(),
                 static_cast<int>(clip->Samples().size() * sizeof(int16_t)), clip->SampleRate());
    buffers.push_back({clip, id});
    return id;
}

AudioDevice::Voice AudioDevice::Start(const std::shared_ptr<AudioClip>& clip, float seconds, const VoiceState& state) {
    Voice voice = 0;
    if (voices.size() < kMaxVoices) alGenSources(1, &voice);
    // The id stays 0 at the limit, and also when OpenAL can make no more sources.
    if (!voice) return 0;
    voices[voice] = clip;
    alSourcei(voice, AL_BUFFER, static_cast<int>(BufferOf(clip)));
    // Positions are relative to the listener, which therefore never has to be moved.
    alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3i(voice, AL_AUXILIARY_SEND_FILTER, state.reverberates ? static_cast<int>(reverbSlot) : 0, 0, 0);
    alSourcef(voice, AL_SEC_OFFSET, seconds);
    Update(voice, state);
    alSourcePlay(voice);
    return voice;
}

void AudioDevice::Update(Voice voice, const VoiceState& state) {
    alSourcef(voice, AL_GAIN, state.gain);
    alSourcef(voice, AL_PITCH, state.pitch);
    alSourcei(voice, AL_LOOPING, state.loops);
    // OpenAL is right-handed: its listener looks along -z.
    alSource3f(voice, AL_POSITION, state.direction.x, state.direction.y, -state.direction.z);
}

// The source goes before the hold on its clip. The buffer stays for another Start until the clip
// has expired.
void AudioDevice::Stop(Voice voice) {
    alDeleteSources(1, &voice);
    voices.erase(voice);
}

void AudioDevice::SetReverb(ReverbPreset preset) {
    if (preset == std::exchange(reverb, preset)) return;
    const Room room = RoomOf(preset);
    alEffectf(reverbEffect, AL_REVERB_GAIN, room.gain);
    alEffectf(reverbEffect, AL_REVERB_DECAY_TIME, room.decaySeconds);
    alEffectf(reverbEffect, AL_REVERB_GAINHF, room.brightness);
    // The slot copies the effect's settings when the effect is attached, so this must follow the
    // changes above.
    alAuxiliaryEffectSloti(reverbSlot, AL_EFFECTSLOT_EFFECT, room.gain > 0 ? static_cast<int>(reverbEffect) : 0);
}

std::vector<Vector2> AudioDevice::Render(int frames) {
    // Each Vector2 receives one stereo frame of floats, the format OpenLoopback asks for: 441
    // frames are 10 ms.
    std::vector<Vector2> samples(frames);
    alcRenderSamplesSOFT(connection->device, samples.data(), frames);
    return samples;
}

}  // namespace nf
