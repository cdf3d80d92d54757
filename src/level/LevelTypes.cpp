#include "level/LevelTypes.h"

#include "engine/core/Types.h"
#include "level/MultiTrigger.h"

namespace nf {

void RegisterLevelTypes() {
    Types::Register<MultiTrigger, MultiTriggerChild>();
}

}  // namespace nf
