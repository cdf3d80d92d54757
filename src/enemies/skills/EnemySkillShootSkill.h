// Shots: the attack animation's custom event "Shoot" fires once, as a ray from one of the enemy's points or as a
// projectile from the level's pools. A projectile flies for its lifetime, hurts the player whose hit volume it enters,
// and ends on anything solid. Its template follows the pattern of the thrown ones (EnemySkillThrowBase.h).
#pragma once

#include "enemies/IHurtObject.h"
#include "enemies/skills/EnemyAttackSkill.h"
#include "enemies/skills/EnemySkillThrowBase.h"
#include "engine/scene/Component.h"

namespace nf {

class SceneObject;

class EnemySkillShootSkill : public EnemyAttackSkill {
public:
    void Describe(Fields& fields) override;
    void Validate() override;
    /// Fails for a shot from a point the enemy does not have.
    void OnInit(EnemyBase& enemy) override;

    void OnReceiveCustomEvent(const std::string& args) override;
    virtual void Shoot();
    virtual void RayCast();
    virtual HurtPlayerResult OnHit(SceneObject& hitObj);
    /// A projectile has ended: back to the level's pool.
    void OnShootEnd(SceneObject& shot);

    Handle<EnemyBase> Enemy() const { return owner; }

    float flySpeed = 0;
    std::string startAudio, flyAudio, boomAudio;
    int firePointIdx = 0;
    bool fireAimPlayer = false;
    std::string throwObjBoomEffectPath;
    bool afterFireAimPlayer = false;
    /// Seconds.
    float lastTime = 5;
    bool allowHit = false;

private:
    bool isCollision = false;
    std::string shootObjPath;
    // Authored, and read by nothing: a shot that re-aims already faces the player.
    float rotateSpeed = 0;
};

/// Throws the boatswain's axe, which leaves its hand meanwhile.
class ShuiShouZhangTouZhi : public EnemySkillShootSkill {
public:
    void OnInit(EnemyBase& enemy) override;
    void OnReceiveCustomEvent(const std::string& args) override;
    void OnBreak() override;

private:
    Handle<SceneObject> axe;
};

/// Throws the doctor's innards, which show while it does.
class YiShengTouZhi : public EnemySkillShootSkill {
public:
    void OnInit(EnemyBase& enemy) override;
    void OnReceiveCustomEvent(const std::string& args) override;
    void OnBreak() override;

private:
    Handle<SceneObject> innards;
};

/// A grenade, which hurts whoever is near where it bursts.
class XinMo1Granade : public EnemySkillShootSkill {
public:
    void Describe(Fields& fields) override;

    /// Metres.
    float radius = 0;
};

/// A slash of light, which passes through walls.
class XinMo2GuangZhan : public EnemySkillShootSkill {};

/// A ray that follows the player within a cone ahead of the boss, and goes straight on outside it. Walls do not stop
/// it.
class XinMo1Shoot : public EnemyAttackSkill {
public:
    void Describe(Fields& fields) override;
    /// Fails for an enemy without points.
    void OnInit(EnemyBase& enemy) override;
    void OnReceiveCustomEvent(const std::string& args) override;
    void OnBreak() override;

private:
    /// Degrees either side of ahead.
    float angle = 0;
};

/// The component on the root of a shot projectile's template, whose trigger lies on the layer "Ammo".
class EnemySkillShootBase : public Component, public IHurtObject {
public:
    void OnHurt(ToEnemyDamage damage) override;
    EHurtMaterial HurtMaterial() const override { return EHurtMaterial::Meat; }
    Transform& HurtTransform() const override { return GetTransform(); }

    virtual void OnRelease(EnemySkillShootSkill& owner);
    virtual void AimPlayer();
    virtual void OnEnd();
    void OnBreak() { OnEnd(); }

protected:
    void OnUpdate(float dt) override;
    void OnTriggerEnter(Collider& other) override;
    virtual void OnCollide() { OnEnd(); }

    Handle<EnemySkillShootSkill> owner;
    Vector3 fireDir;
    /// Game time.
    double timeRelease = 0;

private:
    FlightSound flightSound;
};

/// Aims at the player's feet, and hurts by distance when it bursts.
class Granade : public EnemySkillShootBase {
public:
    void AimPlayer() override;
    void OnEnd() override;
};

/// Flies through whatever is solid.
class GuangZhan : public EnemySkillShootBase {
protected:
    void OnCollide() override {}
};

/// Spins its object about its own x axis, as a thrown axe turns.
class FuZiRotator : public Component {
protected:
    void OnUpdate(float dt) override;
    void OnDisabled() override;
};

}  // namespace nf
