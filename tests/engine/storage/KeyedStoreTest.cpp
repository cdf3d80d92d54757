/*
 * Checks that a keyed store gives back what was flushed, survives damaged files and a full disk,
 * and that the helpers for hashing, Base64 and encryption agree with known results. The fixture
 * leaves a flushed store on disk for each test, which then opens it again, damages it or blocks
 * its next write.
 */
#include "engine/storage/KeyedStore.h"

#include "engine/core/Files.h"
#include "engine/storage/Crypto.h"
#include "engine/storage/Preferences.h"
#include "support/EngineTest.h"

namespace nf {
namespace {

class KeyedStoreTest : public EngineTest {
protected:
    KeyedStoreTest() {
        KeyedStore store("save", "password");
        store.Set("Key", std::string("visitor-secret"));
        store.Flush();
        // Set after the flush and lost when the store goes out of scope, because closing a store
        // does not write it.
        store.Set("Unflushed", 1);
    }

    const std::filesystem::path file = settings.userDir / "save";
};

TEST_F(KeyedStoreTest, KeepsWhatWasFlushedAndNotInTheClear) {
    Preferences::SetInt("ServerCode", 2);
    Relaunch();

    const KeyedStore store("save", "password");
    EXPECT_EQ(store.Get<std::string>("Key"), "visitor-secret");
    EXPECT_FALSE(store.Has("Unflushed"));
    // The raw file must not unpack as plain gzip data.
    EXPECT_THAT([&] { Gunzip(ReadFile(file)); }, FailsWith("damaged"));
    EXPECT_EQ(Preferences::GetInt("ServerCode"), 2);
    // A number read as text gives the caller's default and is not converted.
    EXPECT_EQ(Preferences::GetString("ServerCode", "no text"), "no text");
}

TEST_F(KeyedStoreTest, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    const std::string whole = ReadFile(file);
    std::string flipped = whole;
    flipped[20] ^= 1;
    ExpectError("set aside");
    // An empty file, one that lacks its last 16 bytes, and one with a single bit changed.
    for (const std::string& damaged : {std::string(), whole.substr(0, whole.size() - 16), flipped}) {
        ReplaceFile(file, damaged);
        EXPECT_FALSE(KeyedStore("save", "password").Has("Key"));
        // The name depends on the start time alone, so within one run each damaged file takes the
        // place of the one before.
        EXPECT_EQ(ReadFile(fmt::format("{}.damaged-{}", file.string(), kStartTime)), damaged);
    }
}

TEST_F(KeyedStoreTest, AFullDiskLeavesThePreviousFileWhole) {
    KeyedStore store("save", "password");
    store.Set("Key", std::string("changed"));
    // The store writes to the .new file first. Linked to /dev/full, that write fails for lack of
    // space, and the real file is never touched.
    std::filesystem::create_symlink("/dev/full", file.string() + ".new");

    ExpectError("No space left");
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(KeyedStore("save", "password").Get<std::string>("Key"), "visitor-secret");
}

TEST(CryptoTest, MatchesPublishedValues) {
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // Two bytes need one padding character and four bytes need two, so both kinds of padding are
    // covered.
    EXPECT_EQ(ToBase64("fo") + FromBase64("Zm9vYg=="), "Zm8=foob");
    EXPECT_THAT(ToHex(AesEncrypt(std::string(16, '\0'), std::string(16, '\0'), "")),
                testing::StartsWith("66e94bd4ef8a2c3b884cfa59ca342b2e"));
}

}  // namespace
}  // namespace nf
