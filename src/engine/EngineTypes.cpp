#include "engine/EngineTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Types.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Flicker.h"
#include "engine/ui/UiTypes.h"

namespace nf {

void RegisterEngineTypes() {
    Types::Register<Flicker>();
    RegisterRenderTypes();
    RegisterUiTypes();
    Types::Register<AudioListener, AudioSource, ReverbZone>();
}

}  // namespace nf
