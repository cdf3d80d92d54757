#include "level/points/LevelPointKinds.h"

#include "engine/core/Fields.h"
#include "level/points/LevelEnemy.h"

namespace nf {

void PatrolPoint::Describe(Fields& fields) {
    fields.Required("lPos", lPos);
    fields.Optional("stayTime", stayTime);
}

void PatrolGroup::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("isLoop", isLoop);
    fields.Required("points", points);
}

void LevelPointEnemy::Describe(Fields& fields) {
    LevelPoint::Describe(fields);
    fields.Required("enemyId", enemyId);
    fields.Optional("enemyLevel", enemyLevel);
    fields.Optional("playRelax", playRelax);
    fields.Optional("relaxCDRange", relaxCDRange);
    fields.Optional("useSpecialAnim", useSpecialAnim);
    fields.Optional("specialIdleName", specialIdleName);
    fields.Optional("specialIdleAlertName", specialIdleAlertName);
    fields.Optional("boss1Stage", boss1Stage);
    fields.Optional("lockHp1", lockHp1);
    fields.Optional("patrolGroup", patrolGroup);
}

void LevelPointEnemy::Validate() {
    LevelPoint::Validate();
}

void LevelPointEnemy::AfterLoadInstance() {}

void LevelPointEnemy::UnloadInstance(bool force) {
    LevelPoint::UnloadInstance(force);
}

std::string LevelPointEnemy::InstancePath() const {
    return {};
}

void LevelPointEnemy::OnTriggerEnter(Collider&) {}

Handle<LevelEnemy> LevelPointEnemy::EnemyIns() const {
    return Instance<LevelEnemy>();
}

bool LevelPointEnemy::CanCull() const {
    return true;
}

void LevelPointEnemy::RecoverStatus() {}

}  // namespace nf
