// The bag's items and the crafting formulas.
#pragma once

#include "config/RewardRecords.h"

namespace nf {

enum class ItemFunction { RestoreHP = 1, ChearParalytic, ChearCombustion, ChearPoison, UnlockFormula };

struct ItemConfig {
    int ID = 0;
    int Name = 0, Desc = 0;
    int ItemQuality = 0, ItemType = 0, Order = 0;
    std::string Icon;
    int BagTag = 0;             ///< 0 hidden, 1 key props, 2 ammunition, 3 props, 4 archive.
    std::string Template;       ///< The prop that lies in a level.
    std::string WatchTemplate;  ///< The model of the preview.
    int IsUse = 0;
    std::vector<int> Limit;  ///< The carry limit. For ammunition, also its step and its highest value.
    std::string Function;
    std::vector<float> FunctionNum;  ///< The numbers of its effect. For a key prop, its uses by difficulty.
    int CleanType = 0;               ///< 1: leaves the bag when the game is passed.

    NF_FIELDS(ID, Name, Desc, ItemQuality, ItemType, Order, Icon, BagTag, Template, WatchTemplate, IsUse, Limit,
              Function, FunctionNum, CleanType)
};

struct AllItemConfig {
    int ID = 0, RefreshType = 0;

    NF_FIELDS(ID, RefreshType)
};

struct FormulaConfig {
    int ID = 0;
    int Desc = 0, Order = 0;
    std::vector<RewardObj> MakeReward, MakeCost;

    NF_FIELDS(ID, Desc, Order, MakeReward, MakeCost)
};

}  // namespace nf
