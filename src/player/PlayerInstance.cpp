#include "player/PlayerInstance.h"

namespace nf {

void PlayerInstance::Player_None(float) {
    // A request that waited for the hands is dropped with what they were doing.
    waiting.reset();
}

}  // namespace nf
