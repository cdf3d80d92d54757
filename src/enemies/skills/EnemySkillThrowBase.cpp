/*
 * Carries thrown projectiles from the hand to the pool. OnGen binds one to its skill, OnUpdate
 * only aims it while it is held, and OnRelease starts its clock and its flight. Flight lasts until
 * the time runs out, the enemy stops fighting, or a contact or blow calls OnEnd. Finish then
 * clears the owner and returns the object, and a null owner keeps it inert until the next OnGen.
 * Single-hit and continuous projectiles differ in contact and steering, and each accepts its own
 * type of skill only.
 */
#include "enemies/skills/EnemySkillThrowBase.h"

#include "enemies/EnemyBase.h"
#include "enemies/skills/EnemyRemoteAttackSkill.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/LayerTools.h"
#include "framework/audio/AudioSourceProxy.h"
#include "level/ParticleCore.h"
#include "player/PlayerCore.h"

namespace nf {

namespace {

/// Below this a direction counts as none.
constexpr float kNoDirection = 1e-5f;
/// How a continuous projectile finds the floor: from a metre above it, down to 20 metres.
constexpr float kFloorProbeRise = 1, kFloorProbeLength = 20;
/// How far below a poison ball the floor may lie for a pool to form.
constexpr float kPoolDrop = 10;
constexpr auto kPoolEffect = "Effect/EnemyEffect/ZhanZhengKongJu1_DuYeQuan";

}  // namespace

// Clears what an earlier use left behind. The zero direction means that an unaimed projectile
// flies the way it already faces.
void EnemyThrownProjectile::OnGen(EnemyThrowSkill& skill) {
    owner = skill;
    isReleased = false;
    fireDir = {};
    ++life;
}

void EnemyThrownProjectile::OnRelease() {
    isReleased = true;
    timeRelease = Time::Now();
    // Keeps its place in the world, so flight starts where it was held and the former parent no
    // longer carries it.
    GetObject().SetParent(nullptr, Keep::World);
}

// The direction is updated either way; without changeRotation, the turning is left to Fly.
void EnemyThrownProjectile::AimPlayer(bool changeRotation) {
    if (!owner) return;
    const Vector3 target = owner->isAimFoot ? PlayerCore::Ins().GetPlayerPos() : PlayerCore::Ins().GetPlayerAimPos();
    fireDir = target - GetTransform().Position();
    if (changeRotation && glm::length(fireDir) > kNoDirection) GetTransform().SetRotation(LookRotation(fireDir));
}

void EnemyThrownProjectile::OnUpdate(float dt) {
    if (!owner) return;
    // While held, neither the lifetime nor the state of the enemy is looked at.
    if (!isReleased) {
        if (owner->beforeFireAimPlayer) AimPlayer(true);
        return;
    }
    const Handle<EnemyBase> enemy = owner->Enemy();
    if (!enemy || !enemy->IsFighting()) {
        OnBreak();
        return;
    }
    // Released at 100 with a lastTime of 5, it ends on the first frame at 105 or later.
    if (Time::Now() - timeRelease >= owner->lastTime) {
        OnEnd();
        return;
    }
    Fly(dt);
}

// Moves along its own forward axis, not along fireDir, so rotateSpeed limits how sharply it can
// home. At a rotateSpeed of 90 and a dt of 0.02, it turns by 1.8 degrees at most.
void EnemyThrownProjectile::Fly(float dt) {
    if (owner->afterFireAimPlayer) AimPlayer(false);
    Transform& at = GetTransform();
    if (glm::length(fireDir) > kNoDirection) {
        at.SetRotation(RotateTowards(at.Rotation(), LookRotation(fireDir), owner->rotateSpeed * dt));
    }
    at.SetPosition(at.Position() + at.Forward() * (owner->flySpeed * dt));
}

void EnemyThrownProjectile::OnHurt(ToEnemyDamage) {
    if (owner && owner->allowHit) OnEnd();
}

// The owner is cleared before OnThrowEnd, so a nested or repeated call does not return the object
// twice.
void EnemyThrownProjectile::Finish() {
    isReleased = false;
    flightSound.Stop();
    const Handle<EnemyThrowSkill> skill = std::exchange(owner, nullptr);
    if (skill) skill->OnThrowEnd(GetObject());
}

bool EnemyThrownProjectile::IsOwnPart(const Collider& other) const {
    return other.GetObject().IsInside(GetObject());
}

void FlightSound::Keep(Object& holder, Handle<AudioSourceProxy> played) {
    Stop();
    sound = played;
    if (!played) return;
    // Used for comparison only, never dereferenced. A late callback from an earlier sound thus
    // cannot drop the one that has replaced it.
    const AudioSourceProxy* kept = played.Get();
    played->OnStop(Action<>(&holder, [this, kept] {
        if (sound.Get() == kept) sound = nullptr;
    }));
}

void FlightSound::Stop() {
    // The handle is emptied first, so an OnStop callback raised by this call finds nothing left to
    // clear.
    if (const Handle<AudioSourceProxy> playing = std::exchange(sound, nullptr)) playing->Stop(true);
}

void EnemySkillThrowBase::OnGen(EnemyThrowSkill& skill) {
    if (!dynamic_cast<EnemyRemoteAttackSkill*>(&skill)) Fail("{} is thrown by a single-hit throw only", Label());
    EnemyThrownProjectile::OnGen(skill);
}

void EnemySkillThrowBase::OnEnd() {
    if (!owner) return;
    // The path, position and angles are copied first, because Finish lets go of the skill and
    // returns the object to its pool.
    const std::string effect = owner->throwObjBoomEffectPath;
    const Vector3 position = GetTransform().Position(), euler = GetTransform().Euler();
    Finish();
    if (!effect.empty()) ParticleCore::Ins().LoadParticleAtPointSync("Effect/EnemyEffect/" + effect, position, euler);
}

void EnemySkillThrowBase::OnTriggerEnter(Collider& other) {
    // Tests for an owner, not for release, so a contact while it is still held counts too.
    if (!owner || IsOwnPart(other)) return;
    SceneObject& touched = other.GetObject();
    if (touched.Layer() == LayerTools::PlayerGetHitLayer) {
        // Needs the owner, so it comes before OnEnd.
        owner->SkillHurtPlayer(LayerTools::GetMonsterHitPlayerType(touched), {});
        OnEnd();
        return;
    }
    if (!other.IsTrigger() && LayerTools::IsHitObstacle(touched.Layer())) OnCollide(other);
}

void EnemySkillThrowBase::OnCollide(Collider&) {
    OnEnd();
}

// Runs for scenery only; a ball that strikes the player goes straight to OnEnd and leaves no pool.
void DuYeQiu::OnCollide(Collider&) {
    // Saved before OnEnd, which clears the owner and gives the ball away.
    const Handle<EnemyThrowSkill> skill = owner;
    const Vector3 from = GetTransform().Position();
    OnEnd();
    // The pool forms below the impact: a ball that hits a wall 4 metres up leaves one on the
    // floor, while at 12 metres up the ray falls short and there is none.
    const auto floor = Physics::Raycast({from, -kUp}, kPoolDrop, LayerTools::GroundMask, Triggers::Ignore);
    if (!floor) return;
    const Handle<ParticleProxy> pool = ParticleCore::Ins().LoadParticleAtPointSync(kPoolEffect, floor->point);
    if (!pool) return;
    if (const Handle<DuYeQuan> quan = pool->GetObject().GetComponent<DuYeQuan>()) {
        // Null if another type of skill threw the ball; DuYeQuan then does not watch for an
        // enemy's death.
        quan->Owner = Handle<ZhanZhengKongJu1DuYeQiu>(dynamic_cast<ZhanZhengKongJu1DuYeQiu*>(skill.Get()));
    }
}

void DuYeQuan::OnUpdate(float) {
    if (!Owner) return;
    const Handle<EnemyBase> enemy = Owner->Enemy();
    if (enemy && !enemy->IsDead()) return;
    // Cleared first, so the drying up runs once and a reused pool does not keep its former owner.
    Owner = nullptr;
    if (const Handle<ParticleProxy> effect = GetObject().GetComponent<ParticleProxy>()) effect->RecycleOrDestroy();
}

void EnemySkillThrowContinuousBase::OnGen(EnemyThrowSkill& skill) {
    // The cast in Skill() is unchecked and relies on this test.
    if (!dynamic_cast<EnemyRemoteContinuousAttackSkill*>(&skill))
        Fail("{} is thrown by a continuous throw only", Label());
    EnemyThrownProjectile::OnGen(skill);
}

EnemyRemoteContinuousAttackSkill& EnemySkillThrowContinuousBase::Skill() const {
    return static_cast<EnemyRemoteContinuousAttackSkill&>(*owner);
}

void EnemySkillThrowContinuousBase::AimPlayer(bool changeRotation) {
    // Passes false so that the turn below uses the direction after its height is removed: (3, -1,
    // 4) becomes (3, 0, 4), which keeps the flight level.
    EnemyThrownProjectile::AimPlayer(false);
    if (owner && Skill().useGravity) fireDir.y = 0;
    if (changeRotation && glm::length(fireDir) > kNoDirection) GetTransform().SetRotation(LookRotation(fireDir));
}

void EnemySkillThrowContinuousBase::OnUpdate(float dt) {
    // Counted before the base update, which may end the projectile. Time in the hand does not
    // count.
    if (IsReleased()) timeColding += dt;
    EnemyThrownProjectile::OnUpdate(dt);
}

void EnemySkillThrowContinuousBase::Fly(float dt) {
    EnemyThrownProjectile::Fly(dt);
    if (!Skill().useGravity) return;
    Transform& at = GetTransform();
    // Starting above lets it climb low steps: at height 5 the probe runs from 6 down to -14.
    // Without a floor in that span, the height stays as it is.
    const Vector3 from = at.Position() + kUp * kFloorProbeRise;
    if (const auto floor =
            Physics::Raycast({from, -kUp}, kFloorProbeLength, LayerTools::EnemyViewObstacleMask, Triggers::Ignore)) {
        at.SetPosition({at.Position().x, floor->point.y, at.Position().z});
    }
}

void EnemySkillThrowContinuousBase::OnTriggerStay(Collider& other) {
    if (!owner || !IsReleased() || other.GetObject().Layer() != LayerTools::PlayerGetHitLayer) return;
    // Time outside the player counts as well, so entering after a full interval hurts at once.
    // With an interval of 0.5, the next hurt comes at least 0.5 seconds later.
    if (timeColding < Skill().attackInterval) return;
    timeColding = 0;
    owner->SkillHurtPlayer(LayerTools::GetMonsterHitPlayerType(other.GetObject()), {});
}

void EnemySkillThrowContinuousBase::OnEnd() {
    Finish();
}

IHurtObject* EnemyProjectileTarget::Projectile() const {
    // The search starts at the parent because this component is an IHurtObject itself: from its
    // own object it would find itself, and OnHurt would call itself without end.
    const Handle<SceneObject> parent = GetObject().Parent();
    const Handle<IHurtObject> projectile = parent ? parent->GetComponentInParent<IHurtObject>() : nullptr;
    return projectile.Get();
}

void EnemyProjectileTarget::OnHurt(ToEnemyDamage damage) {
    if (IHurtObject* projectile = Projectile()) projectile->OnHurt(damage);
}

EHurtMaterial EnemyProjectileTarget::HurtMaterial() const {
    const IHurtObject* projectile = Projectile();
    return projectile ? projectile->HurtMaterial() : EHurtMaterial::None;
}

}  // namespace nf
