#include "player/weapons/MeleeBase.h"

namespace nf {

void MeleeBase::Describe(Fields& fields) {
    PlayerWeaponBase::Describe(fields);
}

void MeleeBase::Validate() {}

void MeleeBase::Attack(float, int) {}

}  // namespace nf
