// The game's layers, and the masks that its queries use. The numbers are those that "Builtin/Layers" names for content.
#pragma once

#include <string_view>

#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"

namespace nf {

enum class EnemyHitPlayerType { None = 1, Player, Defence };

class LayerTools {
public:
    static constexpr int DefaultLayer = 0;
    static constexpr int Water = 4;
    static constexpr int UILayer = 5;
    static constexpr int PlayerLayer = 6;
    static constexpr int Wall = 7;
    static constexpr int Ground = 8;
    static constexpr int LevelThing = 9;
    static constexpr int EnemyLayer = 10;
    static constexpr int EnemyWeapon = 11;
    static constexpr int PlayerGetHitLayer = 12;
    static constexpr int EnemyPartLayer = 13;
    static constexpr int LevelAreaTriggerLayer = 14;
    /// Loose things that land on the scenery and are in nobody's way: drops, splinters, severed limbs.
    static constexpr int DebrisLayer = 15;
    static constexpr int PreviewLayer = 16;
    static constexpr int HandsLayer = 17;
    static constexpr int AmmoLayer = 18;

    /// What blocks an enemy's sight, hearing and calls.
    static constexpr LayerMask EnemyViewObstacleMask = LayerMask::Of(DefaultLayer, Wall, Ground, LevelThing);
    static constexpr LayerMask LookPointBlockMask = EnemyViewObstacleMask | LayerMask::Of(PlayerLayer, EnemyLayer);
    static constexpr LayerMask AimAssetMask = LookPointBlockMask;
    static constexpr LayerMask EnemyBossLaserDetectMask = LayerMask::Of(DefaultLayer, Wall, Ground, PlayerGetHitLayer);
    static constexpr LayerMask EnemyShootMask = EnemyViewObstacleMask | LayerMask::Of(PlayerGetHitLayer);
    /// What the player's bullets, projectiles and blows can strike.
    static constexpr LayerMask AmmoRaycast = EnemyViewObstacleMask | LayerMask::Of(Water, EnemyPartLayer);
    static constexpr LayerMask EnemyHpBarMask = LayerMask::Of(EnemyLayer);
    static constexpr LayerMask EnemyPartMask = LayerMask::Of(EnemyPartLayer);
    static constexpr LayerMask DoorMask = LayerMask::Of(LevelThing);
    static constexpr LayerMask PlayerGetHitMask = LayerMask::Of(PlayerGetHitLayer);
    static constexpr LayerMask GroundMask = LayerMask::Of(Ground);

    /// The tag of the player's guard volume.
    static constexpr std::string_view PlayerDefenceTag = "PlayerDefence";

    // These take the layer modulo 32.
    static constexpr bool IsInLayerMask(int layer, LayerMask mask) { return (mask & Only(layer)).bits != 0; }
    static constexpr bool ContainsLayer(LayerMask mask, int layer) { return IsInLayerMask(layer, mask); }
    static constexpr bool IsHitObstacle(int layer) { return IsInLayerMask(layer, EnemyViewObstacleMask); }
    static constexpr LayerMask AddLayer(LayerMask mask, int layer) { return mask | Only(layer); }
    static constexpr LayerMask RemoveLayer(LayerMask mask, int layer) { return mask & ~Only(layer); }

    static EnemyHitPlayerType GetMonsterHitPlayerType(const SceneObject& touched) {
        return touched.Tag() == PlayerDefenceTag ? EnemyHitPlayerType::Defence : EnemyHitPlayerType::Player;
    }

private:
    static constexpr LayerMask Only(int layer) { return LayerMask::Of(layer & (kLayerCount - 1)); }
};

}  // namespace nf
