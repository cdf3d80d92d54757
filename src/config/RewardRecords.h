// The reward or cost that many tables hold, and the ranges that tell from a bare id what it names.
#pragma once

#include "config/Record.h"

namespace nf {

enum class RewardType { Item = 1, Weapon, Equipment, RandomEquipment, Purchases, AD, Free };

constexpr bool IsWeaponId(int id) {
    return id > 1010200;
}
constexpr bool IsItemId(int id) {
    return id > 50000 && id <= 1010200;
}
constexpr bool IsArmorId(int id) {
    return id > 10000 && id <= 50000;
}
constexpr bool IsRandomArmorId(int id) {
    return id > 1000 && id <= 10000;
}

struct RewardObj {
    nf::RewardType RewardType{};
    int RewardID = 0;
    int64_t RewardNum = 0;  ///< Below 2^31.

    NF_FIELDS(RewardType, RewardID, RewardNum)
};

/// A challenge's reward. Its chance is its share of the weights of the lines with the same Type.
struct RewardMissionObj {
    int Weight = 0, Type = 0;
    int RewardType = 0, RewardID = 0, RewardNum = 0;

    NF_FIELDS(Weight, Type, RewardType, RewardID, RewardNum)
};

/// A weighted line of a drop, with a range of counts.
struct RewardLibraryObj {
    int Weight = 0, Type = 0;
    int RewardType = 0, RewardID = 0, RewardNumMin = 0, RewardNumMax = 0;

    NF_FIELDS(Weight, Type, RewardType, RewardID, RewardNumMin, RewardNumMax)
};

}  // namespace nf
