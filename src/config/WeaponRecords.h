// Weapons, their levels and parts, and the weapon draw.
#pragma once

#include "config/RewardRecords.h"

namespace nf {

enum class WeaponType { Pistol = 1, Rifle, Shotgun, Injecter, MeleeWeapon, SpecialWeapon, Thrower };

/// The values of a weapon that a part can raise.
enum class WeaponEntry {
    Atk = 1,
    CriticalDamage,
    CriticalChance,
    AimSpeed,
    Sound,
    BulletCapacity,
    ReloadTime,
    Accuracy,
    Recoil,
    Speed,
    BulletNum,
    ShootingDistance,
};

struct WeaponConfig {
    int ID = 0;
    int Name = 0;
    nf::WeaponType WeaponType{};
    int WeaponQuality = 0;
    std::string Template;
    int MaxLV = 0;
    std::string WheelIcon;
    int BulletID = 0;   ///< The item that it fires.
    int BulletNum = 0;  ///< Rounds per shot.
    float ShootingDistance = 0;
    std::vector<RewardObj> PriorityRepetitiveConversion;  ///< What the first PriorityConversionNum duplicates give.
    int PriorityConversionNum = 0;
    std::vector<RewardObj> RepetitiveConversion;
    float Stiff = 0, HardStiff = 0;
    int DebuffType = 0, DebuffNum = 0;
    int Bullets = 0;  ///< Pellets per shot.
    float CriticalChance = 0, CriticalDamage = 0, HeadshotDamage = 0;
    float Speed = 0;  ///< Shots per second, or the factor of a melee attack's speed.
    float Accuracy = 0, Recoil = 0;
    int BulletCapacity = 0;
    float ReloadTime = 0;
    std::vector<float> Diffuse;  ///< The spread that each shot of a run adds, in metres at 30 metres.
    float DiffuseRefresh = 0, DiffuseLimit = 0, DiffuseRecovery = 0;
    float Amputation = 0, AmputationDamage = 0;
    int GetSource = 0;  ///< Where its parts' material is found: 1 in draws, 2 elsewhere.

    NF_FIELDS(ID, Name, WeaponType, WeaponQuality, Template, MaxLV, WheelIcon, BulletID, BulletNum, ShootingDistance,
              PriorityRepetitiveConversion, PriorityConversionNum, RepetitiveConversion, Stiff, HardStiff, DebuffType,
              DebuffNum, Bullets, CriticalChance, CriticalDamage, HeadshotDamage, Speed, Accuracy, Recoil,
              BulletCapacity, ReloadTime, Diffuse, DiffuseRefresh, DiffuseLimit, DiffuseRecovery, Amputation,
              AmputationDamage, GetSource)
};

/// The id of a WeaponUpConfig row, which is also how the protocol names a weapon at a level.
constexpr int WeaponLevelId(int weaponId, int level) {
    return weaponId * 1000 + level;
}

struct WeaponUpConfig {
    int ID = 0;
    int WeaponID = 0, Level = 0, MaxLevel = 0, Damage = 0;
    std::vector<RewardObj> Cost;  ///< Of the next level.

    NF_FIELDS(ID, WeaponID, Level, MaxLevel, Damage, Cost)
};

/// One bonus of a part.
struct WeaponEntryObj {
    WeaponEntry WeaponEntryType{};
    int WeaponEntryDes = 0;
    std::vector<float> WeaponEntryNum;  ///< [0] is the bonus, and the rest is only shown.
    std::vector<int> DesType;           ///< By value: 1 is a percentage.

    NF_FIELDS(WeaponEntryType, WeaponEntryDes, WeaponEntryNum, DesType)
};

struct WeaponPartConfig {
    int ID = 0;
    int Name = 0;
    std::vector<std::string> Template;  ///< Children of the preview model: the part, or what it replaces and the part.
    int WeaponID = 0, ParyType = 0;
    std::vector<WeaponEntryObj> WeaponEntry;

    NF_FIELDS(ID, Name, Template, WeaponID, ParyType, WeaponEntry)
};

/// A weapon's n-th activation costs what its n-th row says, whichever part is chosen.
struct WeaponPartUpConfig {
    int ID = 0;
    int WeaponID = 0, Level = 0;
    std::vector<RewardObj> Cost;

    NF_FIELDS(ID, WeaponID, Level, Cost)
};

struct WeaponPoolConfig {
    int ID = 0;
    int Name = 0;
    std::vector<int> SpecialWeapons;
    std::string Icon;
    int Guarantee3 = 0, Guarantee4 = 0;
    RewardObj Draw1Cost, Draw10Cost;

    NF_FIELDS(ID, Name, SpecialWeapons, Icon, Guarantee3, Guarantee4, Draw1Cost, Draw10Cost)
};

struct WeaponLotteryConfig {
    int ID = 0;
    int WeaponPoolID = 0, WeaponID = 0, WeaponQuality = 0;
    nf::WeaponType WeaponType{};
    int Weight = 0;
    float Probability = 0;

    NF_FIELDS(ID, WeaponPoolID, WeaponID, WeaponQuality, WeaponType, Weight, Probability)
};

}  // namespace nf
