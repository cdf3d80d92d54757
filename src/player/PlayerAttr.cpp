#include "player/PlayerAttr.h"

namespace nf {

void PlayerAttr::ChangeHP(float value) {
    Hp = std::clamp(Hp + value, 0.0f, HpMax);
}

void PlayerAttr::RecoverByAss(float ratio) {
    ChangeHP(ratio * HpMax);
}

}  // namespace nf
