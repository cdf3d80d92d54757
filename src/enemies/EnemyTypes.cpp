#include "enemies/EnemyTypes.h"

#include "enemies/EnemyBase.h"
#include "enemies/EnemyPart.h"
#include "enemies/skills/EnemyAttackSkill.h"
#include "enemies/skills/EnemyBuffSkill.h"
#include "enemies/skills/EnemyJumpAttackSkill.h"
#include "enemies/skills/EnemyMoveSkill.h"
#include "enemies/skills/EnemyRushAttackSkill.h"
#include "enemies/states/EnemyStateFight.h"
#include "enemies/states/EnemyStateIdle.h"
#include "engine/core/Types.h"

namespace nf {

void RegisterEnemyTypes() {
    Types::Register<EnemyBase, EnemyPart, EnemyPart_Shield, EnemyWeapon>();
    Types::Register<EnemyStateIdle, EnemyStateFight, BrokenLegEnemyStateFight, HuShiEnemyStateFight, EnemyStateDead>();
    Types::Register<EnemySkillBase, EnemyAttackSkill, EnemyMeleeAttackSkill, ShuiShouZhangHuiJi, EnemyRushAttackSkill,
                    EnemyJumpAttackSkill, EnemyMoveSkill, EnemyBuffSkill>();
}

}  // namespace nf
