#include "player/PlayerCharacterCtrl.h"

namespace nf {

void PlayerCharacterCtrl::Sprint() {
    sprintButtonPressed = true;
}

void PlayerCharacterCtrl::StopSprinting() {
    sprintButtonPressed = false;
}

void PlayerCharacterCtrl::Crouch(bool pressed) {
    crouchButtonPressed = pressed;
    isCrouching = pressed;
}

}  // namespace nf
