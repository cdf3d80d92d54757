// The registry of all configuration tables, read once and never changed. A file that only passes rows around needs no
// more than their own header.
#pragma once

#include <functional>

#include "config/ArmorRecords.h"
#include "config/ConfigTable.h"
#include "config/EnemyRecords.h"
#include "config/GeneralRecords.h"
#include "config/ItemRecords.h"
#include "config/PlayerRecords.h"
#include "config/ProgressRecords.h"
#include "config/ShopRecords.h"
#include "config/WeaponRecords.h"

namespace nf {

/// Opens a table's file by its name, such as "tbitemconfig".
using TableLoader = std::function<TableByteReader(const std::string& fileName)>;

/// "TbItemConfig" gives "tbitemconfig".
std::string TableFileName(std::string_view tableName);

struct Tables {
    /// The files' asset folder. They end in ".bytes".
    static constexpr std::string_view kFolder = "Configs/ExcelConfig/";

    /// Stops at the first table that is missing or damaged, with a TableError that names it.
    explicit Tables(const TableLoader& loader);
    Tables(Tables&&) noexcept;
    ~Tables();

    /// Reads the files straight from a baked package's folder, for programs without an engine.
    static Tables FromPackage(const std::string& packageDir);

    ConfigTable<PlayerConfig> TbPlayerConfig;
    ConfigTable<PlayerUpConfig> TbPlayerUpConfig;
    ConfigTable<ConstantConfig> TbConstantConfig;
    ConfigTable<LangConfig> TbLangConfig;
    ConfigTable<AllItemConfig> TbAllItemConfig;
    ConfigTable<ItemConfig> TbItemConfig;
    ConfigTable<EnemyConfig> TbEnemyConfig;
    ConfigTable<EnemyAttributeConfig> TbEnemyAttributeConfig;
    ConfigTable<EnemyDorpoutConfig> TbEnemyDorpoutConfig;
    ConfigTable<NoiseConfig> TbNoiseConfig;
    ConfigTable<AdConfig> TbAdConfig;
    ConfigTable<NPCConfig> TbNPCConfig;
    ConfigTable<GameProgressConfig> TbGameProgressConfig;
    ConfigTable<WeaponConfig> TbWeaponConfig;
    ConfigTable<WeaponPartConfig> TbWeaponPartConfig;
    ConfigTable<WeaponUpConfig> TbWeaponUpConfig;
    ConfigTable<WeaponPartUpConfig> TbWeaponPartUpConfig;
    ConfigTable<EntryFunctionConfig> TbEntryFunctionConfig;
    ConfigTable<TalentConfig> TbTalentConfig;
    ConfigTable<WeaponPoolConfig> TbWeaponPoolConfig;
    ConfigTable<WeaponLotteryConfig> TbWeaponLotteryConfig;
    ConfigTable<ArmorConfig> TbArmorConfig;
    ConfigTable<ArmorUpConfig> TbArmorUpConfig;
    ConfigTable<ArmorEntryConfig> TbArmorEntryConfig;
    ConfigTable<RandomArmorConfig> TbRandomArmorConfig;
    ConfigTable<FormulaConfig> TbFormulaConfig;
    ConfigTable<AchievementConfig> TbAchievementConfig;
    ConfigTable<ChallengeConfig> TbChallengeConfig;
    ConfigTable<MallConfig> TbMallConfig;
    ConfigTable<PurchasesConfig> TbPurchasesConfig;
    ConfigTable<LicenseConfig> TbLicenseConfig;
    ConfigTable<LicenseRewardConfig> TbLicenseRewardConfig;
    ConfigTable<LicenseMissionConfig> TbLicenseMissionConfig;
    ConfigTable<DailyLoginConfig> TbDailyLoginConfig;
    ConfigTable<MissionSpecialIteamConfig> TbMissionSpecialIteamConfig;
    ConfigTable<TeachPopupConfig> TbTeachPopupConfig;
    ConfigTable<AudioConfig> TbAudioConfig;
    ConfigTable<TrackConfig> TbTrackConfig;
    ConfigTable<LeaderBoardConfig> TbLeaderBoardConfig;
    ConfigTable<LeaderBoardRewardConfig> TbLeaderBoardRewardConfig;
    ConfigTable<LeaderBoardNameConfig> TbLeaderBoardNameConfig;

    NF_FIELDS(TbPlayerConfig, TbPlayerUpConfig, TbConstantConfig, TbLangConfig, TbAllItemConfig, TbItemConfig,
              TbEnemyConfig, TbEnemyAttributeConfig, TbEnemyDorpoutConfig, TbNoiseConfig, TbAdConfig, TbNPCConfig,
              TbGameProgressConfig, TbWeaponConfig, TbWeaponPartConfig, TbWeaponUpConfig, TbWeaponPartUpConfig,
              TbEntryFunctionConfig, TbTalentConfig, TbWeaponPoolConfig, TbWeaponLotteryConfig, TbArmorConfig,
              TbArmorUpConfig, TbArmorEntryConfig, TbRandomArmorConfig, TbFormulaConfig, TbAchievementConfig,
              TbChallengeConfig, TbMallConfig, TbPurchasesConfig, TbLicenseConfig, TbLicenseRewardConfig,
              TbLicenseMissionConfig, TbDailyLoginConfig, TbMissionSpecialIteamConfig, TbTeachPopupConfig,
              TbAudioConfig, TbTrackConfig, TbLeaderBoardConfig, TbLeaderBoardRewardConfig, TbLeaderBoardNameConfig)
};

/// The boot screen's texts, which are a built-in resource.
struct TablesAOT {
    static constexpr std::string_view kFolder = "Builtin/AOTConfigs/";

    explicit TablesAOT(const TableLoader& loader);

    ConfigTable<AOTLangConfig> TbAOTLangConfig;

    NF_FIELDS(TbAOTLangConfig)
};

}  // namespace nf
