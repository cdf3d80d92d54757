// Everything that the player's hits can damage: enemies' body parts, their projectiles, and breakable gears.
#pragma once

#include "enemies/ToEnemyDamage.h"

namespace nf {

class Transform;

/// Decides the look and the sound of a hit.
enum class EHurtMaterial { None, Mental, Wood, Stone, Meat, Close, Paper, Glass, Plastic, Water, Cao };

/// For a component.
class IHurtObject {
public:
    virtual ~IHurtObject() = default;

    virtual void OnHurt(ToEnemyDamage damage) = 0;
    virtual EHurtMaterial HurtMaterial() const = 0;
    virtual Transform& HurtTransform() const = 0;
};

}  // namespace nf
