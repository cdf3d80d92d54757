#include "app/AppTypes.h"

#include "engine/EngineTypes.h"
#include "framework/audio/AudioTypes.h"
#include "level/LevelTypes.h"
#include "player/anim/AnimTypes.h"

namespace nf {

void RegisterAppTypes() {
    RegisterEngineTypes();
    RegisterAudioTypes();
    RegisterLevelTypes();
    RegisterAnimTypes();
}

}  // namespace nf
