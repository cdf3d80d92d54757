#include "app/AppTypes.h"

#include "engine/EngineTypes.h"
#include "framework/audio/AudioTypes.h"
#include "level/LevelTypes.h"

namespace nf {

void RegisterAppTypes() {
    RegisterEngineTypes();
    RegisterAudioTypes();
    RegisterLevelTypes();
}

}  // namespace nf
