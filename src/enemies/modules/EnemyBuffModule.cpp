/*
 * Looks up active status effects; one whose time has run out counts as absent even while it is
 * still in the list.
 */
#include "enemies/modules/EnemyBuffModule.h"

namespace nf {

Handle<EnemyBuffBase> EnemyBuffModule::GetBuff(EnemyBuffType type) const {
    for (const Ref<EnemyBuffBase>& buff : buffs) {
        if (const EnemyBuffBase* active = buff.Get(); active->BuffType() == type && !active->IsOver()) return buff;
    }
    return nullptr;
}

float EnemyBuffModule::GetBuffAccPercent(EnemyBuffType) const {
    return 0;
}

}  // namespace nf
