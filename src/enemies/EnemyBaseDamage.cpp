#include "enemies/EnemyBase.h"

namespace nf {

double EnemyBase::GetFinalDamage(const ToEnemyDamage& damage) const {
    return damage.damage;
}

}  // namespace nf
