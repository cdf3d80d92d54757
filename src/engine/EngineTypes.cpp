#include "engine/EngineTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Types.h"
#include "engine/scene/Flicker.h"

namespace nf {

void RegisterEngineTypes() {
    Types::Register<Flicker>();
    Types::Register<AudioListener, AudioSource, ReverbZone>();
}

}  // namespace nf
