/*
 * Carries out burning, paralysis and frost on one enemy. OnAdd() stores the owner and the duration
 * and starts the effect, OnUpdate() adds up the time until IsOver() holds, and OnRemove() takes
 * visuals and sound away. The derived classes call the base OnAdd() first, because ShowEffect()
 * needs the owner that it sets.
 */
#include "enemies/modules/EnemyBuffs.h"

#include <charconv>

#include "config/PlayerRecords.h"
#include "config/Tables.h"
#include "enemies/EnemyBase.h"
#include "enemies/modules/EnemyMoveModule.h"
#include "enemies/modules/EnemySkillModule.h"
#include "enemies/states/EnemyStateFight.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "framework/CfgCore.h"
#include "framework/audio/AudioSourceProxy.h"
#include "level/ParticleCore.h"

namespace nf {

void EnemyBuffBase::OnAdd(EnemyBase& enemy, float time, const std::string&) {
    owner = enemy;
    allEffects.clear();
    lastTime = 0;
    totalTime = time;
}

void EnemyBuffBase::OnRemove() {
    ManualClearEffect();
    ManualClearAudio();
}

void EnemyBuffBase::ManualClearEffect() {
    for (const auto& effect : allEffects) {
        if (effect) effect->RecycleOrDestroy();
    }
}

void EnemyBuffBase::ManualClearAudio() {
    if (buffAudio) buffAudio->Stop(true);
    buffAudio = nullptr;
}

void EnemyBuffBase::ShowEffect(const char* name) {
    const Handle<Transform> point = owner->EffectPoint();
    const Handle<SceneObject> parent = point ? Handle<SceneObject>(point->GetObject()) : Handle<SceneObject>();
    if (auto effect = ParticleCore::Ins().LoadParticleSync(fmt::format("Effect/EnemyEffect/{}", name), parent)) {
        allEffects.push_back(std::move(effect));
    }
}

// Text that is not a number leaves the base damage at 0. Setting lastTick to now delays the first
// burn by a full interval.
void EnemyBuff_Fire::OnAdd(EnemyBase& enemy, float time, const std::string& args) {
    EnemyBuffBase::OnAdd(enemy, time, args);
    lastTick = Time::Now();
    baseBurnDamage = 0;
    std::from_chars(args.data(), args.data() + args.size(), baseBurnDamage);
    ShowEffect("EnemyFireDebuff");
}

void EnemyBuff_Fire::OnUpdate(float dt) {
    lastTime += dt;
    const PlayerConfig& config = CfgCore::Configs().TbPlayerConfig.Get(1);
    if (Time::Now() - lastTick <= config.MonsterBurnInterval || !owner) return;
    lastTick = Time::Now();
    // An argument of 50 and a MonsterBurnDamage of 0.1 give 5 a tick. The other fields stay at
    // their defaults, so a burn adds no stagger and no build-up.
    owner->OnHurt(ToEnemyDamage{.damage = baseBurnDamage * config.MonsterBurnDamage});
}

void EnemyBuff_Electric::OnAdd(EnemyBase& enemy, float time, const std::string& args) {
    EnemyBuffBase::OnAdd(enemy, time, args);
    ShowEffect("EnemyElectricDebuff");
    // Enemies without skills, such as the training dummy, just show the effect.
    if (!enemy.SkillModule) return;
    enemy.SkillModule->BreakEnd();
    enemy.MoveModule->StopMove();
    if (enemy.FightState) enemy.FightState->HandleParalysis();
}

// The pause is paired with the resume in OnRemove(); OnResetTime() restarts the time without
// pausing again.
void EnemyBuff_Ice::OnAdd(EnemyBase& enemy, float time, const std::string& args) {
    EnemyBuffBase::OnAdd(enemy, time, args);
    enemy.PauseMonster();
    SetFrost(1);
}

void EnemyBuff_Ice::OnRemove() {
    EnemyBuffBase::OnRemove();
    // The enemy may be gone before its frost is.
    if (!owner) return;
    owner->ResumeMonster();
    SetFrost(0);
}

void EnemyBuff_Ice::SetFrost(float value) const {
    for (const auto& renderer : owner->BodyRender()) {
        if (renderer) renderer->SetFloat("_Bing_Alpha", value);
    }
}

}  // namespace nf
