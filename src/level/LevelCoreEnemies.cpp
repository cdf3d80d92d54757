#include "level/LevelCore.h"
#include "level/TheLevel.h"
#include "level/points/LevelPointKinds.h"

namespace nf {

Handle<LevelPointEnemy> LevelCore::GetEnemy(int pointId) const {
    const TheLevel* level = curEnemyLevel ? curEnemyLevel.Get() : curLoadTheLevel.Get();
    if (!level) return nullptr;
    for (const Handle<LevelPointEnemy>& enemy : level->AllEnemies()) {
        if (const LevelPointEnemy* point = enemy.Get(); point && point->PointId() == pointId) return enemy;
    }
    return nullptr;
}

}  // namespace nf
