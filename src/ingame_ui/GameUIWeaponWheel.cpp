#include "ingame_ui/GameUIWeaponWheel.h"

namespace nf {

void GameUIWeaponWheel::Show() {
    GetObject().SetActive(true);
}

}  // namespace nf
