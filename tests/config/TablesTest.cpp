/*
 * Pins down the binary format of the config tables byte by byte, then tries it on the baked files.
 * Most tests write the bytes as hex and decode them through Reader, either value by value or as a
 * whole ConfigTable; where TableWriter is used, its output must match the same bytes. A file is a
 * count of rows followed by their fields in order, with no names or checksum, so reader, writer
 * and record types must agree exactly. The last two tests load the real tables, first whole and
 * then damaged.
 */
#include "config/Tables.h"

#include <random>

#include "bake/tables/TableWriter.h"
#include "engine/assets/Assets.h"
#include "engine/core/Files.h"
#include "support/EngineTest.h"

namespace nf {
namespace {

using bake::TableWriter;
using testing::ElementsAre;

/// "81 2C" gives those two bytes.
std::string Bytes(const std::string& hex) {
    std::string bytes;
    // Steps over two digits and a space at a time, so the bytes must be parted by exactly one
    // space.
    for (size_t i = 0; i < hex.size(); i += 3) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

TableByteReader Reader(const std::string& hex) {
    return TableByteReader(Bytes(hex));
}

std::string BakedFile(const std::string& fileName) {
    return ReadFile(BakedPackageDir() / Assets::Locate(std::string(Tables::kFolder) + fileName + ".bytes"));
}

TEST(TableFormat, CompactIntegersHaveTheirFixedBytes) {
    // The leading one bits of the first byte tell how many bytes follow, and the bits left over
    // are the highest of the value: 300 is 0x12C, so 80 + 01, then 2C. The values sit at the
    // limits of each length, such as 127 and 128. From 2^28 on, and for negative numbers, F0 is
    // followed by all 32 bits.
    const std::pair<int32_t, const char*> ints[] = {{0, "00"},
                                                    {5, "05"},
                                                    {127, "7F"},
                                                    {128, "80 80"},
                                                    {300, "81 2C"},
                                                    {16383, "BF FF"},
                                                    {16384, "C0 40 00"},
                                                    {100000, "C1 86 A0"},
                                                    {2097152, "E0 20 00 00"},
                                                    {10000000, "E0 98 96 80"},
                                                    {268435456, "F0 10 00 00 00"},
                                                    {900000001, "F0 35 A4 E9 01"},
                                                    {-1, "F0 FF FF FF FF"}};
    for (const auto& [value, hex] : ints) {
        EXPECT_EQ(Reader(hex).ReadCompactInt(), value);
        EXPECT_EQ(TableWriter::Encode(value), Bytes(hex)) << value;
    }
    // Longs go on with the same scheme: F7 carries three bits of the value ahead of four more
    // bytes, FB two ahead of five, FD one ahead of six. FE and FF carry none and are followed by
    // seven and eight bytes.
    const std::pair<int64_t, const char*> longs[] = {{300, "81 2C"},
                                                     {0x7'0000'0005, "F7 00 00 00 05"},
                                                     {0x301'0203'0405, "FB 01 02 03 04 05"},
                                                     {0x1'0102'0304'0506, "FD 01 02 03 04 05 06"},
                                                     {0xF1'0203'0405'0607, "FE F1 02 03 04 05 06 07"},
                                                     {-2, "FF FF FF FF FF FF FF FF FE"}};
    for (const auto& [value, hex] : longs) {
        EXPECT_EQ(Reader(hex).ReadCompactLong(), value);
        EXPECT_EQ(TableWriter::Encode(value), Bytes(hex)) << value;
    }
    // The writer picks the shortest form, but the reader takes longer ones too. Read as an int, F7
    // and FF are both followed by just four bytes, and the extra bits in the first byte are
    // dropped.
    for (const char* longer : {"80 05", "C0 00 05", "F7 00 00 00 05", "FF 00 00 00 05"}) {
        EXPECT_EQ(Reader(longer).ReadCompactInt(), 5) << longer;
    }
}

TEST(TableFormat, FloatsAndAWholeFileHaveTheirFixedBytes) {
    // Three floats with their lowest byte first, then three bytes that are too few for a fourth.
    TableByteReader floats = Reader("00 00 80 3F 00 00 00 3F 00 00 20 C0 00 00 80");
    for (const float value : {1.0f, 0.5f, -2.5f}) {
        EXPECT_EQ(floats.ReadFloat32(), value);
        EXPECT_EQ(TableWriter::Encode(value), Bytes(value == 1  ? "00 00 80 3F"
                                                    : value > 0 ? "00 00 00 3F"
                                                                : "00 00 20 C0"));
    }
    EXPECT_THAT([&] { floats.ReadFloat32(); }, FailsWith("ends too early"));

    // One row: id 1, a text of 3 bytes, 152 and true. 152 is above 127 and so takes two bytes, 80
    // 98.
    const std::string file = Bytes("01 01 03 61 62 63 80 98 01");
    EXPECT_THAT(ConfigTable<TrackConfig>("Points", TableByteReader(file)).DataList(),
                ElementsAre(testing::FieldsAre(1, "abc", 152, true)));
    EXPECT_EQ(TableWriter::Encode(std::vector{TrackConfig{1, "abc", 152, true}}), file);
    EXPECT_TRUE(ConfigTable<TrackConfig>("Points", Reader("00")).DataList().empty());
}

TEST(TableFormat, AListIsNeverLongerThanTheBytesLeft) {
    // The count says 1000; ten one-byte elements follow.
    TableByteReader reader = Reader("83 E8 01 02 03 04 05 06 07 08 09 0A");
    std::vector<int> list;
    reader.Read(list);
    // The count is cut down to the bytes that remain, as an element takes at least one. This keeps
    // a wrong count from reserving a huge list, and it is not an error in itself.
    EXPECT_THAT(list, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
    EXPECT_EQ(reader.RemainingBytes(), 0u);
}

TEST(TableFormat, TextsSurviveNegativeLengthsAndInvalidBytes) {
    EXPECT_EQ(Reader("F0 FF FF FF FF").ReadText(), "");
    // The length counts bytes, not characters: 3 for the first and 4 for the second.
    EXPECT_EQ(Reader("07 E5 A4 9C F0 9F 8C 99").ReadText(), "夜🌙");
    // A sequence broken off, such as E5 A4 before the b, becomes a single replacement character.
    EXPECT_EQ(Reader("06 61 FF E5 A4 62 C3").ReadText(), "a\uFFFD\uFFFDb\uFFFD");
    // ED A0 80 would be a surrogate, which UTF-8 forbids. ED cannot be followed by A0, so each
    // byte is replaced by itself.
    EXPECT_EQ(Reader("03 ED A0 80").ReadText(), "\uFFFD\uFFFD\uFFFD");
}

TEST(TableFormat, ARowWithListsAndNestedRecordsDecodesFieldByField) {
    const ConfigTable<MallConfig> table("Goods", Reader("01 81 2C 02 03 04 05 06 07 08 "  // count; ID to ShowType
                                                        "02 09 0A 02 61 62 0B 01 0C "     // ShowParameter to Num
                                                        "0D 0E 0F 00 00 20 C0 "           // Type to Discount
                                                        "02 01 C0 C3 B6 14 02 15 F1 00 00 00 00 "  // Reward
                                                        "05 16 17 EE"));                           // Cost; a stray byte
    const MallConfig& row = table.Get(300);
    EXPECT_THAT(
        (std::vector{row.Name, row.PurchaseType, row.Page, row.GroupID, row.TheWorldLevel, row.Order, row.ShowType}),
        ElementsAre(2, 3, 4, 5, 6, 7, 8));
    EXPECT_THAT(row.ShowParameter, ElementsAre(9, 10));
    EXPECT_EQ(row.Icon, "ab");
    EXPECT_THAT(row.Num, ElementsAre(12));
    EXPECT_THAT((std::vector{row.Quality, row.Type, row.VIP, row.IsDouble}), ElementsAre(11, 13, 14, 15));
    EXPECT_EQ(row.Discount, -2.5f);
    // Nested records follow one another without any marks between them. The last number is a long:
    // F1 00 00 00 00 is 2^32, which an int could not hold.
    EXPECT_THAT(row.Reward, ElementsAre(testing::FieldsAre(RewardType::Item, 50102, 20),
                                        testing::FieldsAre(RewardType::Weapon, 21, int64_t(1) << 32)));
    EXPECT_THAT(row.Cost, testing::FieldsAre(RewardType::Purchases, 22, 23));
}

TEST(TableFormat, ATableKeepsFileOrderAndNamesAMissingRow) {
    const ConfigTable<TrackConfig> table("Points", Reader("02 09 00 00 00 01 03 61 62 63 80 98 02"));
    // Row 9 stays ahead of row 1, so rows are not sorted by id. The flag's byte is 02 here, and
    // anything but 0 reads as true.
    EXPECT_THAT(table.DataList(),
                ElementsAre(testing::FieldsAre(9, "", 0, false), testing::FieldsAre(1, "abc", 152, true)));
    // The pointer is to the row inside the table's own list, not to a copy.
    EXPECT_EQ(table.GetOrDefault(1), &table.DataList()[1]);
    EXPECT_EQ(table.GetOrDefault(2), nullptr);
    EXPECT_THAT([&] { table.Get(2); }, FailsWith("Points has no row 2"));
    // A negative count of rows gives an empty table.
    EXPECT_TRUE(ConfigTable<TrackConfig>("Points", Reader("F0 FF FF FF FF")).DataList().empty());
}

TEST(TableFormat, MalformedFilesAreRefused) {
    // A negative length is refused for a list, though a text or a whole table with one is merely
    // empty. In the last case the two rows are 07 00 00 00 each, so they decode well and only
    // their ids clash.
    const std::pair<const char*, const char*> cases[] = {
        {"", "ends too early"},
        {"F0 7F FF FF FF 01 00 00 00", "ends too early"},        // An absurd count of rows,
        {"01 01 F0 7F FF FF FF 01 02", "ends too early"},        // of a list's elements,
        {"01 01 00 00 01 F0 7F FF FF FF 61", "ends too early"},  // and of a text's bytes.
        {"01 01 F0 FF FF FF FF", "negative length"},
        {"02 07 00 00 00 07 00 00 00", "two rows have the id 7"}};
    for (const auto& [hex, message] : cases) {
        EXPECT_THAT([&] { ConfigTable<TeachPopupConfig>("Popups", Reader(hex)); }, FailsWith(message)) << hex;
    }
}

TEST(Tables, AllBakedTablesLoadAndHoldRows) {
    Tables tables = Tables::FromPackage(BakedPackageDir());
    int count = 0;
    ForEachField(tables, [&](std::string_view name, auto& table) {
        ++count;
        EXPECT_FALSE(table.DataList().empty()) << name;
        // Writing the loaded rows again must give the baked file to the byte, which also shows
        // that nothing in it was skipped in reading.
        EXPECT_EQ(TableWriter::Encode(table.DataList()), BakedFile(TableFileName(name))) << name;
    });
    // Changes with the number of tables, and keeps the loop from passing by visiting too few.
    EXPECT_EQ(count, 41);
    EXPECT_THAT([] { Tables::FromPackage("nowhere"); }, FailsWith("tbplayerconfig: cannot read"));
}

TEST(Tables, DamagedCopiesOfTheBakedFilesFailCleanly) {
    // A fixed seed makes each run do the same damage, so a failure can be repeated.
    std::mt19937 random(1);
    Tables tables = Tables::FromPackage(BakedPackageDir());
    ForEachField(tables, [&](std::string_view name, auto&) {
        const std::string damaged = TableFileName(name), whole = BakedFile(damaged);
        const auto load = [&](const std::string& bytes) {
            // The other tables are given a count of 0, so that only the damaged one can fail.
            Tables([&](const std::string& file) { return file == damaged ? TableByteReader(bytes) : Reader("00"); });
        };
        for (int i = 0; i < 4; ++i) {
            // The remainder is at most size - 1, so at least the last byte is cut off, and
            // sometimes the whole file.
            EXPECT_THAT([&] { load(whole.substr(0, random() % whole.size())); },
                        FailsWith(damaged + ": the file ends too early"));
            std::string scrambled = whole;
            for (int j = 0; j < 4; ++j) scrambled[random() % whole.size()] = static_cast<char>(random());
            try {
                load(scrambled);  // The format has no checksum, so this may well succeed.
            } catch (const TableError& error) {
                // Only a TableError that starts with the file's name is accepted; an exception of
                // another type would escape and fail the test.
                EXPECT_THAT(error.what(), testing::StartsWith(damaged));
            }
        }
    });
}

}  // namespace
}  // namespace nf
