// The pipe, the axe and the cutlass. They never fire: each swing's animation calls Attack() as it lands.
#pragma once

#include <array>
#include <span>

#include "player/weapons/PlayerWeaponBase.h"

namespace nf {

class EnemyBase;

class MeleeBase : public PlayerWeaponBase {
public:
    void Describe(Fields& fields) override;
    void Validate() override;

    /// `atkAdd` is a factor on the damage. Attacks 0 to 2 are the combo, and 3 is the charged blow.
    void Attack(float atkAdd, int atkIdx);
    /// What is added to the row's Speed.
    float GetFinalMeleeSpeed() const;
    float GetFinalMeleeDamage() const;

private:
    static constexpr size_t kMaxColliders = 20;

    std::span<const Handle<Collider>> FindPartsInBox(int atkIdx);
    void StrikeEnemies(std::span<const Handle<Collider>> found, const ToEnemyDamage& blow,
                       const std::optional<RayHit>& aimedAt);
    void OnBlowLanded() const;
    void StrikeScenery(const RayHit& hit, int atkIdx) const;
    void Shake() const;

    // By attack: the mark on a wall, the player's hit box, and the reach of the aiming ray.
    std::vector<std::string> effectName;
    std::vector<int> colliderIndex;
    std::vector<float> rayDistance;
    std::string hitEnemyAudioName, hitWallAudioName;
    // The camera's shake: its strength, vibrato and seconds.
    float strength = 0;
    int v = 0;
    float t = 0;

    std::array<Handle<Collider>, kMaxColliders> hitBuffers;
    std::vector<Handle<EnemyBase>> hitEnemyBuffer;
};

}  // namespace nf
