#include "player/PlayerCharacterCtrl.h"

namespace nf {

float PlayerCharacterCtrl::ClampAngle(float angle, float min, float max) {
    // Into (-180, 180], where the limits are.
    float wrapped = Repeat(angle + 180, 360) - 180;
    if (wrapped >= min && wrapped <= max) return wrapped;
    const auto distance = [wrapped](float limit) { return std::abs(Repeat(wrapped - limit + 180, 360) - 180); };
    return distance(min) <= distance(max) ? min : max;
}

void PlayerCharacterCtrl::StopSprinting() {
    sprintButtonPressed = false;
}

}  // namespace nf
