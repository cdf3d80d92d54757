// The player's numbers: hit points, stamina ("endurance"), speeds, armour and resistances. They carry over from level
// to level.
#pragma once

#include "engine/core/Object.h"

namespace nf {

class AudioSourceProxy;
struct PlayerConfig;

class PlayerAttr {
public:
    /// The player table's one row.
    static const PlayerConfig& Config();

    PlayerAttr();

    /// Spends or regains stamina.
    void OnUpdate(float dt);
    /// Running out exhausts the player, until stamina is full again.
    void EnduranceReduce(float value);
    void StopExhaustedAudio();
    float GetEndurancePercent() const { return Endurance / EnduranceMax; }

    /// Stays within 0 and the maximum. Reaching 0 does not kill by itself.
    void ChangeHP(float value);
    /// Heals a share of the maximum, for a kill.
    void RecoverByAss(float ratio);
    /// Does nothing if the bag holds none.
    void TakePill();
    /// Full hit points and stamina, and no buffs.
    void Revive();
    float GetHPPercent() const { return Hp / HpMax; }
    bool IsFullHp() const { return Hp >= HpMax; }
    bool CanKill(float value) const { return value >= Hp; }

    /// After a change of talents. Hit points move with their maximum.
    void UpdateTalentAttr();
    /// After a change of armour.
    void UpdateEquipAttr();

    // Metres per second.
    float GetBaseSpeed() const;
    float GetRunSpeed() const;
    float GetCrouchSpeed() const;
    float GetAimSpeed() const;
    float GetDefenceSpeed() const { return GetCrouchSpeed(); }
    static float GetBoatSpeed() { return 13; }

    /// The length of the guard's parry window, before talents.
    static constexpr int DefenceSpeicalFrameCount = 15;

    int playerLevel = 1;
    int curExp = 0;  ///< Within the level.
    float Hp, HpMax;
    float Endurance, EnduranceMax;
    bool IsExhausted = false;
    float Armor = 0;
    /// At 100 a debuff lasts its given time, and at 200 half of it.
    float UnnormalResistFire, UnnormalResistPoison, UnnormalResistParalytic;
    /// Stamina per second: spent by sprinting in a fight, and regained at rest.
    float RunReduceEndurance, EnduranceRecoverSpeed;

private:
    void UpdateResistAttr();

    float curRecoverDelay = 0;  ///< Seconds since stamina was last spent.
    Handle<AudioSourceProxy> panting;
};

}  // namespace nf
