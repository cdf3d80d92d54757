/*
 * Builds small interface trees on a canvas of 1920 by 1080 and compares the boxes they end up
 * with. A box is left, bottom, right and top in screen pixels, with y pointing up. Most changes
 * are checked without a step in between, so layout has to be up to date whenever a box is asked
 * for.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTest.h"

namespace nf {
namespace {

using LayoutTest = UiTest;
using testing::ElementsAre;

TEST_F(LayoutTest, ShorthandPlacesRectanglesAndTheirClones) {
    // Insets go left, top, right, bottom: 20 from the top gives 1080 - 20 = 1060. Along an axis
    // where the anchors stretch the rectangle its size is ignored, as with the 999 and the 77.
    const std::pair<const char*, std::array<int, 4>> cases[] = {
        {R"({})", {0, 0, 1920, 1080}},
        {R"({"inset": [10, 20, 30, 40]})", {10, 40, 1890, 1060}},
        {R"({"size": [200, 100]})", {860, 490, 1060, 590}},
        {R"({"at": "TopRight", "pos": [-40, -20], "size": 100})", {1780, 960, 1880, 1060}},
        {R"({"at": "BottomEdge", "size": [999, 50], "inset": 20})", {20, 0, 1900, 50}},
        {R"({"anchors": [0.5, 0, 1, 0.5], "size": 77})", {960, 0, 1920, 540}},
    };
    for (const auto& [rect, expected] : cases) {
        Show(fmt::format(R"({{"name": "A", "UiRect": {}}})", rect));
        Get("A").GetObject().Clone(canvas)->SetName("Copy");
        EXPECT_EQ(Box("A"), expected) << rect;
        EXPECT_EQ(Box("Copy"), expected) << rect;
    }
}

TEST_F(LayoutTest, CanvasFollowsTheScreenAndItsMatch) {
    Show(R"({"name": "A", "UiRect": {"at": "TopRight", "size": 100}})");
    Screen::Resize(1170, 540);
    Step();
    // The height decides at first: 540 pixels for 1080 units is a scale of 0.5, so the width is
    // 1170 / 0.5 = 2340 and a size of 100 covers 50 pixels. A match of 0 lets the width decide.
    EXPECT_THAT(UiRect::Of(*canvas).Size(), IsNear({2340, 1080}));
    EXPECT_THAT(Box("A"), ElementsAre(1120, 490, 1170, 540));

    canvas->GetComponent<Canvas>()->SetMatch(0);
    EXPECT_FLOAT_EQ(UiRect::Of(*canvas).Size().x, 1920);
}

TEST_F(LayoutTest, ReparentingKeepsThePlaceOnScreenOrTheAnchors) {
    Show(R"({"name": "Half", "UiRect": {"anchors": [0.5, 0, 1, 1]}, "children": [{"name": "A", "UiRect": {}}]})");
    SceneObject& moved = Get("A").GetObject();

    moved.SetParent(canvas);
    EXPECT_THAT(Box("A"), ElementsAre(960, 0, 1920, 1080));
    // Going back into Half restores offsets of zero, so the local move after it makes the
    // rectangle fill the canvas.
    moved.SetParent(Get("Half").GetObject());
    moved.SetParent(canvas, Keep::Local);
    EXPECT_THAT(Box("A"), ElementsAre(0, 0, 1920, 1080));
}

TEST_F(LayoutTest, FittingColumnFollowsEveryChangeOfItsChildren) {
    Show(R"({"name": "Column", "UiRect": {"at": "BottomLeft", "size": 120, "fit": "Height"},
             "ColumnLayout": {"spacing": 10, "padding": 5, "stretch": true}, "children": [
               {"name": "A", "UiRect": {"size": 20}}, {"name": "B", "UiRect": {"size": 30}},
               {"name": "C", "UiRect": {"size": 40}}, {"name": "Free", "UiRect": {}, "LayoutItem": {"ignore": true}}]})");
    // The column is 20 + 30 + 40 high, plus two gaps of 10 and twice the padding of 5, which is
    // 120. A lies below the top padding, from 115 down to 95.
    EXPECT_THAT(Box("A"), ElementsAre(5, 95, 115, 115));

    Get("A").GetObject().SetSiblingIndex(2);
    EXPECT_THAT(Box("A"), ElementsAre(5, 5, 115, 25));
    Get("B").GetObject().SetActive(false);
    // Without B, 40 + 20 + 10 + 10 = 80 remain. An inactive child gives up its gap as well.
    EXPECT_EQ(Box("Column")[3], 80);
    Get("A").SetSize(kAxisY, 60);
    EXPECT_EQ(Box("Column")[3], 120);
    Get("C").GetObject().SetParent(canvas);
    EXPECT_EQ(Box("Column")[3], 70);
    Get("A").GetObject().DestroyNow();
    // With no child left to arrange, the padding alone makes the height 10. Free is ignored by the
    // layout and fills the column.
    EXPECT_THAT(Box("Free"), ElementsAre(0, 0, 120, 10));
}

TEST_F(LayoutTest, RowSharesSpareRoomAndANestedGridWrapsInIt) {
    Show(R"({"name": "Row", "UiRect": {"at": "BottomLeft", "size": 330, "fit": "Height"}, "RowLayout": {"spacing": 20},
             "children": [{"name": "Side", "UiRect": {"size": [100, 10]}},
               {"name": "Grid", "UiRect": {"fit": "Height"}, "LayoutItem": {"grow": 1},
                "GridLayout": {"cell": 100, "spacing": 10}, "children": [
                  {"name": "A", "UiRect": {}}, {"name": "B", "UiRect": {}}, {"name": "C", "UiRect": {}}]}]})");

    // The grid gets 330 - 100 - 20 = 210 in width, which holds two cells of 100 and a gap of 10. C
    // wraps to a second row, so the height depends on a width that the row must settle first.
    EXPECT_THAT(Box("B"), ElementsAre(230, 110, 330, 210));
    EXPECT_THAT(Box("C"), ElementsAre(120, 0, 220, 100));
}

}  // namespace
}  // namespace nf
