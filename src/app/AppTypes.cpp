#include "app/AppTypes.h"

#include "engine/EngineTypes.h"
#include "engine/core/Types.h"
#include "framework/PathAgentPhysics.h"
#include "framework/FrameworkTypes.h"
#include "framework/audio/AudioTypes.h"
#include "level/LevelTypes.h"
#include "player/anim/AnimTypes.h"
#include "services/ServiceTypes.h"

namespace nf {

void RegisterAppTypes() {
    RegisterEngineTypes();
    Types::Register<PathAgentPhysics>();
    RegisterFrameworkTypes();
    RegisterAudioTypes();
    RegisterLevelTypes();
    RegisterServiceTypes();
    RegisterAnimTypes();
}

}  // namespace nf
