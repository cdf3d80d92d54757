/*
 * Loads small binary files from a scratch package and checks what the asset cache shares, forgets
 * and refuses. The cache hands out shared pointers, so identity and lifetime can be tested by
 * comparing and watching them. Asynchronous answers are collected as text in the order they
 * arrive.
 */
#include "engine/assets/Assets.h"

#include "support/EngineTest.h"

namespace nf {
namespace {

using testing::ElementsAre;

class AssetsTest : public EngineTest {
protected:
    AssetsTest() {
        UseScratchPackage();
        WriteAsset("Data/Note.bytes", "ink");
    }

    void Await(std::string path) {
        Assets::LoadAsync<BinaryAsset>(
            path, Action<std::shared_ptr<BinaryAsset>>::Unowned([this](std::shared_ptr<BinaryAsset> asset) {
                // A failed load still answers, with a null pointer.
                answers.push_back(asset ? asset->bytes : "none");
            }));
    }

    std::vector<std::string> answers;
};

TEST_F(AssetsTest, OnePathGivesOneObjectWhileAnythingHoldsIt) {
    auto note = Assets::Load<BinaryAsset>("Data/Note");
    // The long and the short spelling lead to one cache entry, and the asset reports the short one
    // without its extension.
    EXPECT_EQ(Assets::Load<BinaryAsset>("Assets/AssetPackage/Data/Note"), note);
    EXPECT_EQ(note->Path(), "Data/Note");

    Assets::UnloadUnused();
    EXPECT_EQ(Assets::Load<BinaryAsset>("Data/Note"), note);

    // Whoever holds an asset keeps it whole through a clearing of the cache; the next load reads the file again.
    Assets::UnloadAll();
    EXPECT_EQ(note->bytes, "ink");
    EXPECT_NE(Assets::Load<BinaryAsset>("Data/Note"), note);

    // A weak pointer does not keep the asset alive, so its expiry shows that nothing else holds
    // the object once note lets go.
    const std::weak_ptr<BinaryAsset> watched = note;
    note.reset();
    Assets::UnloadUnused();
    Assets::UnloadUnused();
    EXPECT_TRUE(watched.expired());

    EXPECT_FALSE(Assets::TryLoad<BinaryAsset>("Data/Nothing"));
    EXPECT_THAT([] { Assets::Load<BinaryAsset>("Data/Nothing"); }, FailsWith("Data/Nothing.bytes is missing"));
}

TEST_F(AssetsTest, NoPathLeavesThePackage) {
    WriteAsset("Data/Inner/Deep.bytes", "deep");
    for (const std::string& path :
         std::vector<std::string>{"../Note", "Data/../../Note", "/etc/hostname", "Assets/AssetPackage/../../x",
                                  std::string("Data/Note\0.png", 14)}) {
        EXPECT_THAT([&] { Assets::Load<BinaryAsset>(path); }, FailsWith("outside the package")) << path;
        // TryLoad returns null for a missing file, but a path that leads out of the package fails
        // here as well.
        EXPECT_THAT([&] { Assets::TryLoad<BinaryAsset>(path); }, FailsWith("outside the package")) << path;
    }
    EXPECT_EQ(Assets::Load<BinaryAsset>("Data/Inner/Deep")->bytes, "deep");
}

TEST_F(AssetsTest, AnAsynchronousLoadAnswersOnceInALaterFrameUnlessTheCacheIsCleared) {
    Await("Data/Note");
    Await("Data/Nothing");
    EXPECT_TRUE(answers.empty());
    // Nothing is answered inside the call itself; the next frame answers both requests in the
    // order they were made.
    Step();
    EXPECT_THAT(answers, ElementsAre("ink", "none"));
    Step(3);
    EXPECT_EQ(answers.size(), 2);

    Await("Data/Note");
    // Clearing the cache drops the pending request, so its callback is never called.
    Assets::UnloadAll();
    Step(2);
    EXPECT_EQ(answers.size(), 2);
}

}  // namespace
}  // namespace nf
