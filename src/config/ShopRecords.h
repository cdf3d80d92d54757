// The shop's goods, the store's products, the season pass, sign-in and advertisements.
#pragma once

#include "config/RewardRecords.h"

namespace nf {

struct MallConfig {
    int ID = 0;
    int Name = 0;
    int PurchaseType = 0, Page = 0;  ///< The section, and the page within it.
    int GroupID = 0, TheWorldLevel = 0, Order = 0;
    int ShowType = 0;  ///< 2: offered only at TheWorldLevel, or at the stars of ShowParameter.
    std::vector<int> ShowParameter;
    std::string Icon;
    int Quality = 0;
    std::vector<int> Num;  ///< [0] is the purchase limit.
    int Type = 0;          ///< The limit is 0 none, 1 for good, 2 daily, 3 weekly.
    int VIP = 0, IsDouble = 0;
    float Discount = 0;  ///< The share of the full price, or 0.
    std::vector<RewardObj> Reward;
    RewardObj Cost;

    NF_FIELDS(ID, Name, PurchaseType, Page, GroupID, TheWorldLevel, Order, ShowType, ShowParameter, Icon, Quality, Num,
              Type, VIP, IsDouble, Discount, Reward, Cost)
};

struct PurchasesConfig {
    int ID = 0;
    int ShopID = 0, Name = 0;
    std::string Desc;
    int US = 0, RMB = 0;  ///< Cents and fen.
    std::string Google;   ///< The store's product id.

    NF_FIELDS(ID, ShopID, Name, Desc, US, RMB, Google)
};

struct LicenseConfig {
    int ID = 0;
    int Name = 0;
    std::string Icon;
    int MaxLevel = 0, RewardGroup = 0, MissionGroup = 0;
    std::vector<int> BaseMission, SeniorMission;

    NF_FIELDS(ID, Name, Icon, MaxLevel, RewardGroup, MissionGroup, BaseMission, SeniorMission)
};

/// A task of the season pass.
struct LicenseMissionConfig {
    int ID = 0;
    int MissionGroup = 0, MissionDifficulty = 0, MissionDes = 0, MissionID = 0;
    std::vector<int> MissionParameter;
    std::vector<int> MissionNum;           ///< [0] is the target.
    std::vector<RewardObj> MissionReward;  ///< [0] counts the pass experience.

    NF_FIELDS(ID, MissionGroup, MissionDifficulty, MissionDes, MissionID, MissionParameter, MissionNum, MissionReward)
};

/// A level of the season pass. The last row is the reward that repeats.
struct LicenseRewardConfig {
    int ID = 0;
    int RewardGroup = 0, Level = 0, Type = 0, Exp = 0;
    std::vector<RewardObj> BaseReward, SeniorReward;

    NF_FIELDS(ID, RewardGroup, Level, Type, Exp, BaseReward, SeniorReward)
};

/// Seven rows for the first week, then seven for every later one.
struct DailyLoginConfig {
    int ID = 0;
    int Group = 0, Day = 0;
    std::vector<RewardObj> SignReward;

    NF_FIELDS(ID, Group, Day, SignReward)
};

struct AdConfig {
    int ID = 0;
    std::string AdPoint;

    NF_FIELDS(ID, AdPoint)
};

}  // namespace nf
