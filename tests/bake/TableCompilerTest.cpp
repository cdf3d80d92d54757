/*
 * Runs small row and text sources through the table compiler and compares the decoded tables, or
 * the message of a mistake, with what is expected. CompileFiles gives the bytes of the compiled
 * files, and Compile loads them as Tables, filling in baked files so that a test writes only the
 * rows it is about. Mistakes in the sources throw while compiling. Rows that compile but refer to
 * something absent are found afterwards, by FaultsOfTables among the tables and by CheckRowAssets
 * among the package's files.
 */
#include "bake/tables/TableCompiler.h"

#include "bake/Bake.h"
#include "bake/tables/TableAssets.h"
#include "bake/tables/TableChecks.h"
#include "config/Tables.h"
#include "engine/assets/Assets.h"
#include "engine/core/Files.h"
#include "engine/scene/Template.h"
#include "support/EngineTest.h"

namespace nf::bake {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;

// The names a.rows and b.txt are the places that the expected messages quote, as in a.rows:4.
std::map<std::string, std::string> CompileFiles(std::string_view rows, std::string_view texts = "") {
    SourceTables sources;
    ReadRowFile("a.rows", rows, sources);
    ReadTextFile("b.txt", texts, sources);
    return CompileTables(std::move(sources));
}

/// The baked tables, but for those that the given sources have rows of.
Tables Compile(std::string_view rows, std::string_view texts = "") {
    const auto files = CompileFiles(rows, texts);
    return Tables([&](const std::string& name) {
        const std::string file = std::string(Tables::kFolder) + name + ".bytes";
        // A table without rows is the single byte of its count, so a longer file holds rows from
        // the sources. Such rows replace the baked table whole and are not merged into it. The
        // compiler must make a file for a table without rows too, or at() throws.
        return TableByteReader(files.at(file).size() > 1 ? files.at(file)
                                                         : ReadFile(BakedPackageDir() / Assets::Locate(file)));
    });
}

TEST(TableCompiler, SharedCellsRangesAndFormulasMakeRows) {
    const Tables tables = Compile(R"(
[WeaponUpConfig]
ID = {WeaponID * 1000 + level} | Level = {level} | level = 1..{MaxLevel} | MaxLevel = 2
Damage = {round(2 + 10 * level ^ 2 / 3) - min(level, 1)} | Cost = Item {pick(level, 6, 7)} {-(1 - level) % 2}, Free 0 0
WeaponID | MaxLevel
# A comment.
5        |
6        | 1

[ArmorEntryConfig]
ID | ArmorEntry
1  | 750 (0.5 {1 / 8}) ()
[NPCConfig]
Id | Template   | DefaultTalk
4  | Nurse {Id} | 1 2 3, (), 4
)");
    std::vector<int> ids;
    for (const WeaponUpConfig& row : tables.TbWeaponUpConfig.DataList()) ids.push_back(row.ID);
    // Weapon 5 leaves its MaxLevel cell blank and falls back on the 2 given above the columns, so
    // it gets two rows; weapon 6 sets 1 and gets one.
    EXPECT_THAT(ids, ElementsAre(5001, 5002, 6001));
    // At level 2 the damage is round(2 + 10 * 4 / 3) = 15, less min(2, 1), which makes 14; pick
    // takes the second of its choices, 7.
    EXPECT_THAT(tables.TbWeaponUpConfig.Get(5002),
                FieldsAre(5002, 5, 2, 2, 14,
                          ElementsAre(FieldsAre(RewardType::Item, 7, 1), FieldsAre(RewardType::Free, 0, 0))));
    EXPECT_THAT(tables.TbArmorEntryConfig.Get(1).ArmorEntry, FieldsAre(750, ElementsAre(0.5f, 0.125f), ElementsAre()));
    // Commas part the inner lists, () is an empty one, and the fields without a column come out as
    // 0 or empty.
    EXPECT_THAT(
        tables.TbNPCConfig.Get(4),
        FieldsAre(4, 0, "Nurse 4", ElementsAre(ElementsAre(1, 2, 3), ElementsAre(), ElementsAre(4)), ElementsAre()));
}

TEST(TableCompiler, WordingsLandInTheirLanguagesColumns) {
    // An entry runs on over indented lines. The source order puts zh sixth and tw seventh, while
    // the record has them first and last. The \s keeps a space that would be trimmed before the
    // bar.
    const Tables tables = Compile("", "7 en\\nline\\s | es | pt\n  fr | de\n  zh | tw | ja | ko\n");
    EXPECT_THAT(tables.TbLangConfig.Get(7), FieldsAre(7, "zh", "en\nline ", "es", "pt", "fr", "de", "ja", "ko", "tw"));
}

TEST(TableCompiler, MistakesAreReportedWithTheirPlace) {
    const struct {
        const char *rows, *texts, *message;
    } cases[] = {
        {"[AdConfig]\nID\n1\n1", "", "a.rows:4: the id 1 is already taken at a.rows:3"},
        {"[AdConfig]\nID | Colour\n1 | red", "", "a.rows:3: the record has no field Colour"},
        {"[Advert]\nID\n1", "", "a.rows:3: there is no table of Advert"},
        {"[AdConfig]\nID | AdPoint\n1", "", "a.rows:3: 1 cells under 2 columns"},
        {"[AdConfig]\nID\n{3 / 2}", "", "a.rows:3: ID: \"1.5\" is not a whole number"},
        {"[AdConfig]\nID\n3000000000", "", "in range"},
        {"[AdConfig]\nID\n{ID + 1}", "", "ID depends on itself"},
        {"[AdConfig]\nID\n{(1 + 2}", "", "\")\" is missing"},
        {"[MallConfig]\nID | Cost\n1 | Item 5", "", "Cost: \"Item 5\" does not give RewardType, RewardID, RewardNum"},
        {"", "1 a|b|c|d|e|f|g|h", "b.txt:1: 8 wordings"},
        {"", "1 a|b|c||e|f|g|h|i", "b.txt:1: Fr is empty"},
        {"", "1 {0}|{0}|{0}|{0}|{1}|{0}|{0}|{0}|{0}", "the placeholders of De differ"},
    };
    for (const auto& mistake : cases) {
        EXPECT_THAT([&] { CompileFiles(mistake.rows, mistake.texts); }, FailsWith(mistake.message));
    }
}

TEST(TableChecks, RowsThatWouldFailInPlayAreRefused) {
    // The first source replaces the whole noise table with row 10001, which is why 10002 is then
    // missed.
    const std::pair<const char*, const char*> cases[] = {
        {"[NoiseConfig]\nId\n10001", "TbNoiseConfig has no row 10002"},
        {"[FormulaConfig]\nID | MakeReward\n1 | Item 59999 1",
         "TbFormulaConfig 1: MakeReward: TbItemConfig has no row 59999"},
        {"[ItemConfig]\nID | Name\n50101 | 12", "TbItemConfig 50101: Name: TbLangConfig has no row 12"},
        {"[ItemConfig]\nID\n99999", "ID: 99999 is not within"},
        {"[EnemyConfig]\nId = 1 | Name = 305001 | Template = 10010 | Type = 1 | Difficult = 1 2 3 4 5\n"
         "MonsterBodyHP | MonsterAtt\n1 1 1 1 | 1 2 3",
         "MonsterAtt: 3 entries, where 5 are needed"},
        {"[WeaponUpConfig]\nID | WeaponID | Level\n1010201001 | 1010201 | 1", "TbWeaponUpConfig has no row 1010201002"},
    };
    for (const auto& [rows, message] : cases) {
        // Replacing a baked table can break references from other tables too, so the expected
        // fault need only be among those found.
        EXPECT_THAT(FaultsOfTables(Compile(rows)), testing::Contains(HasSubstr(message))) << rows;
    }
}

using RowAssetsTest = EngineTest;

TEST_F(RowAssetsTest, OnlyTheMissingAssetsOfARowAreReported) {
    UseScratchPackage();
    for (const auto& [file, bytes] : CompileFiles("[ItemConfig]\nID | Template | Icon\n1 | Key | Key\n2 | Fuse |")) {
        WriteAsset(file, bytes);
    }
    WriteAsset("Prefab/GearProp/Prop/Key" + std::string(Template::kExtension), "{}");
    Bake bake(scratch.Path(), settings.packageDir);

    CheckRowAssets(bake, RowAssets::ItemProps);
    CheckRowAssets(bake, RowAssets::ItemIcons);

    // Faults come in the order of the two checks. Row 1 has its prop but no icon, row 2 lacks its
    // prop, and its blank icon cell is not a fault.
    EXPECT_THAT(bake.Faults(), ElementsAre(HasSubstr("Prop/Fuse"), HasSubstr("ItemAtlas")));
}

}  // namespace
}  // namespace nf::bake
