/*
 * An awake enemy that is fighting with no special status first updates its skills and then, if no
 * release is under way, chooses a new one. The choice rebuilds the pool from the skills in range,
 * weighs them against one another and draws by lot. The pool stays as it was during a release,
 * since only a pass without one rebuilds it. ReleaseEnd() and BreakEnd() share End(), which
 * reports to the enemy, while OnExitFight() clears the pool, the release and the idle clock
 * itself.
 */
#include "enemies/modules/EnemySkillModule.h"

#include "enemies/EnemyBase.h"
#include "enemies/modules/EnemyAnimModule.h"
#include "enemies/modules/EnemyEyeModule.h"
#include "enemies/modules/EnemyMoveModule.h"
#include "enemies/skills/EnemyAttackSkill.h"
#include "enemies/states/EnemyStateFight.h"
#include "engine/core/Random.h"
#include "player/PlayerCore.h"

namespace nf {

namespace {

/// Seconds without a usable skill after which the enemy gives up.
constexpr float kGiveUpSeconds = 10;

}  // namespace

void EnemySkillModule::OnUpdate(float dt) {
    if (!IsAwake() || !Owner->IsFighting() || Owner->FightState->SpecialStatus() != EnemySpecialStatus::None) return;
    UpdateSkill(dt);
    // Tested after UpdateSkill(), so when a release ends in there, the next skill can be drawn in
    // this same update.
    if (curReleaseSkill) return;
    UpdateSkillPool();
    if (skillRandomPool.empty()) {
        StandBy(dt);
        return;
    }
    noSkillTime = 0;
    UpdateSkillWeight();
    // While the player is out of sight no release starts, but the pool still counts as filled, so
    // the enemy does not stand by either.
    if (!Owner->EyeModule->FightLosePlayer) TryReleaseSkill();
}

void EnemySkillModule::StandBy(float dt) {
    noSkillTime += dt;
    Owner->AnimModule->Play("BattleIdle", EnemyAnimModule::kQuickFade);
    Owner->MoveModule->SetRotateDir(Owner->EyeModule->GetPlayerDirOnPlane());
    if (noSkillTime >= kGiveUpSeconds) Owner->FightState->Alert(true);
}

void EnemySkillModule::UpdateSkill(float dt) {
    for (const auto& skill : Owner->MonsterSkills()) skill->OnUpdateEvenNotInPool(dt);
    for (const auto& skill : skillRandomPool) {
        if (skill) skill->OnUpdate(dt);
    }
    if (curReleaseSkill) curReleaseSkill->OnUpdate(dt);
}

void EnemySkillModule::UpdateSkillPool() {
    skillRandomPool.clear();
    const EnemyEyeModule& eye = *Owner->EyeModule;
    PathStatus path = PathStatus::Complete;
    playerReach = eye.GetPlayerDistance();
    if (Owner->MoveModule) {
        // CalculatePath() has to come first, as PlayerReach() reads the length of that path. A
        // player 3 m off behind a wall, with 12 m to walk, counts as 12 m away.
        path = Owner->MoveModule->CalculatePath(PlayerCore::Ins().GetPlayerPos());
        playerReach = Owner->MoveModule->PlayerReach(path);
    }
    for (const auto& skill : Owner->MonsterSkills()) {
        if (Handle<EnemySkillBase>(skill) == curReleaseSkill) continue;
        if (skill->IsInRange(playerReach, eye.GetPlayerBodySignAngle(), path)) {
            skillRandomPool.emplace_back(skill);
        }
    }
}

void EnemySkillModule::UpdateSkillWeight() {
    const EnemyEyeModule& eye = *Owner->EyeModule;
    // Starting at 0.5 keeps both totals above zero when every need is 0. They must be complete
    // before the first UpdateWeight(), hence the two loops.
    float distanceTotal = 0.5f, angleTotal = 0.5f;
    for (const auto& skill : skillRandomPool) {
        skill->UpdateNeeds(playerReach, eye.GetPlayerBodySignAngle());
        distanceTotal += skill->CurPerfectDistanceNeed;
        if (skill->SkillType() == EnemySkillType::MeleeAttack) angleTotal += skill->CurPerfectAngleNeed;
    }
    for (const auto& skill : skillRandomPool) skill->UpdateWeight(distanceTotal, angleTotal);
}

void EnemySkillModule::TryReleaseSkill() {
    float total = 0;
    for (const auto& skill : skillRandomPool) total += skill->CurWeight;
    if (total <= 0) return;
    // With weights 1 and 3, a random 0.5 gives a draw of 2, which passes the first sum of 1 and
    // falls under the second of 4. A weight of 0 leaves the sum unchanged, so that skill is not
    // drawn.
    const float draw = Random::Shared().Value() * total;
    float sum = 0;
    for (const auto& skill : skillRandomPool) {
        sum += skill->CurWeight;
        if (draw < sum) {
            curReleaseSkill = skill;
            skill->OnReadyRelease();
            return;
        }
    }
}

void EnemySkillModule::OnPause() {
    IEnemyModule::OnPause();
    if (curReleaseSkill) curReleaseSkill->OnPause();
}

void EnemySkillModule::OnResume() {
    IEnemyModule::OnResume();
    if (curReleaseSkill) curReleaseSkill->OnResume();
}

void EnemySkillModule::ReleaseEnd() {
    End(false);
    if (Owner && Owner->IsFighting()) Owner->FightState->TryConfront();
}

void EnemySkillModule::End(bool broken) {
    // Emptied before OnBreak(), so that a nested End() finds nothing and the enemy is told only
    // once.
    const Handle<EnemySkillBase> skill = std::exchange(curReleaseSkill, nullptr);
    if (!skill) return;
    skill->OnBreak();
    if (Owner) Owner->OnSkillReleaseEnd(*skill, broken);
}

void EnemySkillModule::OnExitFight() {
    skillRandomPool.clear();
    // A skill may break its own release off here, which then reaches the enemy as a broken end.
    if (const Handle<EnemySkillBase> skill = curReleaseSkill) {
        // The local handle still names the skill for the second call if the first one empties
        // curReleaseSkill.
        skill->OnBreak();
        skill->OnExitFight();
    }
    curReleaseSkill = nullptr;
    noSkillTime = 0;
}

}  // namespace nf
