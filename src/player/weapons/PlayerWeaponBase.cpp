#include "player/weapons/PlayerWeaponBase.h"

namespace nf {

WeaponData& PlayerWeaponBase::Data() const {
    return *data;
}

}  // namespace nf
