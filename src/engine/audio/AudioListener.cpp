/*
 * Enters listeners and reverb zones in AudioSystem's lists when they are enabled and removes them
 * when disabled. Appending keeps the order of enabling, so the newest listener is the last.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Fields.h"

namespace nf {

void AudioListener::OnEnabled() {
    AudioSystem::Get().listeners.emplace_back(this);
}

void AudioListener::OnDisabled() {
    std::erase(AudioSystem::Get().listeners, this);
}

void ReverbZone::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("preset", preset);
    fields.Optional("radius", radius);
}

void ReverbZone::OnEnabled() {
    AudioSystem::Get().zones.emplace_back(this);
}

void ReverbZone::OnDisabled() {
    std::erase(AudioSystem::Get().zones, this);
}

}  // namespace nf
