/*
 * Enters the enemy classes, their parts, states, skills and projectiles in the engine's Types
 * registry, all from one function. Base classes stand beside the classes derived from them,
 * because each type is entered by itself and a base does not bring its derived classes along.
 */
#include "enemies/EnemyTypes.h"

#include "enemies/BossEnemy.h"
#include "enemies/EnemyBase.h"
#include "enemies/EnemyKinds.h"
#include "enemies/EnemyPart.h"
#include "enemies/skills/EnemyAreaSkills.h"
#include "enemies/skills/EnemyAttackSkill.h"
#include "enemies/skills/EnemyBuffSkill.h"
#include "enemies/skills/EnemyCatchSkill.h"
#include "enemies/skills/EnemyJumpAttackSkill.h"
#include "enemies/skills/EnemyMoveSkill.h"
#include "enemies/skills/EnemyRemoteAttackSkill.h"
#include "enemies/skills/EnemyRushAttackSkill.h"
#include "enemies/skills/EnemySkillShootSkill.h"
#include "enemies/skills/EnemySkillThrowBase.h"
#include "enemies/states/EnemyStateFight.h"
#include "enemies/states/EnemyStateIdle.h"
#include "enemies/states/ZhenZiStateFight.h"
#include "engine/core/Types.h"

namespace nf {

// GhostEnemy is left out, being just the shared base of AiYuanYouHun and ZhenZi, which are both
// entered. The modules and status effects are not here either; the enemies' AddModules() creates
// its modules directly with New.
void RegisterEnemyTypes() {
    Types::Register<EnemyBase, EnemyPart, EnemyPart_Shield, EnemyWeapon>();
    // ZhenZiStateFight is not among these states; it is entered further down, together with
    // ZhenZi.
    Types::Register<EnemyStateIdle, EnemyStateFight, BrokenLegEnemyStateFight, HuShiEnemyStateFight, EnemyStateDead>();
    Types::Register<EnemySkillBase, EnemyAttackSkill, EnemyMeleeAttackSkill, ShuiShouZhangHuiJi, EnemyRushAttackSkill,
                    EnemyJumpAttackSkill, EnemyMoveSkill, EnemyBuffSkill>();
    // Bosses, grabs, and the skills that hurt without a weapon.
    Types::Register<BossEnemy, ZhanZhengKongJu1, ZhanZhengKongJu2, XinMo1, XinMo2>();
    // The general grab and its variants for single kinds are separate entries, so a new variant
    // needs its own place in this list.
    Types::Register<EnemyCatchSkill, AiYuanYouHunCatchSkill, QingJieZheCatchSkill, HuShiCatchSkill, ZhenZiCatchSkill>();
    Types::Register<AiYuanYouHunJianXiao, ZhanZhengKongJu2YinBo, ZhanZhengKongJu2HouJiao, QingJieZheZhiSheSkill,
                    ZhanZhengKongJu1JiGuang, ZhanZhengKongJu2JiGuang, JiGuang, AiYuanYouHunXuHua>();
    // The kinds with rules of their own, and their throws and shots.
    Types::Register<AiYuanYouHun, MuZhuangGuai, QingJieZhe, SangShiYiSheng, ShuiShouZhang, ZhenZi, ZhenZiStateFight>();
    Types::Register<EnemyRemoteAttackSkill, ZhanZhengKongJu1DuYeQiu, EnemyRemoteContinuousAttackSkill,
                    EnemySkillThrowBase, EnemySkillThrowContinuousBase, DuanShou, DuYeQiu, DuYeQuan,
                    EnemyProjectileTarget>();
    Types::Register<EnemySkillShootSkill, ShuiShouZhangTouZhi, YiShengTouZhi, XinMo1Granade, XinMo2GuangZhan,
                    XinMo1Shoot, EnemySkillShootBase, Granade, GuangZhan, FuZiRotator>();
}

}  // namespace nf
