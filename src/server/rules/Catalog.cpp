/*
 * Loads the tables and the live data from one package directory, and parses the constants once so
 * that the rules read plain numbers. The look-ups scan a whole table on each call. The rows they
 * return belong to `tables`, so the pointers must not outlive the Catalog.
 */
#include "server/rules/Catalog.h"

#include <cstdlib>

namespace nf::server {
namespace {

constexpr char kLiveDataFile[] = "Assets/AssetPackage/Server/Live.json";
constexpr int kCurrentPass = 1;

// Text that does not start with a number gives 0 without an error, and anything after the number
// is ignored.
int Int(const std::string& text) {
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

}  // namespace

Catalog::Catalog(const std::filesystem::path& packageDir)
    : tables(Tables::FromPackage(packageDir.string())), live(LiveData::Read(packageDir / kLiveDataFile, tables)) {
    const auto& constants = tables.TbConstantConfig;
    firstArmorCells = Int(constants[1].Value1);
    armorCellsPerAd = Int(constants[1].Value2);
    maxArmorCells = Int(constants[1].Value3);
    armorRefundRatio = std::strtof(constants[1].Value4.c_str(), nullptr);
    startPoints = {Int(constants[2].Value1), Int(constants[2].Value2), Int(constants[2].Value3)};
    monthCardCoins = Int(constants[5].Value1);
    sweepsPerDay = Int(constants[5].Value2);
    lifetimeCardCoins = Int(constants[6].Value1);
    nickPrice = Int(constants[9].Value1);
}

std::vector<const WeaponPartConfig*> Catalog::PartsOf(int weaponId) const {
    std::vector<const WeaponPartConfig*> parts;
    for (const WeaponPartConfig& part : tables.TbWeaponPartConfig.DataList()) {
        if (part.WeaponID == weaponId) parts.push_back(&part);
    }
    return parts;
}

// If several rows match, the last one wins. Null if there is none.
const ArmorUpConfig* Catalog::ArmorLevel(int quality, int level) const {
    const ArmorUpConfig* last = nullptr;
    for (const ArmorUpConfig& row : tables.TbArmorUpConfig.DataList()) {
        if (row.Quality == quality && row.Level == level) last = &row;
    }
    return last;
}

// The lowest Order wins, and the earlier row wins a tie: of Orders 5, 3 and 3, the second row is
// chosen.
const FormulaConfig* Catalog::FormulaFor(int itemId) const {
    const FormulaConfig* first = nullptr;
    for (const FormulaConfig& row : tables.TbFormulaConfig.DataList()) {
        if (row.MakeReward.at(0).RewardID == itemId && (!first || row.Order < first->Order)) first = &row;
    }
    return first;
}

std::vector<const LicenseMissionConfig*> Catalog::PassTasks() const {
    std::vector<const LicenseMissionConfig*> tasks;
    const LicenseConfig* pass = tables.TbLicenseConfig.GetOrDefault(kCurrentPass);
    if (!pass) return tasks;
    for (const auto* ids : {&pass->BaseMission, &pass->SeniorMission}) {
        for (const int id : *ids) tasks.push_back(&tables.TbLicenseMissionConfig[id]);
    }
    return tasks;
}

}  // namespace nf::server
