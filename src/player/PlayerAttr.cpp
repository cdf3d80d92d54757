/*
 * Refills hit points and stamina and ends exhaustion in one call.
 */
#include "player/PlayerAttr.h"

namespace nf {

void PlayerAttr::Revive() {
    Hp = HpMax;
    Endurance = EnduranceMax;
    IsExhausted = false;
}

}  // namespace nf
