// One hit, as it is handed to whatever it struck.
#pragma once

#include "engine/core/Maths.h"

namespace nf {

enum class WeaponType;

enum class EnemyBuffType { None, Fire, Electric, Ice, Poison };
enum class SpecialDamage { None, Ass, AssDead, Suicide, Parry, SelfDamage };

struct ToEnemyDamage {
    static ToEnemyDamage Gen(double damage, float stiff, float fire, float ice, float electric, int weaponId) {
        return {.damage = damage,
                .stiffDamage = stiff,
                .FireDamage = fire,
                .ElectricDamage = electric,
                .IceDamage = ice,
                .WeaponID = weaponId};
    }
    static ToEnemyDamage GenSpecial(SpecialDamage special, double damage) {
        return {.damage = damage, .specialDamage = special};
    }

    bool isCrit = false;
    double damage = 0;
    EnemyBuffType buffType = EnemyBuffType::None;
    // What it adds to the build-ups of stagger and of each status.
    float stiffDamage = 0, FireDamage = 0, ElectricDamage = 0, IceDamage = 0;
    WeaponType modelType{};
    SpecialDamage specialDamage = SpecialDamage::None;
    Vector3 hitPoint;
    int WeaponID = 0;  ///< 0 if no weapon dealt it.
};

}  // namespace nf
