// The shotguns: each shot is a volley of pellets along a fixed pattern around the middle of the screen, which the
// spread widens. All but the AA12 load one shell at a time.
#pragma once

#include "player/weapons/PlayerWeaponBase.h"

namespace nf {

class ShotGunBase : public PlayerWeaponBase {
public:
    void Describe(Fields& fields) override;
    void Validate() override;

protected:
    void Shoot(bool dontDiffuse) override;
    /// The volley plays the sound once, so a pellet shows only its marks.
    void GenBulletHitObstacle(const RayHit& hit) const override { ShowObstacleHit(hit); }
    void GenBulletHitBody(Vector3 point) const override { ShowBlood(point); }

private:
    /// One a pellet: x the angle in degrees, y the radius.
    std::vector<Vector2> offsetPoints;
    float offsetRatio = 0.15f;
};

}  // namespace nf
