/*
 * Turns the animation event "Shoot" into damage, either at once by a ray or later through a pooled
 * projectile. The skill holds the authored settings, and the projectile reads them through its
 * handle to the skill. That handle also marks it as in flight: while it is null, updates, contacts
 * and blows do nothing. Hits, blows, expiry and a lost enemy all lead to OnEnd, which clears the
 * handle before it gives the object back. Subclasses add props, a burst radius or a cone on top of
 * this.
 */
#include "enemies/skills/EnemySkillShootSkill.h"

#include "enemies/EnemyBase.h"
#include "enemies/EnemyKinds.h"
#include "enemies/modules/EnemyMoveModule.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/LayerTools.h"
#include "framework/ResSandbox.h"
#include "framework/audio/AudioCore.h"
#include "level/ParticleCore.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "player/ToPlayerDamage.h"

namespace nf {

namespace {

constexpr auto kShootEvent = "Shoot";
/// Metres that a ray shot reaches, and the boss's.
constexpr float kRayReach = 50, kConeRayReach = 30;

// Checks the enemy's real type at OnInit, so that a skill bound to one kind can fetch that kind's
// own objects. The skill name serves the message only.
template <class Kind>
Kind& OwnerOfKind(EnemyBase& enemy, const char* skill) {
    auto* kind = dynamic_cast<Kind*>(&enemy);
    if (!kind) Fail("{} is a skill of {}'s kind only, not of {}", skill, TypeName(typeid(Kind)), enemy.Label());
    return *kind;
}

}  // namespace

void EnemySkillShootSkill::Describe(Fields& fields) {
    EnemyAttackSkill::Describe(fields);
    fields.Optional("isCollision", isCollision);
    fields.Optional("flySpeed", flySpeed);
    fields.Optional("shootObjPath", shootObjPath);
    fields.Optional("startAudio", startAudio);
    fields.Optional("flyAudio", flyAudio);
    fields.Optional("boomAudio", boomAudio);
    fields.Optional("firePointIdx", firePointIdx);
    fields.Optional("fireAimPlayer", fireAimPlayer);
    fields.Optional("throwObjBoomEffectPath", throwObjBoomEffectPath);
    fields.Optional("afterFireAimPlayer", afterFireAimPlayer);
    fields.Optional("lastTime", lastTime);
    fields.Optional("rotateSpeed", rotateSpeed);
    fields.Optional("allowHit", allowHit);
}

void EnemySkillShootSkill::Validate() {
    EnemyAttackSkill::Validate();
    // A ray shot never loads the path, so it may leave it empty.
    if (isCollision && shootObjPath.empty()) Fail("shootObjPath: a shot that flies needs one");
}

void EnemySkillShootSkill::OnInit(EnemyBase& enemy) {
    EnemyAttackSkill::OnInit(enemy);
    // Checked once here, because RayCast and the projectile's OnRelease dereference this point
    // without a test.
    if (!enemy.HasPoint(firePointIdx)) Fail("firePointIdx: {} has no point {}", enemy.Label(), firePointIdx);
}

void EnemySkillShootSkill::OnReceiveCustomEvent(const std::string& args) {
    if (args == kShootEvent) Shoot();
}

void EnemySkillShootSkill::Shoot() {
    if (!isCollision) {
        RayCast();
        return;
    }
    // OnRelease binds the projectile to this skill, places it, and activates it as its last step.
    const Handle<EnemySkillShootBase> shot =
        ResSandbox::Current()->LoadObjectSyncWithPool<EnemySkillShootBase>(shootObjPath, false);
    shot->OnRelease(*this);
}

void EnemySkillShootSkill::RayCast() {
    const Transform& point = *owner->GetPoint(firePointIdx);
    // Only the one hit returned is looked at. If it is not on the player's hit layer, the shot
    // does nothing.
    const auto hit = Physics::Raycast({point.Position(), point.Forward()}, kRayReach, LayerTools::EnemyShootMask);
    if (hit && hit->GetObject().Layer() == LayerTools::PlayerGetHitLayer) OnHit(hit->GetObject());
}

// Shared by the ray and the projectile; the volume that was struck decides the hit type.
HurtPlayerResult EnemySkillShootSkill::OnHit(SceneObject& hitObj) {
    return SkillHurtPlayer(LayerTools::GetMonsterHitPlayerType(hitObj), {});
}

void EnemySkillShootSkill::OnShootEnd(SceneObject& shot) {
    ResSandbox::RecycleObject(&shot);
}

void ShuiShouZhangTouZhi::OnInit(EnemyBase& enemy) {
    EnemySkillShootSkill::OnInit(enemy);
    axe = OwnerOfKind<ShuiShouZhang>(enemy, "ShuiShouZhangTouZhi").Fuzi();
}

void ShuiShouZhangTouZhi::OnReceiveCustomEvent(const std::string& args) {
    // The base goes first, so "Shoot" still fires; the two events below only toggle the prop that
    // OnInit fetched.
    EnemySkillShootSkill::OnReceiveCustomEvent(args);
    if (args == "HideFuzi") axe->SetActive(false);
    if (args == "ShowFuzi") axe->SetActive(true);
}

void ShuiShouZhangTouZhi::OnBreak() {
    EnemySkillShootSkill::OnBreak();
    // Whatever broke the throw off, the boatswain holds its axe again.
    if (axe) axe->SetActive(true);
}

void YiShengTouZhi::OnInit(EnemyBase& enemy) {
    EnemySkillShootSkill::OnInit(enemy);
    innards = OwnerOfKind<SangShiYiSheng>(enemy, "YiShengTouZhi").NeiZang();
}

void YiShengTouZhi::OnReceiveCustomEvent(const std::string& args) {
    EnemySkillShootSkill::OnReceiveCustomEvent(args);
    if (args == "ShowNeiZang") innards->SetActive(true);
    if (args == "HideNeiZang") innards->SetActive(false);
}

void YiShengTouZhi::OnBreak() {
    EnemySkillShootSkill::OnBreak();
    // A break between "ShowNeiZang" and "HideNeiZang" would otherwise leave the innards in view.
    if (innards) innards->SetActive(false);
}

void XinMo1Granade::Describe(Fields& fields) {
    EnemySkillShootSkill::Describe(fields);
    fields.Required("radius", radius);
}

void XinMo1Shoot::Describe(Fields& fields) {
    EnemyAttackSkill::Describe(fields);
    fields.Required("angle", angle);
}

void XinMo1Shoot::OnInit(EnemyBase& enemy) {
    EnemyAttackSkill::OnInit(enemy);
    // This skill has no firePointIdx: it shoots from point 0, which the event handler dereferences
    // untested.
    if (!enemy.HasPoint(0)) Fail("{} has no point to shoot from", enemy.Label());
}

void XinMo1Shoot::OnReceiveCustomEvent(const std::string& args) {
    if (args != kShootEvent) return;
    const Transform& point = *owner->GetPoint(0);
    const Vector3 from = point.Position();
    const Vector3 toPlayer = Flat(PlayerCore::Ins().GetPlayerPos() - from);
    // With an angle of 30, a player 20 degrees off is aimed at, and one 40 degrees off is not.
    // Exactly 30 counts as outside, since the comparison is strict.
    const Vector3 ahead = Flat(owner->GetTransform().Forward());
    // Within the cone it follows the player; outside it, it goes straight on.
    const Vector3 along = Angle(toPlayer, ahead) < angle ? toPlayer : ahead;
    // A direction this short cannot be normalized, as when the player stands right below the
    // point.
    if (glm::length(along) <= 1e-5f) return;
    // The mask is the player's own, so a hit needs no layer check as it does in RayCast.
    if (!Physics::Raycast({from, Normalized(along)}, kConeRayReach, LayerTools::PlayerGetHitMask)) return;
    const Handle<PlayerInstance>& player = PlayerCore::Ins().Player();
    if (!player) return;
    // Goes to the player directly, not through SkillHurtPlayer, so the volume that was hit plays
    // no part.
    ToPlayerDamage damage = GetDamageValue();
    player->GetDamaged(damage);
}

void XinMo1Shoot::OnBreak() {
    EnemyAttackSkill::OnBreak();
    // Without an owner there is no turning to undo.
    if (!owner) return;
    owner->ResetMonsterRotate();
    owner->MoveModule->ForceStopRotate();
}

// The order matters: the owner comes first because the other callbacks test it, the position comes
// before the aim because AimPlayer measures from it, and activation comes last, when the
// projectile is fully set up.
void EnemySkillShootBase::OnRelease(EnemySkillShootSkill& skill) {
    owner = skill;
    const Transform& point = *skill.Enemy()->GetPoint(skill.firePointIdx);
    Transform& at = GetTransform();
    at.SetPosition(point.Position());
    if (!skill.startAudio.empty()) AudioCore::Ins().Play(skill.startAudio, point.Position());
    // Given the transform rather than a position, and kept so that OnEnd can stop it.
    if (!skill.flyAudio.empty()) flightSound.Keep(*this, AudioCore::Ins().Play(skill.flyAudio, GetTransform()));
    if (skill.fireAimPlayer) {
        AimPlayer();
    } else {
        at.SetRotation(point.Rotation());
        fireDir = point.Forward();
    }
    timeRelease = Time::Now();
    GetObject().SetActive(true);
}

void EnemySkillShootBase::AimPlayer() {
    // Holds the whole offset, not a unit vector; OnUpdate normalizes it, so distance does not
    // change the speed.
    fireDir = PlayerCore::Ins().GetPlayerAimPos() - GetTransform().Position();
    if (glm::length(fireDir) > 1e-5f) GetTransform().SetRotation(LookRotation(fireDir));
}

void EnemySkillShootBase::OnUpdate(float dt) {
    if (!owner) return;
    const Handle<EnemyBase> enemy = owner->Enemy();
    // Expiry ends the shot just as an impact does, with its effect and sound, and a Granade bursts
    // then too. With a lastTime of 5, it ends on the first frame past 5 seconds.
    if (!enemy || !enemy->IsFighting() || Time::Now() - timeRelease > owner->lastTime) {
        OnBreak();
        return;
    }
    // Re-aims afresh on each frame with no limit on the turn, so the shot follows the player
    // closely.
    if (owner->afterFireAimPlayer) AimPlayer();
    Transform& at = GetTransform();
    // At a flySpeed of 12 and a dt of 0.02, this is a step of 0.24 metres.
    at.SetPosition(at.Position() + Normalized(fireDir) * (owner->flySpeed * dt));
}

void EnemySkillShootBase::OnTriggerEnter(Collider& other) {
    // The null owner also drops further contacts after the shot has ended, and its own colliders
    // are passed over.
    if (!owner || other.GetObject().IsInside(GetObject())) return;
    SceneObject& touched = other.GetObject();
    if (touched.Layer() == LayerTools::PlayerGetHitLayer) {
        // Must precede OnEnd, which clears the owner.
        owner->OnHit(touched);
        OnEnd();
        return;
    }
    if (!other.IsTrigger() && LayerTools::IsHitObstacle(touched.Layer())) OnCollide();
}

void EnemySkillShootBase::OnHurt(ToEnemyDamage) {
    if (owner && owner->allowHit) OnEnd();
}

void EnemySkillShootBase::OnEnd() {
    // Taking the owner out first makes a second call return here, so the recycling and the effects
    // happen once per flight.
    const Handle<EnemySkillShootSkill> skill = std::exchange(owner, nullptr);
    if (!skill) return;
    flightSound.Stop();
    // Read before OnShootEnd, since the object belongs to the pool afterwards.
    const Vector3 position = GetTransform().Position();
    skill->OnShootEnd(GetObject());
    if (!skill->throwObjBoomEffectPath.empty()) {
        ParticleCore::Ins().LoadParticleAtPointSync("Effect/EnemyEffect/" + skill->throwObjBoomEffectPath, position);
    }
    if (!skill->boomAudio.empty()) AudioCore::Ins().Play(skill->boomAudio, position);
}

void Granade::AimPlayer() {
    fireDir = PlayerCore::Ins().GetPlayerPos() - GetTransform().Position();
    if (glm::length(fireDir) > 1e-5f) GetTransform().SetRotation(LookRotation(fireDir));
}

void Granade::OnEnd() {
    // Both are copied before the base call, which clears the owner and recycles the object. On a
    // repeated call the skill is null, the cast yields null, and nothing bursts again.
    const Handle<EnemySkillShootSkill> skill = owner;
    const Vector3 position = GetTransform().Position();
    EnemySkillShootBase::OnEnd();
    // Shot by any other skill, it ends like a plain projectile. With a radius of 3, a player
    // exactly 3 metres away is still hurt.
    auto* grenade = dynamic_cast<XinMo1Granade*>(skill.Get());
    if (!grenade) return;
    // Walls do not shield the player from the burst.
    if (glm::distance(PlayerCore::Ins().GetPlayerPos(), position) <= grenade->radius) {
        grenade->SkillHurtPlayer(EnemyHitPlayerType::Player, {});
    }
}

void FuZiRotator::OnUpdate(float dt) {
    Transform& at = GetTransform();
    // Taken as degrees, 720 is two turns a second, or 14.4 in a frame of 0.02 seconds. Multiplying
    // on the right turns it about its own axis.
    at.SetLocalRotation(at.LocalRotation() * AngleAxis(720 * dt, kRight));
}

void FuZiRotator::OnDisabled() {
    // The spin accumulates, so it is cleared for the next time the object is shown.
    GetTransform().SetLocalRotation(FromEuler({}));
}

}  // namespace nf
