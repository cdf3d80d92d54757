/*
 * Turns a throw's list of settings into pooled projectiles and lets them fly. A release starts one
 * task that walks the list, waiting and spawning; a spawned projectile is placed, aimed, and then
 * released at once or after a hold. Pausing and clearing the skill reach the spawning task only,
 * so projectiles already out carry on, and OnThrowEnd() puts them back in the pool.
 */
#include "enemies/skills/EnemyRemoteAttackSkill.h"

#include "enemies/EnemyBase.h"
#include "enemies/skills/EnemySkillThrowBase.h"
#include "engine/core/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/AssetMgr.h"
#include "framework/audio/AudioCore.h"

namespace nf {

void EnemySkillThrowSetting::Describe(Fields& fields) {
    fields.Optional("genDelay", genDelay);
    fields.Optional("fireDelay", fireDelay);
    fields.Optional("genPosIndex", genPosIndex);
}

void EnemyThrowSkill::Describe(Fields& fields) {
    EnemyAttackSkill::Describe(fields);
    fields.Required("throwObjPath", throwObjPath);
    fields.Optional("throwObjBoomEffectPath", throwObjBoomEffectPath);
    fields.Required("throwSettingList", throwSettingList);
    fields.Optional("startAudio", startAudio);
    fields.Optional("flyAudio", flyAudio);
    fields.Optional("boomAudio", boomAudio);
    fields.Optional("beforeFireAimType", beforeFireAimType);
    fields.Optional("beforeFireAimPlayer", beforeFireAimPlayer);
    fields.Optional("afterFireAimPlayer", afterFireAimPlayer);
    fields.Optional("followMonster", followMonster);
    fields.Optional("isSnapshotPos", isSnapshotPos);
    fields.Required("flySpeed", flySpeed);
    fields.Required("lastTime", lastTime);
    fields.Optional("rotateSpeed", rotateSpeed);
    fields.Optional("allowHit", allowHit);
    fields.Optional("isAimFoot", isAimFoot);
}

void EnemyThrowSkill::Validate() {
    EnemyAttackSkill::Validate();
    if (throwSettingList.empty()) Fail("throwSettingList: a throw needs a projectile");
    for (const EnemySkillThrowSetting& setting : throwSettingList) {
        if (setting.genPosIndex < 0) Fail("throwSettingList: genPosIndex {} is no point", setting.genPosIndex);
    }
}

// Validate() can refuse a negative index, but only here is the enemy known, and so whether the
// point exists. Spawn() relies on this when it dereferences GetPoint().
void EnemyThrowSkill::OnInit(EnemyBase& enemy) {
    EnemyAttackSkill::OnInit(enemy);
    for (const EnemySkillThrowSetting& setting : throwSettingList) {
        if (!enemy.HasPoint(setting.genPosIndex)) {
            Fail("{}: throwSettingList: {} has no point {}", throwObjPath, enemy.Label(), setting.genPosIndex);
        }
    }
}

void EnemyThrowSkill::OnRelease(int index) {
    EnemyAttackSkill::OnRelease(index);
    // Taken once, so that projectiles held back by genDelay still start from the place of the
    // release. If the enemy stood at x = 0 then and has since moved to x = 2, a point with a local
    // x of 1 still gives 1.
    if (isSnapshotPos) snapShotPos = owner->GetTransform().Position();
    Gen();
}

// With a single stage, both fall at the release. The last stage is told by its address, so the
// argument has to be the element of Stages() itself and not a copy.
void EnemyThrowSkill::OnStageEnter(const EnemySkillStage& stage) {
    EnemyAttackSkill::OnStageEnter(stage);
    // A throw tires twice: when it begins, and when it reaches its last stage.
    if (&stage == &Stages().back()) owner->CurFatigue += fatigueAdd;
}

void EnemyThrowSkill::Gen() {
    Scheduler::Stop(spawning);
    spawning = Scheduler::Start(GenTask());
}

// The delays add up: 0, 0.5 and 0.5 spawn at 0, 0.5 and 1 seconds. The list is copied into the
// task so that the loop's references hold across the waits.
Task EnemyThrowSkill::GenTask() {
    const std::vector<EnemySkillThrowSetting> settings = throwSettingList;
    for (const EnemySkillThrowSetting& setting : settings) {
        if (setting.genDelay > 0) co_await Seconds(setting.genDelay);
        Spawn(setting);
    }
}

void EnemyThrowSkill::Spawn(const EnemySkillThrowSetting& setting) {
    const Handle<SceneObject> made = AssetMgr::LoadObjectSyncWithPool(throwObjPath, false);
    const Handle<EnemyThrownProjectile> thrown = AssetMgr::ComponentOf<EnemyThrownProjectile>(made, throwObjPath);
    thrown->OnGen(*this);
    const Transform& point = *owner->GetPoint(setting.genPosIndex);
    Transform& at = made->GetTransform();
    // From where it stood at the release: the point's place within its parent, not turned.
    at.SetPosition(isSnapshotPos ? snapShotPos + point.LocalPosition() : point.Position());
    if (!startAudio.empty()) AudioCore::Ins().Play(startAudio, at.Position());
    at.SetLocalScale(Vector3(1));
    // This replaces the position set above, so with followMonster a snapshot has no effect on
    // where the projectile appears.
    if (followMonster) {
        made->SetParent(&point.GetObject(), Keep::Local);
        at.SetLocalPosition({});
        at.SetRotation(FromEuler({}));
    }
    if (beforeFireAimType == BeforeFireAimType::FirePointDir) {
        at.SetRotation(point.Rotation());
    } else {
        thrown->AimPlayer(true);
    }
    made->SetActive(true);
    if (setting.fireDelay > 0) {
        // Neither paused nor stopped with the skill: a projectile that has been spawned is thrown.
        Scheduler::Start(ReleaseLater(thrown, thrown->Life(), setting.fireDelay));
    } else {
        Release(*thrown);
    }
}

// `life` is read at the spawn, before the wait. A pooled object outlives its use, so a valid
// handle alone proves little: a life taken as 4 and found as 5 means another throw.
Task EnemyThrowSkill::ReleaseLater(Handle<EnemyThrownProjectile> thrown, int life, float seconds) {
    co_await Seconds(seconds);
    // It may have been shot down meanwhile, and be somebody else's by now.
    if (!thrown || thrown->Life() != life || !thrown->GetObject().IsActiveInHierarchy()) co_return;
    Release(*thrown);
}

void EnemyThrowSkill::Release(EnemyThrownProjectile& thrown) {
    thrown.OnRelease();
    if (!flyAudio.empty()) thrown.KeepFlightSound(AudioCore::Ins().Play(flyAudio, thrown.GetTransform()));
}

void EnemyThrowSkill::OnPause() {
    if (Scheduler::IsRunning(spawning)) Scheduler::Pause(spawning);
    EnemyAttackSkill::OnPause();
}

void EnemyThrowSkill::OnResume() {
    if (Scheduler::IsRunning(spawning)) Scheduler::Resume(spawning);
    EnemyAttackSkill::OnResume();
}

// Projectiles whose genDelay has not run out are dropped: if the skill is broken off after the
// first of three, the other two do not appear.
void EnemyThrowSkill::ClearSkill() {
    Scheduler::Stop(spawning);
    spawning = 0;
    EnemyAttackSkill::ClearSkill();
}

void EnemyThrowSkill::OnThrowEnd(SceneObject& thrown) {
    // Played at a position and not on the transform, since the object goes back to the pool in the
    // next step.
    if (!boomAudio.empty()) AudioCore::Ins().Play(boomAudio, thrown.GetTransform().Position());
    AssetMgr::RecycleObject(&thrown);
}

void ZhanZhengKongJu1DuYeQiu::Describe(Fields& fields) {
    EnemyRemoteAttackSkill::Describe(fields);
    fields.Optional("radius", radius);
    fields.Optional("attackInterval", attackInterval);
}

void EnemyRemoteContinuousAttackSkill::Describe(Fields& fields) {
    EnemyThrowSkill::Describe(fields);
    fields.Optional("attackInterval", attackInterval);
    fields.Optional("useGravity", useGravity);
}

}  // namespace nf
