/*
 * On the audio pass, moves playing sources on by unscaled time, mirrors the audible ones onto
 * device voices, drops those that have stopped and sets the reverb heard at the listener.
 * Positions are kept here and never read back from the device, so sources progress and end without
 * one too. Enlist and Run share each source's listed flag, which keeps a source in the list at
 * most once. The last entry in listeners is the ear.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace nf {
namespace {

// With distances from 2 to 10, a source at 4 gets 0.75 under Linear and 0.5 otherwise. Linear
// reaches 0 at maxDistance, while the other curve stops falling there, at 0.2.
float Attenuation(const SourceSettings& source, float distance) {
    if (distance <= source.minDistance) return 1;
    if (source.rolloff == Rolloff::Linear) return 1 - InverseLerp(source.minDistance, source.maxDistance, distance);
    return source.minDistance / std::min(distance, source.maxDistance);
}

}  // namespace

AudioSystem::AudioSystem() {
    if (Engine::Settings().steppedClockStart) return;
    device = AudioDevice::Open();
    if (!device) Log::Warning("there is no sound device, so the game is silent");
}

AudioDevice& AudioSystem::UseLoopback() {
    // Voice numbers belong to the device about to go. At 0, the next pass starts audible sources
    // afresh on the new one, at their current positions.
    for (Playing& entry : playing) entry.voice = 0;
    device.reset();
    device = AudioDevice::OpenLoopback();
    if (!device) Fail("there is no loopback sound device");
    return *device;
}

void AudioSystem::Enlist(AudioSource& source) {
    if (!std::exchange(source.listed, true)) playing.push_back({source});
}

void AudioSystem::Run(Phase phase) {
    if (phase != Phase::Audio) return;
    for (Playing& entry : playing) {
        // In the frame in which it starts or seeks, a source has not played yet.
        const bool jumped = entry.source && std::exchange(entry.source->jumped, false);
        if (entry.source && entry.source->IsPlaying() && !jumped) Advance(*entry.source);
        if (device) Voice(entry, jumped);
    }
    // Comes after the voices are handled, because the entry holds the only record of its voice.
    // The assignment also clears listed on a stopped source, so that Enlist can add it again.
    std::erase_if(playing, [](const Playing& entry) {
        return !entry.source || !(entry.source->listed = entry.source->IsPlaying());
    });
    if (device) device->SetReverb(ReverbAtListener());
}

void AudioSystem::Advance(AudioSource& source) {
    // A negative pitch counts as 0: the position stands still.
    source.position += Time::UnscaledDelta() * std::max(source.pitch, 0.0f);
    const double length = source.clip->Length();
    if (source.position < length) return;
    if (source.loop) {
        // In a clip of 2 seconds, 2.3 wraps to 0.3, and a frame longer than the clip still lands
        // inside it.
        source.position = std::fmod(source.position, length);
    } else {
        source.Stop();
    }
}

void AudioSystem::Voice(Playing& entry, bool jumped) {
    const AudioSource* source = entry.source.Get();
    const auto state = source && source->IsPlaying() ? StateOf(*source) : AudioDevice::VoiceState{};
    const bool audible = state.gain > 0 && state.pitch > 0;
    // After a seek, the voice must restart at the new position. A source that falls silent gives
    // up its voice but keeps advancing, so it comes back in at the right place.
    if (entry.voice && (jumped || !audible)) device->Stop(std::exchange(entry.voice, 0));
    if (entry.voice) {
        device->Update(entry.voice, state);
    } else if (audible) {
        entry.voice = device->Start(source->clip, source->Position(), state);
    }
}

AudioDevice::VoiceState AudioSystem::StateOf(const AudioSource& source) const {
    AudioDevice::VoiceState state{.gain = Clamp01(source.volume) * (source.group ? source.group->Gain() : 1),
                                  .pitch = source.pitch,
                                  .reverberates = source.reverbMix > 0,
                                  .loops = source.loop};
    if (source.spatialBlend <= 0 || listeners.empty()) return state;
    const Transform& ear = listeners.back()->GetTransform();
    const Vector3 offset = ear.InverseTransformDirection(source.GetTransform().Position() - ear.Position());
    const float distance = glm::length(offset);
    state.gain *= Lerp(1, Attenuation(source, distance), source.spatialBlend);
    // What is close, such as the player's own steps and gun, should not swing from ear to ear.
    const float sidedness = source.spatialBlend * InverseLerp(0, 2, distance);
    state.direction = Lerp(kForward, Normalized(offset), sidedness);
    return state;
}

ReverbPreset AudioSystem::ReverbAtListener() const {
    ReverbPreset preset = ReverbPreset::Off;
    if (listeners.empty()) return preset;
    float nearest = INFINITY;
    for (const auto& zone : zones) {
        const float distance =
            glm::distance(zone->GetTransform().Position(), listeners.back()->GetTransform().Position());
        // Where zones overlap, the nearest centre wins, and on a tie the earlier zone.
        if (distance > zone->radius || distance >= nearest) continue;
        nearest = distance;
        preset = zone->preset;
    }
    return preset;
}

}  // namespace nf
