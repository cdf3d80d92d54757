#include "engine/EngineTypes.h"

#include "engine/core/Types.h"
#include "engine/scene/Flicker.h"

namespace nf {

void RegisterEngineTypes() {
    Types::Register<Flicker>();
}

}  // namespace nf
