#include "player/PlayerCharacterCtrl.h"

namespace nf {

void PlayerCharacterCtrl::StopSprinting() {
    sprintButtonPressed = false;
}

}  // namespace nf
