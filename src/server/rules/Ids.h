// The rows of the tables that the rules name, and how an id tells what it stands for.
#pragma once

#include "config/RewardRecords.h"

namespace nf::server {

inline constexpr int kWeaponMaterial = 50101;
inline constexpr int kCoins = 50102;
inline constexpr int kDrawTickets = 50103;
inline constexpr int kTalentPoints = 50104;
inline constexpr int kPill = 50201;

inline constexpr int kPillLimitTalent = 130901;
inline constexpr int kLevelTenWeapon = 1050501;
inline constexpr int kWeaponPool = 1;
inline constexpr int kFirstRevivePoint = 10011003;

inline constexpr int kMonthCardGoods = 402010011;
inline constexpr int kLifetimeCardGoods = 402010021;

constexpr bool IsAdvancedPassGoods(int id) {
    return id == 402010031 || id == 402010041;
}

enum EnemyRank { kOrdinaryEnemy = 1, kElite, kBoss };
enum MailStatus { kMailUnread, kMailRead, kMailClaimed };

inline constexpr int kArmorTypes = 3;
inline constexpr int kDifficulties = 3;

// Drops the last four digits: 10011003 is a point of level 1001.
constexpr int LevelOfPoint(int pointId) {
    return pointId / 10000;
}

// Point 20011003 has level 2001 and is one, while 10011003 has level 1001 and is not.
constexpr bool IsChallengePoint(int pointId) {
    return LevelOfPoint(pointId) >= 2000 && LevelOfPoint(pointId) <= 2999;
}

// The last kind is also the fallback, so an id that fits no range comes out as RandomEquipment.
// Look the id up in that kind's table before relying on the answer, as ReadRewards does.
constexpr RewardType KindOfId(int id) {
    if (IsWeaponId(id)) return RewardType::Weapon;
    if (IsItemId(id)) return RewardType::Item;
    return IsArmorId(id) ? RewardType::Equipment : RewardType::RandomEquipment;
}

}  // namespace nf::server
