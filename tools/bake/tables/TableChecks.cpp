/*
 * Tests the loaded tables against what the game code expects of them: rows that must exist,
 * references between tables, value ranges and list lengths. The free functions throw on the first
 * breach, and Checker wraps them in Try, which turns the exception into a line in `faults` and
 * lets the next row be checked. Within one check the order matters, because a list is measured
 * before it is indexed and a reference is tested before the row is fetched. CheckTables joins the
 * faults into a single failure.
 */
#include "bake/tables/TableChecks.h"

#include <cmath>
#include <limits>

#include "bake/Bake.h"
#include "config/Tables.h"
#include "framework/ConfigCheck.h"

namespace nf::bake {
namespace {

// These limits restate what the game expects of the content. A change to one of them changes what
// the tables must provide, such as 3 * 4 rows of story progress.
constexpr int kDifficulties = 3, kStorySteps = 4, kStars = 5, kQualities = 5, kArmorTypes = 3;
constexpr int kEnemyLevels = 500, kTrackingPoints = 179, kPassLevels = 50, kSignInRows = 14, kTalentRows = 11;
constexpr int kLastBagItem = 99998, kPill = 50201, kLastCure = 50204, kKeyPropsTab = 1, kAmmunitionTab = 2;

// The message is built before the call even if the condition holds, so it must not rely on the
// condition being false.
void Need(bool holds, std::string_view otherwise) {
    if (!holds) Fail("{}", otherwise);
}

// Both ends are allowed. The wide type takes any int, and a computed limit, without overflow.
void InRange(std::string_view field, int64_t value, int64_t lowest, int64_t highest) {
    if (value < lowest || value > highest) Fail("{}: {} is not within {} to {}", field, value, lowest, highest);
}

// Call this before indexing a list: once it has returned, the entries 0 to count - 1 exist.
template <class T>
void AtLeast(std::string_view field, const std::vector<T>& list, size_t count) {
    if (list.size() < count) Fail("{}: {} entries, where {} are needed", field, list.size(), count);
}

// Call this before Get on the same table, so that a missing row is reported by field, table and
// id.
void Refers(std::string_view field, const RowIndex& table, int id) {
    if (!table.Contains(id)) Fail("{}: {} has no row {}", field, table.Name(), id);
}

// An empty list passes. The first missing id throws, so later ones are not reported in the same
// run.
void Refers(std::string_view field, const RowIndex& table, const std::vector<int>& ids) {
    for (const int id : ids) Refers(field, table, id);
}

// Both ends are included: Run(1, 3) gives 1, 2, 3. If `last` is below `first` the list is empty,
// and a Refers on it passes.
std::vector<int> Run(int first, int last) {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id) ids.push_back(id);
    return ids;
}

// Collects one line of text for each failed check. It keeps a reference to the tables, which must
// outlive it.
class Checker {
public:
    explicit Checker(const Tables& tables) : tables(tables) {}

    // Callable only on a temporary or a moved object, because it gives the collected faults away.
    // The order of the calls is only the order in which faults are listed; no group relies on the
    // results of another.
    std::vector<std::string> Faults() && {
        CheckRowsThatTheCodeNames();
        CheckGeneral();
        CheckPlayer();
        CheckEnemies();
        CheckItems();
        CheckWeapons();
        CheckArmor();
        CheckProgress();
        CheckShop();
        return std::move(faults);
    }

private:
    // A check ends at its first exception, so it adds at most one fault. Later lines of the check
    // can therefore rely on the earlier ones having passed, but a row with two mistakes shows the
    // second only after the first is corrected.
    void Try(const std::string& where, const std::function<void()>& check) {
        try {
            check();
        } catch (const std::exception& error) {
            faults.push_back(where + ": " + error.what());
        }
    }

    template <class Row, class Check>
    void Each(const ConfigTable<Row>& table, const Check& check) {
        // The fault begins with the table's name and the row's id, so the checks themselves need
        // to name only the field.
        for (const Row& row : table.DataList()) Try(fmt::format("{} {}", table.Name(), IdOf(row)), [&] { check(row); });
    }

    // One Try covers the whole list, so only the first missing id of a call is reported.
    void Present(const RowIndex& table, const std::vector<int>& ids) {
        Try("a row that the code names", [&] { Refers("ID", table, ids); });
    }

    void Text(std::string_view field, int id) const { Refers(field, tables.TbLangConfig, id); }

    /// A text that is formatted with `values` values.
    void FormatText(std::string_view field, int id, size_t values) const {
        // Must come before Get, which needs the row to exist.
        Text(field, id);
        // Placeholders count from 0, so 2 values fill {0} and {1}, and a text with "{2" asks for
        // too many. In the pattern, "{{" gives one brace and "{}" the number. Only English is
        // searched, as ReadTextFile already demands the same placeholders of the other languages.
        if (tables.TbLangConfig.Get(id).En.find(fmt::format("{{{}", values)) != std::string::npos) {
            Fail("{}: text {} has more placeholders than the row has values", field, id);
        }
    }

    /// The displays tell an id's table from its range alone.
    const RowIndex& TableOfId(int id) const {
        // An id outside the three tested ranges falls to the random armour table, where a Refers
        // then reports it as missing.
        if (IsWeaponId(id)) return tables.TbWeaponConfig;
        if (IsItemId(id)) return tables.TbItemConfig;
        if (IsArmorId(id)) return tables.TbArmorConfig;
        return tables.TbRandomArmorConfig;
    }

    void Reward(std::string_view field, const RewardObj& reward) const {
        // Comes before the kind is looked at, so the amount of an AD or Free reward is tested too.
        InRange(field, reward.RewardNum, 0, std::numeric_limits<int32_t>::max());
        switch (reward.RewardType) {
            case RewardType::Item: return Refers(field, tables.TbItemConfig, reward.RewardID);
            case RewardType::Weapon: return Refers(field, tables.TbWeaponConfig, reward.RewardID);
            case RewardType::Equipment: return Refers(field, tables.TbArmorConfig, reward.RewardID);
            case RewardType::RandomEquipment: return Refers(field, tables.TbRandomArmorConfig, reward.RewardID);
            case RewardType::Purchases: return Refers(field, tables.TbPurchasesConfig, reward.RewardID);
            // These two kinds point to no row, so RewardID is not looked at.
            case RewardType::AD:
            case RewardType::Free: return;
        }
        // Reached when the kind equals none of the cases, since each of them returns.
        Fail("{}: the kind of reward is missing or unknown", field);
    }

    // Pass 0 as `least` where a row may do without rewards. With the default of 1, the caller may
    // use front() afterwards.
    void Rewards(std::string_view field, const std::vector<RewardObj>& rewards, size_t least = 1) const {
        AtLeast(field, rewards, least);
        for (const RewardObj& reward : rewards) Reward(field, reward);
    }

    template <class Line>
    void WeightedLines(std::string_view field, const std::vector<Line>& lines) const {
        // Each line's table follows from its id, as these lines are not checked by a kind of
        // reward. An empty list passes.
        for (const Line& line : lines) Refers(field, TableOfId(line.RewardID), line.RewardID);
    }

    /// A stat entry that shows `values` values.
    void Entry(std::string_view field, int id, size_t values) const {
        Refers(field, tables.TbEntryFunctionConfig, id);
        const EntryFunctionConfig& entry = tables.TbEntryFunctionConfig.Get(id);
        // At least one description type and one fluctuation are needed even if the entry shows no
        // values, hence the max with 1.
        AtLeast("the entry's DesType", entry.DesType, std::max<size_t>(values, 1));
        AtLeast("the entry's DesFluctuate", entry.DesFluctuate, std::max<size_t>(values, 1));
        FormatText(field, entry.Des, values);
    }

    // These ids are named in code, so removing or renumbering such a row means changing the code
    // and this list as well.
    void CheckRowsThatTheCodeNames() {
        Present(tables.TbPlayerConfig, {1});
        Present(tables.TbConstantConfig, {1, 2, 4, 5, 6, 9});
        Present(tables.TbNoiseConfig, {10001, 10002, 10003, 10004, 10011, 10014, 10015, 10017});
        Present(tables.TbEnemyConfig, {30010, 30011, 30020, 30021});
        Present(tables.TbEnemyAttributeConfig, Run(1, kEnemyLevels));
        Present(tables.TbWeaponConfig, {1010201, 1050201, 1050501, 1050502, 1060501, 1060502, 1070101});
        Present(tables.TbWeaponUpConfig, {WeaponLevelId(1050501, 10)});
        Present(tables.TbWeaponPoolConfig, {1});
        Present(tables.TbTalentConfig, {110101, 111001, 130804, 130901, 131001});
        Present(tables.TbFormulaConfig, {1});
        Present(tables.TbTeachPopupConfig, Run(1001, 1005));
        Present(tables.TbMallConfig,
                {402010011, 402010021, 402010031, 402010041, 406010161, 406010171, 406010181, 406010191});
        // The ranges are separate calls to Present, so each range can report a missing item of its
        // own.
        for (const auto& ids :
             {Run(50101, 50105), Run(kPill, kLastCure), Run(50401, 50423), Run(50448, 50449), Run(50501, 50504)}) {
            Present(tables.TbItemConfig, ids);
        }
    }

    void CheckGeneral() {
        // Filled by the first pass and read by the second, so the two must stay in this order. The
        // insert fails on a repeated TrackID, which is how the first pass finds duplicates.
        std::set<int> points;
        Each(tables.TbTrackConfig,
             [&](const TrackConfig& row) { Need(points.insert(row.TrackID).second, "TrackID is repeated"); });
        Try("TbTrackConfig", [&] {
            for (const int point : Run(1, kTrackingPoints))
                Need(points.contains(point), fmt::format("no row has TrackID {}", point));
        });
        Each(tables.TbTeachPopupConfig, [&](const TeachPopupConfig& row) {
            AtLeast("DescList", row.DescList, 1);
            // A page is a description with the title of the same index. Pictures may be left out
            // altogether, but if there are some, each description needs one.
            AtLeast("Title", row.Title, row.DescList.size());
            if (!row.PictureList.empty()) AtLeast("PictureList", row.PictureList, row.DescList.size());
            Refers("Title", tables.TbLangConfig, row.Title);
            Refers("DescList", tables.TbLangConfig, row.DescList);
        });
    }

    void CheckPlayer() {
        Each(tables.TbPlayerConfig, [&](const PlayerConfig& row) {
            // The least of the five values is above 0 only if each of them is.
            Need(std::min({row.HP, row.Stamina, row.PlayerCombustionTolerance, row.PlayerPoisonTolerance,
                           row.PlayerParalyticTolerance}) > 0,
                 "HP, Stamina and the tolerances must be above 0");
            // Each level from 1 up to MaxLV needs a row: a MaxLV of 60 asks for the rows 1 to 60.
            Refers("MaxLV", tables.TbPlayerUpConfig, Run(1, row.MaxLV));
        });
        Each(tables.TbPlayerUpConfig, [&](const PlayerUpConfig& row) {
            Need(row.Exp > 0, "Exp must be above 0");
            Rewards("LevelUpReward", row.LevelUpReward, 0);
        });
        Each(tables.TbTalentConfig, [&](const TalentConfig& row) {
            InRange("Type", row.Type, 1, 3);
            AtLeast("Position", row.Position, 2);
            // Safe to index only because the line above demands two entries.
            InRange("Position", row.Position[1], 1, kTalentRows);
            Refers("PreTalent", tables.TbTalentConfig, row.PreTalent);
            // The length of EntryNum is the number of values shown, both in the talent's own text
            // and in that of its entry.
            FormatText("Des", row.Des, row.EntryNum.size());
            Entry("Entry", row.Entry, row.EntryNum.size());
            Rewards("Cost", row.Cost);
        });
    }

    void CheckEnemies() {
        Each(tables.TbEnemyConfig, [&](const EnemyConfig& row) {
            Text("Name", row.Name);
            // A cell may give an enum as a bare number, so a value without a name can get this
            // far. The template's path is built from the name.
            Need(!NameOf(row.Template).empty(), "Template is no EnemyClass");
            InRange("Type", row.Type, 1, 3);
            AtLeast("MonsterBodyHP", row.MonsterBodyHP, 4);
            CheckEnemyLists(row);
            for (const MonsterDropObj& drop : row.BaseDrop)
                Refers("BaseDrop", tables.TbEnemyDorpoutConfig, drop.MonsterDrop);
        });
        Each(tables.TbEnemyDorpoutConfig, [&](const EnemyDorpoutConfig& row) {
            WeightedLines("RewardLibrarys", row.RewardLibrarys);
            // Tests both numbers at once: the least must be 1 or more and must not exceed
            // RewardNumMax.
            for (const RewardLibraryObj& line : row.RewardLibrarys)
                InRange("RewardNumMin", line.RewardNumMin, 1, line.RewardNumMax);
        });
    }

    /// Every list but the limbs' has five entries: one for each star, or for each kind of body part.
    static void CheckEnemyLists(EnemyConfig row) {
        ForEachField(row, [&]<class Field>(std::string_view name, const Field& field) {
            // Picks the fields that have a size, so a new list in EnemyConfig is checked without a
            // change here. A string field would match as well but not compile, since AtLeast takes
            // vectors.
            if constexpr (requires { field.size(); }) {
                // The limbs' list is exempt because CheckEnemies already asks for its four
                // entries.
                if (name != "MonsterBodyHP") AtLeast(name, field, kStars);
            }
            if constexpr (std::is_same_v<Field, std::vector<MonsterPatienceObj>>) {
                // This list needs five entries like the others, and each of those must in turn
                // hold at least one threshold.
                for (const MonsterPatienceObj& thresholds : field) AtLeast(name, thresholds.Patience, 1);
            }
        });
    }

    void CheckItems() {
        Each(tables.TbItemConfig, [&](const ItemConfig& row) {
            InRange("ID", row.ID, 50101, kLastBagItem);
            Text("Name", row.Name);
            // A Desc of 0 or less means that the item has no description.
            if (row.Desc > 0) Text("Desc", row.Desc);
            InRange("ItemQuality", row.ItemQuality, 1, kQualities);
            InRange("ItemType", row.ItemType, 1, 7);
            Need(row.ItemType != 6, "ItemType: the pick-up text has no name for type 6");
            InRange("BagTag", row.BagTag, 0, 4);
            // Ammunition needs three limits, other items one.
            AtLeast("Limit", row.Limit, row.BagTag == kAmmunitionTab ? 3 : 1);
            // Items on this tab need one value for each difficulty.
            if (row.BagTag == kKeyPropsTab) AtLeast("FunctionNum", row.FunctionNum, kDifficulties);
            // Item 50201 needs one value, while 50202 to 50204 need two.
            if (row.ID >= kPill && row.ID <= kLastCure)
                AtLeast("FunctionNum", row.FunctionNum, row.ID == kPill ? 1 : 2);
        });
        Each(tables.TbFormulaConfig, [&](const FormulaConfig& row) {
            Rewards("MakeReward", row.MakeReward);
            Rewards("MakeCost", row.MakeCost);
        });
    }

    void CheckWeapons() {
        Each(tables.TbWeaponConfig, [&](const WeaponConfig& row) {
            // Level ids are ID * 1000 + Level and must fit an int. With 32 bits the bound is
            // 2147483, so the largest ID, 2147482, gives at most 2147482999.
            Need(IsWeaponId(row.ID) && row.ID < std::numeric_limits<int>::max() / 1000,
                 "ID is outside the weapons' range");
            Text("Name", row.Name);
            InRange("WeaponType", static_cast<int>(row.WeaponType), 1, static_cast<int>(WeaponType::Thrower));
            InRange("WeaponQuality", row.WeaponQuality, 1, kQualities);
            // The level takes the last three digits of a level id, hence 999. Testing it first
            // also keeps the Run below from growing without limit.
            InRange("MaxLV", row.MaxLV, 1, 999);
            Refers("MaxLV", tables.TbWeaponUpConfig, Run(WeaponLevelId(row.ID, 1), WeaponLevelId(row.ID, row.MaxLV)));
            // Melee weapons use no bullet, so their BulletID is not looked at.
            if (row.WeaponType != WeaponType::MeleeWeapon) Refers("BulletID", tables.TbItemConfig, row.BulletID);
            Need(row.Speed > 0, "Speed must be above 0");
            AtLeast("Diffuse", row.Diffuse, 1);
            Rewards("PriorityRepetitiveConversion", row.PriorityRepetitiveConversion, 0);
            Rewards("RepetitiveConversion", row.RepetitiveConversion, 0);
        });
        Each(tables.TbWeaponUpConfig, [&](const WeaponUpConfig& row) {
            Refers("WeaponID", tables.TbWeaponConfig, row.WeaponID);
            // Takes the id apart again: 1050501010 is weapon 1050501 at level 10.
            Need(row.ID / 1000 == row.WeaponID && row.ID % 1000 == row.Level, "ID is not WeaponID * 1000 + Level");
            // The comparison serves as the least number of costs: 1 below the weapon's highest
            // level and 0 at that level, from which there is no further upgrade. Get relies on the
            // Refers above.
            Rewards("Cost", row.Cost, row.Level < tables.TbWeaponConfig.Get(row.WeaponID).MaxLV);
        });
        CheckParts();
        CheckDraws();
    }

    void CheckParts() {
        Each(tables.TbWeaponPartConfig, [&](const WeaponPartConfig& row) {
            Text("Name", row.Name);
            Refers("WeaponID", tables.TbWeaponConfig, row.WeaponID);
            // Together with the opposite check in the second pass, this makes both tables hold the
            // same part ids.
            Refers("ID", tables.TbWeaponPartUpConfig, row.ID);
            for (const WeaponEntryObj& bonus : row.WeaponEntry) {
                AtLeast("WeaponEntryNum", bonus.WeaponEntryNum, 1);
                AtLeast("DesType", bonus.DesType, bonus.WeaponEntryNum.size());
                FormatText("WeaponEntryDes", bonus.WeaponEntryDes, bonus.WeaponEntryNum.size());
            }
        });
        // Holds the material of each weapon by its id, as set by the first of its parts to be
        // read.
        std::map<int, int> materials;
        Each(tables.TbWeaponPartUpConfig, [&](const WeaponPartUpConfig& row) {
            Refers("ID", tables.TbWeaponPartConfig, row.ID);
            // Also guarantees that the list is not empty, which front() below needs.
            Rewards("Cost", row.Cost);
            const int material = row.Cost.front().RewardID;
            // try_emplace keeps an existing entry, so the comparison is with the first part's
            // material. That first part compares with itself and passes. Only the first cost of a
            // part is compared.
            Need(materials.try_emplace(tables.TbWeaponPartConfig.Get(row.ID).WeaponID, material).first->second ==
                     material,
                 "the parts of one weapon must cost one material");
        });
    }

    void CheckDraws() {
        Each(tables.TbWeaponPoolConfig, [&](const WeaponPoolConfig& row) {
            Rewards("Draw1Cost and Draw10Cost", {row.Draw1Cost, row.Draw10Cost});
            // Summed anew for each pool. A pool without lottery rows stays at 0 and fails.
            float total = 0;
            for (const WeaponLotteryConfig& line : tables.TbWeaponLotteryConfig.DataList()) {
                if (line.WeaponPoolID == row.ID) total += line.Probability;
            }
            // Adding floats leaves small rounding errors, so the total may be off by just under
            // 0.001.
            Need(std::abs(total - 1) < 0.001f, "the chances that the player is shown do not add up to 1");
        });
        Each(tables.TbWeaponLotteryConfig, [&](const WeaponLotteryConfig& row) {
            Refers("WeaponID", tables.TbWeaponConfig, row.WeaponID);
            InRange("WeaponQuality", row.WeaponQuality, 2, 4);
            // The lottery repeats the weapon's quality, so the two must be changed together.
            Need(row.WeaponQuality == tables.TbWeaponConfig.Get(row.WeaponID).WeaponQuality,
                 "WeaponQuality is not the weapon's");
        });
    }

    void CheckArmor() {
        // The armour rows below are checked against this set, so the entries must be read first. A
        // library is added before its row is tested, so a faulty entry does not also make its
        // library look missing.
        std::set<int> libraries;
        Each(tables.TbArmorEntryConfig, [&](const ArmorEntryConfig& row) {
            libraries.insert(row.EntryLibraryID);
            const ArmorEntryObj& entry = row.ArmorEntry;
            AtLeast("ArmorEntryMinNum", entry.ArmorEntryMinNum, 1);
            Need(entry.ArmorEntryMinNum.size() == entry.ArmorEntryMaxNum.size(),
                 "the least and the most differ in length");
            Entry("ArmorEntry", entry.ArmorEntry, entry.ArmorEntryMinNum.size());
        });
        // Gathered before the rows are checked, because each row looks both one level down and one
        // level up.
        std::set<std::pair<int, int>> levels;
        for (const ArmorUpConfig& row : tables.TbArmorUpConfig.DataList()) levels.emplace(row.Quality, row.Level);
        Each(tables.TbArmorUpConfig, [&](const ArmorUpConfig& row) {
            Need(row.Level == 1 || levels.contains({row.Quality, row.Level - 1}), "the level below it is missing");
            Need(row.MakeCost.size() <= 1, "MakeCost: only one cost is taken from the bag");
            // A cost is needed only if a next level exists. With levels 1 to 5 of a quality, level
            // 4 needs one and level 5 may go without.
            Rewards("MakeCost", row.MakeCost, levels.contains({row.Quality, row.Level + 1}));
        });
        Each(tables.TbArmorConfig, [&](const ArmorConfig& row) {
            Need(IsArmorId(row.ID), "ID is outside the range of armour");
            Text("Name", row.Name);
            InRange("ArmorType", row.ArmorType, 1, kArmorTypes);
            // Stands in for a range check: any quality will do that has a row for level 1.
            Need(levels.contains({row.ArmorQuality, 1}), "ArmorQuality has no levels");
            Rewards("ArmorConversion", row.ArmorConversion);
            for (const auto& ids : {row.MainEntry, row.Entry1, row.Entry2, row.Entry3, row.Entry4, row.SpecialEntry}) {
                // Stops at the first unknown library. An empty list of entries passes.
                for (const int id : ids) Need(libraries.contains(id), fmt::format("there is no entry library {}", id));
            }
        });
        Each(tables.TbRandomArmorConfig, [&](const RandomArmorConfig& row) {
            Need(IsRandomArmorId(row.ID), "ID is outside the range of boxes");
            Text("Name", row.Name);
            InRange("ArmorType", row.ArmorType, 1, kArmorTypes);
            AtLeast("ArmorQuality", row.ArmorQuality, 1);
            // Each possible quality needs a weight at the same index.
            AtLeast("QualityWeight", row.QualityWeight, row.ArmorQuality.size());
        });
    }

    void CheckProgress() {
        // A row gets in only after both of its numbers are found in range, and a repeated pair
        // counts once. A size of 3 * 4 = 12 therefore proves that no combination is missing.
        std::set<std::pair<int, int>> steps;
        Each(tables.TbGameProgressConfig, [&](const GameProgressConfig& row) {
            InRange("Difficult", row.Difficult, 1, kDifficulties);
            InRange("Progress", row.Progress, 1, kStorySteps);
            steps.emplace(row.Difficult, row.Progress);
        });
        Try("TbGameProgressConfig",
            [&] { Need(steps.size() == kDifficulties * kStorySteps, "every difficulty needs every step"); });
        Each(tables.TbChallengeConfig, [&](const ChallengeConfig& row) {
            Text("Name", row.Name);
            // The description is filled with a single value, so it may use {0} but not {1}.
            FormatText("Des", row.Des, 1);
            InRange("Star", row.Star, 1, kStars);
            // The digits before the last four name the level: 20010003 gives 2001. TableAssets.cpp
            // derives the template's path in the same way.
            InRange("the level of LevelID", row.LevelID / 10000, 2000, 2999);
            CheckGoal(row);
            WeightedLines("TaskFirstReward", row.TaskFirstReward);
            WeightedLines("TaskNormalReward", row.TaskNormalReward);
            WeightedLines("TaskSeniorReward", row.TaskSeniorReward);
        });
        Each(tables.TbLeaderBoardRewardConfig, [&](const LeaderBoardRewardConfig& row) {
            AtLeast("Ranking", row.Ranking, 2);
            Rewards("SignReward", row.SignReward);
        });
    }

    void CheckGoal(const ChallengeConfig& row) const {
        // The numbers are those of the Type column, from Kill = 1 to UseGear = 6, so the order
        // must not change.
        enum Goal { Kill = 1, PickUp, Talk, KillAndCollect, Deliver, UseGear };
        InRange("Type", row.Type, Kill, UseGear);
        // Comes before the lookups because they index Parameter. KillAndCollect and Deliver use a
        // second entry.
        AtLeast("Parameter", row.Parameter, row.Type == KillAndCollect || row.Type == Deliver ? 2 : 1);
        // Here the whole list must be enemy ids. The goals below look up single positions, and
        // Talk and UseGear look up none.
        if (row.Type == Kill) Refers("Parameter", tables.TbEnemyConfig, row.Parameter);
        if (row.Type == PickUp || row.Type == Deliver) Refers("Parameter", tables.TbItemConfig, row.Parameter[0]);
        if (row.Type == KillAndCollect) {
            Refers("Parameter", tables.TbEnemyConfig, row.Parameter[0]);
            Refers("Parameter", tables.TbItemConfig, row.Parameter[1]);
        }
    }

    void CheckShop() {
        Each(tables.TbMallConfig, [&](const MallConfig& row) {
            Text("Name", row.Name);
            AtLeast("Num", row.Num, 1);
            Rewards("Reward", row.Reward);
            Reward("Cost", row.Cost);
            // Reward has already found the product's row, so with equal ids the goods are sure to
            // have a product of their own.
            Need(row.Cost.RewardType != RewardType::Purchases || row.Cost.RewardID == row.ID,
                 "Cost: a store goods and its product must share one id");
        });
        Each(tables.TbLicenseConfig, [&](const LicenseConfig& row) {
            Refers("BaseMission", tables.TbLicenseMissionConfig, row.BaseMission);
            Refers("SeniorMission", tables.TbLicenseMissionConfig, row.SeniorMission);
        });
        Each(tables.TbLicenseMissionConfig, [&](const LicenseMissionConfig& row) {
            Text("MissionDes", row.MissionDes);
            AtLeast("MissionNum", row.MissionNum, 1);
            Rewards("MissionReward", row.MissionReward);
        });
        // Counts on from row to row and goes up even when a row fails. Levels must start at 1
        // without gaps: 1, 2, 4 fails at the third row, where 3 is due.
        int level = 0;
        Each(tables.TbLicenseRewardConfig, [&](const LicenseRewardConfig& row) {
            Need(row.Level == ++level, "the rows must be in the order of their levels");
            Need(row.Exp > 0, "Exp must be above 0");
            Rewards("BaseReward", row.BaseReward);
            Rewards("SeniorReward", row.SeniorReward);
        });
        Each(tables.TbDailyLoginConfig, [&](const DailyLoginConfig& row) { Rewards("SignReward", row.SignReward); });
        // Both lengths share one Try, so the second is tested only if the first is long enough.
        Try("too few rows", [&] {
            AtLeast("TbLicenseRewardConfig", tables.TbLicenseRewardConfig.DataList(), kPassLevels);
            AtLeast("TbDailyLoginConfig", tables.TbDailyLoginConfig.DataList(), kSignInRows);
        });
    }

    const Tables& tables;
    std::vector<std::string> faults;
};

}  // namespace

std::vector<std::string> FaultsOfTables(const Tables& tables) {
    // The Checker is a temporary, as Faults requires, and ends with this line. An empty result
    // means that no check failed.
    return Checker(tables).Faults();
}

void CheckTables(Bake& bake) {
    bake.Check("tables", [] {
        const std::vector<std::string> faults = FaultsOfTables(ConfigCheck::Rows());
        // Joined into one message, so a single run of the bake lists the faults of all tables
        // together.
        if (!faults.empty()) Fail("{}", fmt::join(faults, "\n    "));
    });
}

}  // namespace nf::bake
