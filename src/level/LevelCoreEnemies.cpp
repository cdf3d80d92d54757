#include "enemies/EnemyBase.h"
#include "engine/scene/Scenes.h"
#include "framework/EventKey.h"
#include "framework/EventTool.h"
#include "level/LevelCore.h"

namespace nf {

std::vector<Handle<LevelEnemy>> LevelCore::GetEnemysByDistance(Vector3 center, float radius) const {
    std::vector<Handle<LevelEnemy>> near;
    for (const Handle<LevelEnemy>& enemy : Scenes::FindAll<LevelEnemy>()) {
        if (glm::distance(enemy->GetTransform().Position(), center) <= radius) near.push_back(enemy);
    }
    return near;
}

void LevelCore::OnEnemyEnterFight(Handle<EnemyBase> enemy, EnterFightWay way) {
    if (std::ranges::find(fightEnemy, Handle<LevelEnemy>(enemy)) == fightEnemy.end()) fightEnemy.emplace_back(enemy);
    EventTool::Send(EventKey::OnEnemyEnterFight, enemy, way);
}

void LevelCore::OnEnemyExitFight(Handle<EnemyBase> enemy) {
    const Handle<LevelEnemy> leaving(enemy);
    if (std::erase(fightEnemy, leaving) > 0) EventTool::Send(EventKey::OnEnemyExitFight, enemy);
}

void LevelCore::OnEnemyEnterAlert(Handle<LevelEnemy> enemy) {
    if (std::ranges::find(alertEnemy, enemy) == alertEnemy.end()) alertEnemy.push_back(std::move(enemy));
}

}  // namespace nf
