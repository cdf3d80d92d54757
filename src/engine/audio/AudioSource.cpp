/*
 * Keeps what a source should be doing; the calls here change only its state and position and never
 * touch the device. Play enlists the source with AudioSystem, and `jumped` marks a position that
 * the device has yet to be told.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace nf {

void AudioSource::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("clip", clip);
    fields.Optional("playOnEnable", playOnEnable);
    fields.Optional("volume", volume);
    fields.Optional("pitch", pitch);
    fields.Optional("spatialBlend", spatialBlend);
    fields.Optional("reverbMix", reverbMix);
    fields.Optional("rolloff", rolloff);
    fields.Optional("minDistance", minDistance);
    fields.Optional("maxDistance", maxDistance);
    fields.Optional("loop", loop);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> value) {
    if (value == clip) return;
    Stop();
    clip = std::move(value);
}

void AudioSource::Play() {
    if (!clip || !IsActiveAndEnabled()) return;
    // Only a source that is already playing starts over. A paused one goes on, and a stopped one
    // begins at 0 or wherever Seek has put it since.
    if (state == State::Playing) position = 0;
    state = State::Playing;
    jumped = true;
    AudioSystem::Get().Enlist(*this);
}

void AudioSource::Pause() {
    if (state == State::Playing) state = State::Paused;
}

void AudioSource::Stop() {
    state = State::Stopped;
    position = 0;
}

void AudioSource::Seek(float seconds) {
    // In a clip of 4 seconds, 10 becomes 4 and -1 becomes 0.
    position = clip && seconds > 0 ? std::min(seconds, clip->Length()) : 0;
    jumped = true;
}

void AudioSource::OnEnabled() {
    if (playOnEnable) Play();
}

void AudioSource::OnDisabled() {
    Stop();
}

}  // namespace nf
