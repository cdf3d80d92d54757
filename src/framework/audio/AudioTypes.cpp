/*
 * Registers the components that play and hear sound, then the zones, with the engine's type
 * registry in one call.
 */
#include "framework/audio/AudioTypes.h"

#include "engine/core/Types.h"
#include "framework/audio/SoundComponents.h"
#include "framework/audio/SoundZones.h"

namespace nf {

void RegisterAudioTypes() {
    Types::Register<AudioSourceProxy, AudioSourceInit, AudioTimeline, PlayerEar>();
    Types::Register<AudioBGM, AudioEnvironment, AudioReverb, AudioTrigger>();
}

}  // namespace nf
