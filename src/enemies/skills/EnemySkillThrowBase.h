// A thrown projectile: the component on the root of a pooled template, whose trigger lies on the layer "Ammo" and so
// senses the player's hit volumes and the scenery. It is held while its skill aims it, then steers and flies for its
// lifetime, and goes back to its pool when it ends. The player's weapons strike it through a child on "LevelThing"
// that carries an EnemyProjectileTarget.
#pragma once

#include "enemies/IHurtObject.h"
#include "engine/scene/Component.h"

namespace nf {

class AudioSourceProxy;
class EnemyRemoteAttackSkill;
class EnemyRemoteContinuousAttackSkill;
class EnemyThrowSkill;
class ZhanZhengKongJu1DuYeQiu;

/// The sound that follows a projectile in flight. Pooled, so one that ends by itself is let go of: it may be somebody
/// else's by the time the projectile ends.
class FlightSound {
public:
    void Keep(Object& holder, Handle<AudioSourceProxy> sound);
    void Stop();

private:
    Handle<AudioSourceProxy> sound;
};

class EnemyThrownProjectile : public Component, public IHurtObject {
public:
    /// Bound to the skill that spawned it, not yet flying.
    virtual void OnGen(EnemyThrowSkill& owner);
    virtual void OnRelease();
    /// Turns `_fireDir`, and with `changeRotation` the projectile too, towards the player.
    virtual void AimPlayer(bool changeRotation);
    virtual void OnEnd() = 0;
    /// Its enemy has gone, or given the fight up.
    virtual void OnBreak() { OnEnd(); }

    void OnHurt(ToEnemyDamage damage) override;
    EHurtMaterial HurtMaterial() const override { return EHurtMaterial::None; }
    Transform& HurtTransform() const override { return GetTransform(); }

    bool IsReleased() const { return isReleased; }
    /// Counts its uses, so that a delayed release can tell a reused projectile from the one that it meant.
    int Life() const { return life; }
    /// Stopped when it ends.
    void KeepFlightSound(Handle<AudioSourceProxy> sound) { flightSound.Keep(*this, std::move(sound)); }

protected:
    void OnUpdate(float dt) override;
    /// Steers and moves for one frame of flight.
    virtual void Fly(float dt);
    /// Stops its sound and returns it to the pool. Its skill is let go of.
    void Finish();
    bool IsOwnPart(const Collider& other) const;

    Handle<EnemyThrowSkill> owner;
    Vector3 fireDir;
    /// Game time.
    double timeRelease = 0;

private:
    bool isReleased = false;
    int life = 0;
    FlightSound flightSound;
};

/// Ends at the first thing that it touches: the player, or anything solid.
class EnemySkillThrowBase : public EnemyThrownProjectile {
public:
    void OnGen(EnemyThrowSkill& owner) override;
    void OnEnd() override;

protected:
    void OnTriggerEnter(Collider& other) override;
    /// Anything solid of the scenery.
    virtual void OnCollide(Collider& other);
};

/// Flies through everything, and hurts at intervals while it stays in the player.
class EnemySkillThrowContinuousBase : public EnemyThrownProjectile {
public:
    void OnGen(EnemyThrowSkill& owner) override;
    void AimPlayer(bool changeRotation) override;
    void OnEnd() override;

    /// Seconds since it last tested the player. Not reset by reuse.
    float timeColding = 0;

protected:
    void OnUpdate(float dt) override;
    void Fly(float dt) override;
    void OnTriggerEnter(Collider& other) override { OnTriggerStay(other); }
    void OnTriggerStay(Collider& other) override;

private:
    EnemyRemoteContinuousAttackSkill& Skill() const;
};

/// A severed hand, thrown.
class DuanShou : public EnemySkillThrowBase {};

/// A poison ball: where it lands on the floor, it leaves a pool.
class DuYeQiu : public EnemySkillThrowBase {
protected:
    void OnCollide(Collider& other) override;
};

/// The pool of poison that a ball leaves. It dries up when its enemy dies.
class DuYeQuan : public Component {
public:
    Handle<ZhanZhengKongJu1DuYeQiu> Owner;

protected:
    void OnUpdate(float dt) override;
};

/// The volume on "LevelThing" by which the player's weapons strike a projectile; it passes the blow to the projectile.
class EnemyProjectileTarget : public Component, public IHurtObject {
public:
    void OnHurt(ToEnemyDamage damage) override;
    EHurtMaterial HurtMaterial() const override;
    Transform& HurtTransform() const override { return GetTransform(); }

private:
    IHurtObject* Projectile() const;
};

}  // namespace nf
