// Armour pieces, their upgrades and entries, and the boxes that hold a random piece.
#pragma once

#include "config/RewardRecords.h"

namespace nf {

/// Each entry list names the libraries (ArmorEntryConfig::EntryLibraryID) that the server rolls that entry from.
struct ArmorConfig {
    int ID = 0;
    int Name = 0, Des = 0, BagDes = 0;
    int ArmorType = 0;  ///< 1 head, 2 body, 3 legs.
    int ArmorQuality = 0, Subtype = 0;
    std::string Icon;
    std::vector<int> MainEntry, Entry1, Entry2, Entry3, Entry4, Entry5, SpecialEntry;
    std::vector<RewardObj> ArmorConversion;  ///< [0] is what decomposing it yields.
    int InRandomLibrary = 0;                 ///< 1: a box can hold it.

    NF_FIELDS(ID, Name, Des, BagDes, ArmorType, ArmorQuality, Subtype, Icon, MainEntry, Entry1, Entry2, Entry3, Entry4,
              Entry5, SpecialEntry, ArmorConversion, InRandomLibrary)
};

struct ArmorUpConfig {
    int ID = 0;
    int Quality = 0, Level = 0;
    float MainEntryPower = 0;
    std::vector<RewardObj> MakeCost;  ///< Of the next level.

    NF_FIELDS(ID, Quality, Level, MainEntryPower, MakeCost)
};

struct ArmorEntryObj {
    int ArmorEntry = 0;  ///< An EntryFunctionConfig id.
    std::vector<float> ArmorEntryMinNum, ArmorEntryMaxNum;

    NF_FIELDS(ArmorEntry, ArmorEntryMinNum, ArmorEntryMaxNum)
};

struct ArmorEntryConfig {
    int ID = 0;
    int EntryLibraryID = 0, RandomWeight = 0;
    ArmorEntryObj ArmorEntry;

    NF_FIELDS(ID, EntryLibraryID, RandomWeight, ArmorEntry)
};

struct RandomArmorConfig {
    int ID = 0;
    int Name = 0;
    std::string Icon;
    std::vector<int> ArmorQuality;
    int ArmorType = 0;
    std::vector<int> QualityWeight;  ///< By ArmorQuality.

    NF_FIELDS(ID, Name, Icon, ArmorQuality, ArmorType, QualityWeight)
};

}  // namespace nf
