#include "level/points/LevelPointKinds.h"

#include "level/points/LevelEnemy.h"

namespace nf {

Handle<LevelEnemy> LevelPointEnemy::EnemyIns() const {
    return Instance<LevelEnemy>();
}

}  // namespace nf
