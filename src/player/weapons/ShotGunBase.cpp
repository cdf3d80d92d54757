/*
 * Fires a volley as separate raycasts from the camera, bent away from its forward direction by a
 * pattern of angles and radii. Describe loads the pattern and Validate fails an empty one, which
 * Shoot relies on when it wraps the pellet index by the pattern's size. The buff, the noise and
 * the shot effects come after the loop, so they happen at most once a volley however many pellets
 * land.
 */
#include "player/weapons/ShotGunBase.h"

#include <cmath>

#include "enemies/EnemyBase.h"
#include "enemies/EnemyPart.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "framework/EventTool.h"
#include "framework/LayerTools.h"
#include "framework/PhysicsUtils.h"
#include "framework/audio/AudioCore.h"
#include "level/CameraCore.h"

namespace nf {

void ShotGunBase::Describe(Fields& fields) {
    PlayerWeaponBase::Describe(fields);
    fields.Required("offsetPoints", offsetPoints);
    fields.Optional("offsetRatio", offsetRatio);
}

void ShotGunBase::Validate() {
    PlayerWeaponBase::Validate();
    if (offsetPoints.empty()) Fail("offsetPoints: a volley needs at least one pellet");
}

void ShotGunBase::Shoot(bool dontDiffuse) {
    Log::Info("霰弹枪射击！");
    const float spread = GetFireDir(dontDiffuse, {}).value;
    EventTool::Send(EventKey::OnFire, spread);
    PlayFireAudio();

    const Transform& camera = CameraCore::Ins().EvCamera()->GetTransform();
    // A pattern shorter than the row's count repeats itself rather than leave pellets out.
    const int pellets = std::max(Config().Bullets, 1);
    bool hitEnemy = false, hitWall = false;
    for (int i = 0; i < pellets; ++i) {
        const Vector2 offset = offsetPoints[static_cast<size_t>(i) % offsetPoints.size()];
        // The angle runs from the camera's up towards its right. With a spread of 2, an
        // offsetRatio of 0.15 and an offset of (90, 1) the radius is 0.3, so x is 0.3 and y is 0.
        const float radius = spread * offsetRatio * offset.y;
        const float x = radius * std::sin(glm::radians(offset.x));
        const float y = radius * std::cos(glm::radians(offset.x));
        const Vector3 direction = camera.Forward() + x * camera.Right() + y * camera.Up();
        const std::optional<RayHit> hit =
            PhysicsUtils::Raycast(camera.Position(), direction, GetFinalShootDistance(), LayerTools::AmmoRaycast);
        if (!hit) continue;
        SceneObject& object = hit->GetObject();
        // A part without an owner is not struck; it is handled as a crate or a wall instead.
        if (const Handle<EnemyPart> part = object.GetComponent<EnemyPart>(); part && part->Owner) {
            Strike(*part, hit->point, HitReport::Always);
            // The flag is still false only for the first pellet to strike, so the sound plays
            // once, at that point.
            if (!hitEnemy) AudioCore::Ins().Play("ZidanmingzhongGuai", hit->point);
            hitEnemy = true;
        } else if (!TryBreakCrate(object)) {
            GenBulletHitObstacle(*hit);
            if (!hitWall) AudioCore::Ins().Play("ZidanmingzhongQiang", hit->point);
            hitWall = true;
        }
    }
    if (hitEnemy) TryAddBuffWhenHit();
    MakeShotNoise();
    ShowShotEffects();
}

}  // namespace nf
