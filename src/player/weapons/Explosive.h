// What explodes: the pistol whose bullets burst where they land, and the rocket launcher with its missile. A blast
// strikes every enemy within its radius once, through walls and without falling off.
#pragma once

#include "player/weapons/PlayerWeaponBase.h"

namespace nf {

class AudioSourceProxy;
class EnemyBase;

/// Each enemy in the radius, but those already in `struck`, takes one record from the first of its parts that the
/// test finds, and crates break. Returns whether it struck an enemy.
bool Blast(const PlayerWeaponBase& weapon, Vector3 center, float radius, std::vector<Handle<EnemyBase>>& struck);

/// The burst adds to the bullet: the enemy that it hit directly is spared.
class DesertEagle_1 : public PlayerWeaponBase {
public:
    void Describe(Fields& fields) override;

protected:
    void TryAmmoBoom(const RayHit& hit) override;

private:
    float boomRadius = 1;
};

class RPG : public PlayerWeaponBase {
public:
    void Describe(Fields& fields) override;
    void Init(std::shared_ptr<WeaponData> record, Handle<PlayerInstance> player) override;
    void StartReload() override;
    void BreakReload() override;

protected:
    void Shoot(bool dontDiffuse) override;

private:
    /// The rocket that shows loaded.
    Handle<SceneObject> originRPGRender;
};

/// Flies straight on from the camera, and bursts at the first thing that it touches.
class RPGMissle : public Component {
public:
    void Describe(Fields& fields) override;
    void Fire(std::shared_ptr<WeaponData> record, Handle<RPG> launcher);

private:
    void OnUpdate(float dt) override;
    void Boom(SceneObject& struckObject);
    void OnEnd();

    float boomRadius = 2;
    /// Metres a second.
    float flySpeed = 25;
    float flyTime = 0;
    bool fired = false;
    std::shared_ptr<WeaponData> data;
    Handle<RPG> launcher;
    Vector3 trueDir;
    Handle<AudioSourceProxy> flightSound;
};

}  // namespace nf
