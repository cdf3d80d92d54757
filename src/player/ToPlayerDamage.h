// A hit on the player, as enemy skills and burning hand it to PlayerInstance::GetDamaged().
#pragma once

namespace nf {

/// Chooses the heads-up display's hurt effect.
enum class HurtPlayerEffectType {
    None,
    JinZhan,    ///< A blow.
    YuanCheng,  ///< A shot.
    Buff,       ///< Damage over time: armour does not help, and nothing shakes.
    ZhenZi,     ///< A hit with a screen effect of its own.
};

struct ToPlayerDamage {
    static ToPlayerDamage Gen(float damage, float poison, float fire, float electric) {
        return {damage, poison, fire, electric};
    }

    float damage = 0;  ///< Before armour.
    /// The strengths of the debuffs that it adds. Fire's is the share of the maximum hit points burnt per second.
    float poisonDamage = 0, fireDamage = 0, electricDamage = 0;
    float unnormalTime = 0;  ///< Seconds that the debuffs last, before resistance.
    HurtPlayerEffectType effectType = HurtPlayerEffectType::None;
    bool canDefence = false;
};

enum class PlayerHurtResult {
    Ignored,  ///< The player cannot be hurt just now; the attacker may try again.
    Hurt,
    Killed,
};

}  // namespace nf
