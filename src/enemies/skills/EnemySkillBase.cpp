/*
 * Carries an enemy skill from being weighed to being cleared. UpdateNeeds() and UpdateWeight()
 * turn distance and recent uses into a weight. OnRelease() enters a stage, and EnterStage() and
 * WaitForStage() then hand over to each other until the last stage ends and the skill module is
 * told. Meanwhile animation events open and close damage windows, whose touches pass a wall test
 * and then reach a handler. OnInit() must have set the owner before a release, and ClearSkill()
 * takes back what the release holds.
 */
#include "enemies/skills/EnemySkillBase.h"

#include "enemies/EnemyBase.h"
#include "enemies/modules/EnemyAnimModule.h"
#include "enemies/modules/EnemyEyeModule.h"
#include "enemies/modules/EnemyMoveModule.h"
#include "enemies/modules/EnemySkillModule.h"
#include "engine/core/Fields.h"
#include "framework/LayerTools.h"
#include "framework/audio/AudioCore.h"
#include "level/ParticleCore.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "player/ToPlayerDamage.h"

namespace nf {

namespace {

/// A claw or a blade reaches further than the body behind it, through a wall, a window's glass or a shut door: it
/// touches the player only where nothing solid stands between the enemy's middle and him.
bool IsWalledOff(const EnemyBase& enemy) {
    const Handle<PlayerInstance>& player = PlayerCore::Ins().Player();
    if (!player || !player->CharacterCtrl()) return false;
    const Transform& mover = player->CharacterCtrl()->GetTransform();
    return IsViewBlocked(enemy.CenterPoint(), mover.TransformPoint(player->GetPlayerRayPoint()));
}

}  // namespace

void EnemySkillStage::Describe(Fields& fields) {
    fields.Optional("playAnimState", playAnimState);
    fields.Optional("needFade", needFade);
    fields.Optional("fadeTime", fadeTime);
    fields.Optional("stageType", stageType);
    fields.Optional("stageTime", stageTime);
    fields.Optional("skillAtkMulti", skillAtkMulti);
    fields.Optional("skillUnNormalAttach", skillUnNormalAttach);
    fields.Optional("skillUnNormalRate", skillUnNormalRate);
    fields.Optional("skillUnNormalTime", skillUnNormalTime);
}

void EnemySkillBase::Describe(Fields& fields) {
    Object::Describe(fields);
    fields.Optional("skillStages", skillStages);
    fields.Optional("perfectDistance", perfectDistance);
    fields.Optional("maxDistance", maxDistance);
    fields.Optional("minDistance", minDistance);
    fields.Optional("fatigueAdd", fatigueAdd);
    fields.Optional("hurtEffectType", hurtEffectType);
    fields.Required("baseWeight", baseWeight);
    fields.Optional("weightLower", weightLower);
    fields.Optional("weightLowerTime", weightLowerTime);
}

void EnemySkillBase::Validate() {
    if (skillStages.empty()) Fail("skillStages: a skill needs a stage");
    if (minDistance > maxDistance) Fail("minDistance: {} lies beyond maxDistance {}", minDistance, maxDistance);
    for (const EnemySkillStage& stage : skillStages) {
        if (stage.stageType == EnemySkillStageType::Anim && stage.playAnimState.empty()) {
            Fail("skillStages: a stage that waits for its animation needs one");
        }
    }
}

void EnemySkillBase::OnInit(EnemyBase& enemy) {
    owner = enemy;
}

bool EnemySkillBase::IsInRange(float distance, float, PathStatus) const {
    return minDistance <= distance && distance <= maxDistance;
}

void EnemySkillBase::UpdateNeeds(float distance, float) {
    CurPerfectDistanceNeed = std::abs(distance - perfectDistance);
}

// The smaller this skill's needs are against the totals, the more of its weight it keeps. With a
// lowered weight of 10, a distance need of 2 out of 8 and an angle need of 0 out of 4, the result
// is 10 * (0.8 * 0.75 + 0.2 * 1) = 8. UpdateNeeds() has to run first, as it supplies the distance
// need.
void EnemySkillBase::UpdateWeight(float totalPerfectDistance, float totalPerfectAngle) {
    CurWeight = LoweredWeight() * (0.8f * (1 - CurPerfectDistanceNeed / totalPerfectDistance) +
                                   0.2f * (1 - CurPerfectAngleNeed / totalPerfectAngle));
}

// Each penalty still running takes weightLower off once, so uses in quick succession add up. A
// base of 10 with 4 off for each of three penalties would be -2, and is held at 0.
float EnemySkillBase::LoweredWeight() const {
    return std::max(baseWeight - weightLower * static_cast<float>(penalties.size()), 0.0f);
}

void EnemySkillBase::OnUpdateEvenNotInPool(float dt) {
    for (float& left : penalties) left -= dt;
    std::erase_if(penalties, [](float left) { return left <= 0; });
}

// `index` is the stage to begin with. It must lie within the list, because EnterStage() reads it
// with at(), which throws otherwise. `released` is set first, as a skill without stages ends its
// release within this call.
void EnemySkillBase::OnRelease(int index) {
    released = true;
    if (AutoAddFatigue()) owner->CurFatigue += fatigueAdd;
    // Without stages there is nothing to play, and the release is over at once.
    if (skillStages.empty()) {
        owner->SkillModule->ReleaseEnd();
        return;
    }
    EnterStage(index);
}

// The order matters: the condition of the stage before is dropped and its task replaced, and only
// then does OnStageEnter() run, so a condition that it sets with EndStageWhen() is kept. Clearing
// `damaged` gives each stage a hit of its own.
void EnemySkillBase::EnterStage(int index) {
    curStageIndex = index;
    damaged = false;
    const EnemySkillStage& stage = skillStages.at(static_cast<size_t>(index));
    const float fade = stage.needFade ? stage.fadeTime : 0;
    curUnit = nullptr;
    if (stage.stageType == EnemySkillStageType::Anim) {
        curUnit = owner->AnimModule->Play(stage.playAnimState, fade, AnimModuleBase::kRestart, 1);
    } else if (!stage.playAnimState.empty()) {
        curUnit = owner->AnimModule->Play(stage.playAnimState, fade, AnimModuleBase::kContinue, 1);
    }
    specialWaitFunc = {};
    Scheduler::Stop(running);
    running = Scheduler::Start(WaitForStage());
    OnStageEnter(stage);
}

Task EnemySkillBase::WaitForStage() {
    const EnemySkillStage& stage = skillStages.at(static_cast<size_t>(curStageIndex));
    switch (stage.stageType) {
        case EnemySkillStageType::Anim:
            // A unit that could not be played ends its stage in the next frame.
            if (curUnit) {
                co_await PlayedOut(curUnit);
            } else {
                co_await NextFrame();
            }
            break;
        case EnemySkillStageType::Time: co_await Seconds(stage.stageTime); break;
        case EnemySkillStageType::Custom:
            // EnterStage() calls OnStageEnter() after it has started this task, so the wait of a
            // frame lets the condition be set before it is first tested. If none is set, the stage
            // does not end by itself.
            co_await NextFrame();
            co_await Until([this] { return specialWaitFunc && specialWaitFunc(); });
            specialWaitFunc = {};
            break;
    }
    OnStageEnd(stage);
    if (static_cast<size_t>(curStageIndex) + 1 >= skillStages.size()) {
        owner->SkillModule->ReleaseEnd();
    } else {
        // EnterStage() stops the task held in `running`, which is this one, and starts another, so
        // nothing may follow the call.
        EnterStage(curStageIndex + 1);
    }
}

// A length of 3 seconds at a speed of 1.5 gives 2. At a speed of 0 or less there is no sensible
// quotient, and the plain length is returned.
float EnemySkillBase::GetCurStateLengthWithSpeed() const {
    if (!curUnit || !curUnit->State()) return 0;
    const float speed = curUnit->State()->Speed();
    return speed > 0 ? curUnit->Length() / speed : curUnit->Length();
}

// The task takes the place of WaitForStage() in `running`, so that pausing and ClearSkill() reach
// it too. Nothing here ends the release or adds fatigue; both are left to the task.
void EnemySkillBase::ReleaseWith(Task task) {
    released = true;
    curStageIndex = 0;
    Scheduler::Stop(running);
    running = Scheduler::Start(std::move(task));
}

void EnemySkillBase::OnUpdate(float) {}

void EnemySkillBase::OnPause() {
    if (Scheduler::IsRunning(running)) Scheduler::Pause(running);
    kept->SetSoundsPaused(true);
}

void EnemySkillBase::OnResume() {
    if (Scheduler::IsRunning(running)) Scheduler::Resume(running);
    kept->SetSoundsPaused(false);
}

void EnemySkillBase::OnBreak() {
    ClearSkill();
    // ClearSkill() leaves the penalties alone, so this one outlives the release and counts down in
    // OnUpdateEvenNotInPool().
    penalties.push_back(weightLowerTime);
}

// OnExitFight() calls this again after OnBreak(), so each step has to cope with finding nothing to
// do. The unit and the collider are taken out of their members before they are told to stop, so
// that a second call does not stop them twice.
void EnemySkillBase::ClearSkill() {
    released = false;
    Scheduler::Stop(running);
    running = 0;
    specialWaitFunc = {};
    if (const Handle<AnimUnit> unit = std::exchange(curUnit, nullptr)) unit->BreakAllAction();
    if (const EnemyDynamicATKCollider* collider = std::exchange(dynamicCollider, nullptr)) collider->EndDetect();
    eventTurn = false;
    damaged = false;
    kept->StopAll();
    curStageIndex = 0;
    if (!owner) return;
    // It stops turning where it faces now, at its own speed, whatever the skill's windows did.
    if (owner->MoveModule) owner->MoveModule->ForceStopRotate();
    owner->ResetMonsterRotate();
}

ToPlayerDamage EnemySkillBase::GetDamageValue() const {
    const EnemySkillStage* stage = CurStage();
    return owner->GenSkillDamage(owner->GetAttValue(stage ? stage->skillAtkMulti : 1), *this);
}

// Only a Hurt or Killed result uses up the window: a hit that is ignored or met by a defence
// leaves `damaged` unset, and a later touch can still hurt. A flag that allows repeats clears the
// mark first.
HurtPlayerResult EnemySkillBase::SkillHurtPlayer(EnemyHitPlayerType hitType, EnemyHurtPlayerFlag hurtFlag) {
    if (damaged) {
        if (!hurtFlag.canHurtRepeat) return HurtPlayerResult::Miss;
        damaged = false;
    }
    if (!owner || owner->IsPause()) return HurtPlayerResult::Miss;
    const Handle<PlayerInstance>& player = PlayerCore::Ins().Player();
    if (!player) return HurtPlayerResult::Miss;
    if (hitType == EnemyHitPlayerType::Defence) {
        player->PerfectDefence();
        return HurtPlayerResult::Miss;
    }
    if (hitType != EnemyHitPlayerType::Player) return HurtPlayerResult::Miss;
    ToPlayerDamage damage = GetDamageValue();
    damage.effectType = hurtEffectType;
    damage.canDefence = hurtFlag.canDefence;
    switch (player->GetDamaged(damage)) {
        case PlayerHurtResult::Ignored: return HurtPlayerResult::Miss;
        case PlayerHurtResult::Hurt: damaged = true; return HurtPlayerResult::Hit;
        case PlayerHurtResult::Killed: break;
    }
    damaged = true;
    // The handle is copied because BreakEnd() ends this release, and the calls after it should not
    // depend on the skill's own members.
    const Handle<EnemyBase> enemy = owner;
    enemy->SkillModule->BreakEnd();
    enemy->AnimModule->Play("BattleIdle", EnemyAnimModule::kNoFade, AnimModuleBase::kContinue, 1);
    enemy->PlayKillPlayerAudio();
    return HurtPlayerResult::HitDie;
}

void EnemySkillBase::OnReceiveDamageEvent(bool start, const std::string& colliderName) {
    if (!start) {
        EndDetect();
        return;
    }
    DetectWith(colliderName, EnemyDynamicATKCollider::HitCallback(this, &EnemySkillBase::SkillHurtPlayer));
}

// Two callbacks are chained: the collider reports to OnWeaponTouched(), which tests for walls and
// then calls the one stored here. The open window is closed first, as `dynamicCollider` can hold
// only one. Resetting `damaged` lets two windows in one stage hurt once each.
void EnemySkillBase::DetectWith(const std::string& colliderName, EnemyDynamicATKCollider::HitCallback callback) {
    EndDetect();
    damaged = false;
    weaponHandler = std::move(callback);
    dynamicCollider = &owner->GetMonsterDynamicDamageCollider(colliderName);
    dynamicCollider->StartDetect(EnemyDynamicATKCollider::HitCallback(this, &EnemySkillBase::OnWeaponTouched));
}

HurtPlayerResult EnemySkillBase::OnWeaponTouched(EnemyHitPlayerType hitType, EnemyHurtPlayerFlag hurtFlag) {
    if (!owner || IsWalledOff(*owner)) return HurtPlayerResult::Miss;
    // A handler that kills closes the window, and another may open in its place.
    const EnemyDynamicATKCollider::HitCallback handler = weaponHandler;
    return handler ? handler(hitType, hurtFlag) : HurtPlayerResult::Miss;
}

void EnemySkillBase::EndDetect() {
    if (const EnemyDynamicATKCollider* open = std::exchange(dynamicCollider, nullptr)) open->EndDetect();
}

// A single test at this moment, with no window to open or close. `damaged` is not reset, so this
// hit counts together with those of the stage or window in which it falls.
void EnemySkillBase::OnReceiveForceDamageEvent(const std::string& colliderName) {
    if (IsWalledOff(*owner)) return;
    SkillHurtPlayer(owner->GetMonsterStaticDamageCollider(colliderName).Detect(), {});
}

void EnemySkillBase::OnReceiveTurnEvent(bool start, float rotateSpeed) {
    eventTurn = start;
    if (start && rotateSpeed > 0) {
        owner->SetMonsterRotateSpeed(rotateSpeed);
    } else if (!start) {
        owner->ResetMonsterRotate();
    }
}

void EnemySkillBase::OnReceiveFxEvent(const std::string& effName, int pointIdx, bool isForceDestroy, bool isFollow,
                                      AnimEventStartType startType) {
    if (startType == AnimEventStartType::End) {
        OnStopEffect(effName);
        return;
    }
    OnPlayEffect(effName, *owner->GetPoint(pointIdx), isForceDestroy, isFollow);
}

// A following effect is loaded onto the point's object, any other at the position and angles that
// the point has now. Only with isForceDestroy is it handed to `kept`, through which ClearSkill()
// ends it.
Handle<ParticleProxy> EnemySkillBase::OnPlayEffect(const std::string& effName, Transform& point, bool isForceDestroy,
                                                   bool isFollow) {
    const std::string path = fmt::format("Effect/EnemyEffect/{}", effName);
    Handle<ParticleProxy> effect =
        isFollow ? ParticleCore::Ins().LoadParticleSync(path, point.GetObject())
                 : ParticleCore::Ins().LoadParticleAtPointSync(path, point.Position(), point.Euler());
    if (isForceDestroy) kept->Keep(effName, effect);
    return effect;
}

// Without a place of its own it sounds at the enemy. OnStopAudio() looks for the same group and
// the same SoundName() result, so the two methods have to change together.
Handle<AudioSourceProxy> EnemySkillBase::OnPlayAudio(const std::string& name, Handle<Transform> at, bool isForceDestroy,
                                                     bool isFollow, bool loop) {
    if (!at) at = owner->GetTransform();
    const std::string sound = owner->SoundName(name);
    const AudioFlag flag = loop ? AudioFlag::Loop : AudioFlag::None;
    Handle<AudioSourceProxy> played =
        isFollow ? AudioCore::Ins().Play(sound, owner->EnemyAudioGroup(), at, flag)
                 : AudioCore::Ins().Play(sound, owner->EnemyAudioGroup(), at->Position(), flag);
    if (isForceDestroy) kept->Keep(played);
    return played;
}

void EnemySkillBase::OnStopAudio(const std::string& name) {
    AudioCore::Ins().StopAudioInGroup(owner->EnemyAudioGroup(), owner->SoundName(name));
}

std::shared_ptr<EnemySkillAsset> EnemySkillAsset::Load(const AssetFile& file) {
    auto asset = std::make_shared<EnemySkillAsset>();
    FieldContext context;
    Codec<Ref<EnemySkillBase>>::Read(asset->skill, Json::Parse(file.bytes), context);
    // Refused at loading, so that users of the asset need not test `skill` for null.
    if (!asset->skill) Fail("{} holds no skill", file.path);
    return asset;
}

}  // namespace nf
