#include "player/PlayerInstance.h"

namespace nf {

Vector3 PlayerInstance::GetPlayerRayPoint() const {
    // Where the eyes are on a standing player, in the player's own space.
    return {0, 1.6f, 0};
}

}  // namespace nf
