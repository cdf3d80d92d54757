/*
 * One Register() call makes CustomAnimationComponent known to the type registry.
 */
#include "player/anim/AnimTypes.h"

#include "engine/core/Types.h"
#include "player/anim/CustomAnimationComponent.h"

namespace nf {

void RegisterAnimTypes() {
    Types::Register<CustomAnimationComponent>();
}

}  // namespace nf
