/*
 * Reads a 15-byte file by offset through one open handle, and checks that failures name the file
 * or the reason.
 */
#include "engine/core/Files.h"

#include <gmock/gmock.h>

#include "support/EngineTest.h"

namespace nf {
namespace {

TEST(FilesTest, AnOpenFileIsReadInPartsUpToItsEnd) {
    const TempDir folder;
    const std::filesystem::path path = folder.Path() / "face.ttc";
    ReplaceFile(path, std::string("glyphs\0outlines", 15));
    const OpenFile file(path);

    EXPECT_EQ(file.Size(), 15u);
    EXPECT_EQ(file.Read(6, 4), std::string("\0out", 4));
    std::string tail(8, '.');
    // Only "ines" is left from offset 11, so four bytes are replaced and the dots after them stay.
    EXPECT_EQ(file.ReadAt(11, tail), 4u);
    EXPECT_EQ(tail, "ines....");
    EXPECT_EQ(file.ReadAt(40, tail), 0u);
    // Unlike ReadAt, Read insists on the full count: 12 + 4 passes the end at 15.
    EXPECT_THAT([&] { file.Read(12, 4); }, FailsWith("face.ttc"));
}

TEST(FilesTest, AFileThatCannotBeOpenedIsNamed) {
    const TempDir folder;
    EXPECT_THAT([&] { OpenFile(folder.Path() / "gone.ttc"); }, FailsWith("gone.ttc"));
    EXPECT_THAT([&] { OpenFile{folder.Path()}; }, FailsWith("it is no file"));
}

}  // namespace
}  // namespace nf
