#include "player/PlayerCharacterCtrl.h"

namespace nf {

void PlayerCharacterCtrl::StartTimeline() {
    movementDirection = {};
    movementMode = MovementMode::Timeline;
    inTimeline = true;
}

void PlayerCharacterCtrl::EndTimeline() {
    movementMode = MovementMode::Walking;
    inTimeline = false;
}

}  // namespace nf
