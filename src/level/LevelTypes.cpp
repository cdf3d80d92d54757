#include "level/LevelTypes.h"

#include "engine/core/Types.h"
#include "level/MultiTrigger.h"
#include "level/TheLevel.h"
#include "level/points/LevelPointKinds.h"

namespace nf {

void RegisterLevelTypes() {
    Types::Register<MultiTrigger, MultiTriggerChild>();
    Types::Register<TheLevel, LevelPointGear, LevelPointProp, LevelPointArg>();
}

}  // namespace nf
