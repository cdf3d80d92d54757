// The player's tuning, levels and talents, the noises that enemies hear, and the characters.
#pragma once

#include "config/RewardRecords.h"

namespace nf {

enum class PlayerSkillType { Power = 1, Quick, Health, Strength };

/// Only row 1 is read. Times are seconds.
struct PlayerConfig {
    int ID = 0;
    int HP = 0, MaxLV = 0, Stamina = 0;
    float StaminaSpeed = 0;  ///< Regained per second.
    float StaminaDelay = 0, StaminaExhaustDelay = 0;
    float RunCost = 0;  ///< Stamina per second.
    float BlockCost = 0, BlockSustainCost = 0, BlockMitigation = 0, BlockDamageCost = 0, BlockStaminaAddition = 0;
    float MeleeCost = 0;
    int AccurateBlockFramerate = 0;
    float MovementSpeed = 0;  ///< Metres per second.
    float RunningSpeedCoefficient = 0, CrouchSpeedCoefficient = 0, AimSpeedCoefficient = 0;
    int PlayerCombustionTolerance = 0;  ///< A status lasts its time divided by tolerance / 100.
    float PlayerCombustionValue = 0, PlayerCombustionInterval = 0, PlayerBurnTime = 0;
    int PlayerPoisonTolerance = 0;
    float PlayerPoisonTime = 0;
    int PlayerParalyticTolerance = 0;
    float PlayerParalyticTime = 0;
    float PlayerBurnAccumulate = 0, PlayerParalyticAccumulate = 0, PlayerIceAccumulate = 0;  ///< Build-up per hit.
    float MonsterBurnTime = 0, MonsterBurnDamage = 0, MonsterBurnInterval = 0;
    float MonsterParalyticTime = 0, MonsterIceTime = 0, MonsterIceDamage = 0;
    float AssassinationInjury = 0;  ///< A share of the enemy's maximum hit points.

    NF_FIELDS(ID, HP, MaxLV, Stamina, StaminaSpeed, StaminaDelay, StaminaExhaustDelay, RunCost, BlockCost,
              BlockSustainCost, BlockMitigation, BlockDamageCost, BlockStaminaAddition, MeleeCost,
              AccurateBlockFramerate, MovementSpeed, RunningSpeedCoefficient, CrouchSpeedCoefficient,
              AimSpeedCoefficient, PlayerCombustionTolerance, PlayerCombustionValue, PlayerCombustionInterval,
              PlayerBurnTime, PlayerPoisonTolerance, PlayerPoisonTime, PlayerParalyticTolerance, PlayerParalyticTime,
              PlayerBurnAccumulate, PlayerParalyticAccumulate, PlayerIceAccumulate, MonsterBurnTime, MonsterBurnDamage,
              MonsterBurnInterval, MonsterParalyticTime, MonsterIceTime, MonsterIceDamage, AssassinationInjury)
};

struct PlayerUpConfig {
    int ID = 0, Level = 0;
    int Exp = 0;  ///< Fills the bar at this level.
    std::vector<RewardObj> LevelUpReward;

    NF_FIELDS(ID, Level, Exp, LevelUpReward)
};

struct TalentConfig {
    int ID = 0;
    int Des = 0;
    int Type = 0;                ///< The tree: 1 strength, 2 skill, 3 endurance.
    std::vector<int> Position;   ///< Column from 1, row from 0.
    std::vector<int> PreTalent;  ///< Any one of them opens this talent.
    std::string Icon;
    int UnderIcon = 0;  ///< Not 0: a large background.
    int Entry = 0;      ///< An EntryFunctionConfig id.
    std::vector<float> EntryNum;
    std::vector<RewardObj> Cost;

    NF_FIELDS(ID, Des, Type, Position, PreTalent, Icon, UnderIcon, Entry, EntryNum, Cost)
};

/// How a stat entry of armour and talents is shown.
struct EntryFunctionConfig {
    int ID = 0;
    int Des = 0;
    std::vector<int> DesType;       ///< By value: 1 is a percentage.
    std::vector<int> DesFluctuate;  ///< By value: 1 puts "+" in front, 2 "-".
    std::string BuffIcon;

    NF_FIELDS(ID, Des, DesType, DesFluctuate, BuffIcon)
};

struct NoiseConfig {
    int Id = 0;
    float Radius = 0;  ///< Metres.
    bool IgnoreObstacle = false;
    float Time = 0;  ///< Seconds that an enemy lingers at the place.

    NF_FIELDS(Id, Radius, IgnoreObstacle, Time)
};

struct NPCConfig {
    int Id = 0;
    int Name = 0;
    std::string Template;
    std::vector<std::vector<int>> DefaultTalk, NextTalk;

    NF_FIELDS(Id, Name, Template, DefaultTalk, NextTalk)
};

}  // namespace nf
