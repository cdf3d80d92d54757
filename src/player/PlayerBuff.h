// A timed effect on the player. PlayerCore keeps the active ones, at most one of each type.
#pragma once

#include "engine/core/Enums.h"
#include "engine/core/Object.h"

namespace nf {

enum class PlayerBuffType {
    Debuff_Fire = 10,  ///< Burns.
    Debuff_Poison,     ///< Forbids pills.
    Debuff_Electric,   ///< Roots the player to the spot.
    Equip_MeleeAdd = 20,
    Equip_MeleeMoveSpeedAdd,
    Equip_WeaponAdd = 51,
    Equip_CritAdd,
    Equip_CridDmgAdd,
    ImmuneFire = 100,
    ImmunePoison,
    ImmuneElectric,
};

template <>
inline constexpr int kHighestNamed<PlayerBuffType> = static_cast<int>(PlayerBuffType::ImmuneElectric);

/// On its own, a value that EntryGetter reads for as long as it lasts: all that the armour's bonuses need.
class PlayerBuff : public Object {
public:
    /// Of the class that the type calls for.
    static Ref<PlayerBuff> Create(PlayerBuffType type);
    static bool IsDebuff(PlayerBuffType type) { return type < PlayerBuffType::Equip_MeleeAdd; }

    /// Whether the player is protected from it.
    virtual bool IsWardedOff() const { return false; }
    virtual void OnEnter() { curTime = 0; }
    virtual void OnUpdate(float dt) { curTime += dt; }
    virtual void OnBreak() { value = curTime = lastTime = 0; }

    /// Stacks up to `cap`, and starts the time anew.
    void AddValue(float seconds, float amount, float cap);
    bool IsOver() const { return curTime >= lastTime; }

    PlayerBuffType buffType{};
    float lastTime = 0;  ///< Seconds in all.
    float curTime = 0;   ///< Seconds so far.
    float value = 0, maxValue = 0;
};

}  // namespace nf
