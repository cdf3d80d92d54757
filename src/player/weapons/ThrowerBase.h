// The continuous weapons with a looped sound: the throwers, whose jet strikes every enemy in a thick sweep and builds
// up its status, and the Gatling gun, which fires like a rifle.
#pragma once

#include <array>

#include "player/weapons/PlayerWeaponBase.h"

namespace nf {

class AudioSourceProxy;
class EnemyBase;

class ThrowerBase : public PlayerWeaponBase {
public:
    void Describe(Fields& fields) override;
    void PreRecycle() override;

protected:
    void Shoot(bool dontDiffuse) override;
    void GenBulletHitBody(Vector3) const override {}
    void OnUpdate(float dt) override;

private:
    static constexpr size_t kMaxHits = 20;
    static constexpr float kJetRadius = 1;

    /// Shown while the jet runs.
    Handle<SceneObject> fireEffect2;
    Handle<AudioSourceProxy> loop;
    std::vector<Handle<EnemyBase>> enemyHitBuffer;
    static std::array<RayHit, kMaxHits> buffers;
};

class Gatling : public PlayerWeaponBase {
public:
    void PreRecycle() override;

protected:
    /// The loop stands in for the shots' sounds.
    void PlayFireAudio() const override {}
    void OnUpdate(float dt) override;

private:
    Handle<AudioSourceProxy> loop;
};

}  // namespace nf
