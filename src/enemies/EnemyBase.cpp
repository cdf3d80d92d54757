#include "enemies/EnemyBase.h"

#include "config/EnemyRecords.h"

namespace nf {

EnemyType EnemyBase::Type() const {
    return config ? static_cast<EnemyType>(config->Type) : EnemyType::Normal;
}

void EnemyBase::OnAssassin(double, bool) {}

void EnemyBase::OnAssassinOver() {}

}  // namespace nf
