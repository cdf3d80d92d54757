// The kinds of enemy, their strength by level, and their drops.
#pragma once

#include "config/RewardRecords.h"

namespace nf {

enum class EnemyClass {
    SangShiNan = 10010,
    SangShiNan1 = 10011,
    SangShiNan2 = 10012,
    SangShiNan3 = 10013,
    SangShiNan4 = 10014,
    SangShiNan5 = 10015,
    SangShiNan6 = 10016,
    SangShiNan7 = 10017,
    SangShiNan8 = 10018,
    SangShiNv = 10020,
    SangShiNv1 = 10021,
    SangShiNv2 = 10022,
    SangShiNv3 = 10023,
    SangShiNv4 = 10024,
    SangShiNv5 = 10025,
    SangShiYiSheng = 10030,
    SangShiYiSheng1 = 10031,
    SangShiHuShi = 10040,
    SangShiBaoAn = 10050,
    ShuiShou1 = 10060,
    ShuiShou2 = 10061,
    ZhenZi = 10070,
    QingJieZhe = 20010,
    AiYuanYouHun = 20020,
    ShuiShouZhang = 20030,
    ZhanZhengKongJu1 = 30010,
    ZhanZhengKongJu2 = 30011,
    XinMo1 = 30020,
    XinMo2 = 30021,
    /// The training dummy, which the level puts where weapons are tried.
    MuZhuangGuai = 10080,
};

/// The name of the template below "Prefab/Enemy/". Empty for a number that names no class.
std::string_view NameOf(EnemyClass enemy);

/// The build-up that starts a status the first time, the second time, and so on; the last one stays.
struct MonsterPatienceObj {
    std::vector<float> Patience;

    NF_FIELDS(Patience)
};

struct MonsterDropObj {
    std::vector<int> MonsterDrop;  ///< EnemyDorpoutConfig ids.

    NF_FIELDS(MonsterDrop)
};

/// Lists go by difficulty (or challenge star) - 1 unless noted. Distances are metres, angles degrees, times seconds.
struct EnemyConfig {
    int Id = 0;
    std::vector<int> Difficult;
    int Name = 0;
    EnemyClass Template{};
    int DefaultLevel = 0;
    int Type = 0;                              ///< 1 ordinary, 2 elite, 3 boss.
    std::vector<float> MonsterAtt, MonsterHP;  ///< Factors of the level's EnemyAttributeConfig.
    std::vector<float> MonsterBodyHP;          ///< Shares of the maximum: left arm, right arm, left leg, right leg.
    std::vector<float> MonsterPartDamage;      ///< Factors: head, arm, body, leg, shield.
    float ViewDistance = 0, ViewAngle = 0, ViewStrength = 0, IsHear = 0;
    float FoundInterval = 0, FoundAttenuate = 0, ChaseTime = 0;
    float CallRange = 0, BeCallRange = 0, AssCallRange = 0;
    bool CanAss = false, AssDead = false;
    float AssDistance = 0, AssAngle = 0;
    std::vector<float> Tir;    ///< The fatigue at which it stops to confront the player.
    std::vector<float> Stiff;  ///< The stiffness that staggers it.
    float HardSlightRatio = 0, HardSlightProtect = 0, HardSlightTime = 0, StiffDownRatio = 0;
    float ConfrontDistance = 0, ProactiveConfrontDistance = 0;
    std::vector<float> Confront, IndestructibleConfrontTime;
    std::vector<float> IceResistant, FireResistant, ElectricResistant;
    std::vector<MonsterPatienceObj> IceDebuffMax, FireDebuffMax, ElectricDebuffMax;
    std::vector<float> IceRecoverSpeed, FireRecoverSpeed, ElectricRecoverSpeed;
    float DebuffRecoveryInterval = 0, DebuffRecoverDelay = 0;
    std::vector<MonsterDropObj> BaseDrop;
    std::vector<float> ExpPower, AssassinationResistance;

    NF_FIELDS(Id, Difficult, Name, Template, DefaultLevel, Type, MonsterAtt, MonsterHP, MonsterBodyHP,
              MonsterPartDamage, ViewDistance, ViewAngle, ViewStrength, IsHear, FoundInterval, FoundAttenuate,
              ChaseTime, CallRange, BeCallRange, AssCallRange, CanAss, AssDead, AssDistance, AssAngle, Tir, Stiff,
              HardSlightRatio, HardSlightProtect, HardSlightTime, StiffDownRatio, ConfrontDistance,
              ProactiveConfrontDistance, Confront, IndestructibleConfrontTime, IceResistant, FireResistant,
              ElectricResistant, IceDebuffMax, FireDebuffMax, ElectricDebuffMax, IceRecoverSpeed, FireRecoverSpeed,
              ElectricRecoverSpeed, DebuffRecoveryInterval, DebuffRecoverDelay, BaseDrop, ExpPower,
              AssassinationResistance)
};

/// One row for each enemy level, 1 to 500, with a column for each rank. Soul is the experience for a kill.
struct EnemyAttributeConfig {
    int ID = 0, Level = 0;
    int HPOr = 0, HPElite = 0, HPBoss = 0;
    int AttOr = 0, AttElite = 0, AttBoss = 0;
    int SoulOr = 0, SoulElite = 0, SoulBoss = 0;

    NF_FIELDS(ID, Level, HPOr, HPElite, HPBoss, AttOr, AttElite, AttBoss, SoulOr, SoulElite, SoulBoss)
};

/// What an enemy can drop. Only the server rolls it.
struct EnemyDorpoutConfig {
    int ID = 0;
    std::vector<float> DropNum;  ///< The weights of drawing no line, one line, two lines, and so on.
    std::vector<RewardLibraryObj> RewardLibrarys;

    NF_FIELDS(ID, DropNum, RewardLibrarys)
};

}  // namespace nf
