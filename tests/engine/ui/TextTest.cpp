/*
 * Checks text from its markup to its glyphs: parsing of tags and UTF-8, line breaking, shrinking
 * to fit, links, and the fonts behind it. Most tests set a text and read back lines, size or mesh
 * without stepping a frame. The expected numbers follow from Han characters being as wide as the
 * font size.
 */
#include "engine/ui/Text.h"

#include <fstream>

#include "engine/ui/Markup.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiTest.h"
#include "engine/ui/Utf8.h"

namespace nf {
namespace {

using TextTest = UiTest;

TEST(MarkupTest, TagsNestAndWhateverIsNoTagStays) {
    const StyledText text = ParseMarkup("a<color=#FF0000>b<size=50%>c</size></color></color>d", 40);
    ASSERT_EQ(text.characters, U"abcd");
    EXPECT_EQ(text.styles[2].color, Color::Hex(0xFF0000));
    // Half of the base size 40. The character also keeps the red of the outer tag, and d after
    // both tags has no colour of its own.
    EXPECT_EQ(text.styles[2].size, 20);
    EXPECT_EQ(text.styles[3].color, std::nullopt);

    for (const char* plain : {"1 < 2 > 0", "<color=mud>", "<size=-1>", "<size=>", "<", "<>", "é<夜😀"}) {
        EXPECT_EQ(EncodeUtf8(ParseMarkup(plain, 40).characters), plain);
    }
    // One replacement character each stands for the stray byte FF, the overlong pair C0 80 and the
    // sequence E5 A4, which breaks off early.
    EXPECT_EQ(DecodeUtf8("\xFFx\xC0\x80\xE5\xA4"), U"\uFFFDx\uFFFD\uFFFD");
}

TEST_F(TextTest, BreaksLinesByEachScriptsRulesAndShrinksOnlyIfItMust) {
    Show(R"({"name": "T", "UiRect": {"size": [130, 300]}, "Text": {"size": 32}})");
    Text& text = Get<Text>("T");
    // Four characters of 32 take 128 of the 130 units, so eight make two lines. A full stop must
    // not begin a line, so in the last case the fourth character moves down with it and a third
    // line is needed.
    const std::pair<const char*, int> cases[] = {
        {"", 0}, {"ward ward ward", 3}, {"a\n\nb", 3}, {"夜夜夜夜夜夜夜夜", 2}, {"夜夜夜夜。夜夜夜", 3}};
    for (const auto& [words, lines] : cases) {
        text.SetText(words);
        EXPECT_EQ(text.LineCount(), lines) << words;
        EXPECT_EQ(text.FittedFontSize(), 32) << words;
    }

    // One long word has no place to break, so here the font has to shrink.
    text.SetText("Einstellungen");
    EXPECT_EQ(text.LineCount(), 1);
    EXPECT_LT(text.FittedFontSize(), 24);
}

TEST_F(TextTest, AFittingRectangleHoldsItsTextAndLinksAreFoundInIt) {
    Show(R"({"name": "T", "UiRect": {"fit": "Both", "size": 0}, "Text": {"size": 40}})");
    Text& text = Get<Text>("T");
    text.SetText("<link=\"Service\">条款</link>和<link=Private>隐私</link>");

    // Five characters of 40 make a width of 200 about the centre at 960. The links cover 860 to
    // 940 and 980 to 1060, with the plain character between them.
    EXPECT_THAT(Box("T"), testing::ElementsAre(860, 514, 1060, 566));
    EXPECT_EQ(text.LinkAt({870, 540}), "Service");
    EXPECT_EQ(text.LinkAt({960, 540}), std::nullopt);
    EXPECT_EQ(text.LinkAt({1050, 540}), "Private");
    text.SetVisibleCharacters(3);
    // Three characters with four corners each.
    EXPECT_EQ(text.GetMesh().vertices.size(), 12u);
}

TEST_F(TextTest, EachLanguageHasItsOwnHanShapesAndNoLetterIsMissing) {
    const auto font = Assets::Load<Font>(Font::kDefault);
    std::set<uint32_t> shapes;
    for (const char* language : {"ja", "zh", "tw"}) shapes.insert(font->FaceFor(language).Shape(U"骨", language)[0].id);
    // One code point must give three different glyphs, so the language has to decide the shape.
    EXPECT_EQ(shapes.size(), 3u);

    // Glyph 0 is what a font gives for a character that it lacks.
    for (const ShapedGlyph& glyph : font->FaceFor("fr").Shape(U"ñ¿¡ãõçœŒëÿßÄ«»€¥한あ", "fr")) EXPECT_NE(glyph.id, 0u);
}

TEST_F(TextTest, ATypefaceIsReadOnlyInThePartsThatItsLettersNeedAndNeverMapped) {
    // Its outlines make up most of its file, which memory would otherwise hold in the pieces that the system cached.
    const auto font = Assets::Load<Font>(Font::kDefault);
    for (const char* language : {"en", "ja", "ko"}) {
        const FontFace& face = font->FaceFor(language);
        for (const ShapedGlyph& glyph : face.Shape(U"Wé夜한", language)) {
            // Drawing a glyph forces its outline to be read, so the check of the memory map below
            // comes after the faces were really used.
            EXPECT_FALSE(face.Rasterise(glyph.id, 40, 0).coverage.empty()) << language;
        }
    }
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) EXPECT_THAT(line, testing::Not(testing::HasSubstr(".ttc")));
}

TEST_F(TextTest, BrokenImagesAndFontsAreNamed) {
    EXPECT_THAT([] { Sprite::Named("Theme:Nothing"); }, FailsWith("Atlas/Theme has no sprite Nothing"));
    // The check above needs the Theme atlas of the regular package, so the switch to the scratch
    // package comes after it.
    UseScratchPackage();
    WriteAsset("Bad.png", "\x89PNG\r\n");
    WriteAsset("Bad.ttf", "no font");
    WriteAsset("Bad.font.json", R"({"file": "Bad.ttf"})");

    EXPECT_THAT([] { Spawn(R"({"UiRect": {}, "Image": {"sprite": "Bad"}})"); }, FailsWith("Bad.png"));
    EXPECT_THAT([] { Spawn(R"({"UiRect": {}, "Text": {"font": "Bad"}})"); }, FailsWith("Bad.ttf"));
    // A font that the text names itself makes spawning fail. The missing default font is merely
    // reported, and the text is created with an empty mesh.
    ExpectError("Fonts/Body.font.json is missing");
    Show(R"({"name": "T", "UiRect": {}, "Text": {"text": "a"}})");
    EXPECT_TRUE(Get<Text>("T").GetMesh().indices.empty());
}

}  // namespace
}  // namespace nf
