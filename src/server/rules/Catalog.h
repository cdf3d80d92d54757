// What the server's rules read and never change: the game's tables, the constants in them, and the live data.
#pragma once

#include <filesystem>

#include "config/Tables.h"
#include "server/rules/LiveData.h"

namespace nf::server {

struct Catalog {
    /// Throws, naming the file, if one is missing or damaged.
    explicit Catalog(const std::filesystem::path& packageDir);

    /// In table order.
    std::vector<const WeaponPartConfig*> PartsOf(int weaponId) const;
    const ArmorUpConfig* ArmorLevel(int quality, int level) const;
    /// The formula that the first of this item unlocks, or null.
    const FormulaConfig* FormulaFor(int itemId) const;
    /// In the order shown. The game takes the last one, and only that, for the advanced tier's.
    std::vector<const LicenseMissionConfig*> PassTasks() const;

    Tables tables;
    LiveData live;

    int firstArmorCells, armorCellsPerAd, maxArmorCells;
    /// The share of its upgrade costs that a decomposed piece returns.
    float armorRefundRatio;
    /// By difficulty - 1.
    std::vector<int> startPoints;
    int monthCardCoins, sweepsPerDay, lifetimeCardCoins, nickPrice;
};

}  // namespace nf::server
