#include "engine/EngineTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Types.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Flicker.h"

namespace nf {

void RegisterEngineTypes() {
    Types::Register<Flicker>();
    RegisterRenderTypes();
    Types::Register<AudioListener, AudioSource, ReverbZone>();
}

}  // namespace nf
