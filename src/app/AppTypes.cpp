#include "app/AppTypes.h"

#include "engine/EngineTypes.h"
#include "framework/FrameworkTypes.h"
#include "framework/audio/AudioTypes.h"
#include "level/LevelTypes.h"
#include "player/anim/AnimTypes.h"
#include "player/weapons/WeaponTypes.h"
#include "services/ServiceTypes.h"

namespace nf {

void RegisterAppTypes() {
    RegisterEngineTypes();
    RegisterFrameworkTypes();
    RegisterAudioTypes();
    RegisterLevelTypes();
    RegisterServiceTypes();
    RegisterAnimTypes();
    RegisterWeaponTypes();
}

}  // namespace nf
