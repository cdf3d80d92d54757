/*
 * Puts small scenes on a canvas, reads the drawn screen back and compares pixels with colours
 * worked out by hand, computed by blending, or drawn in another way. Show steps a frame after it
 * has built the canvas, and CaptureScreen or Screenshot then gives a bitmap whose rows count from
 * the top. A test that shows several scenes in turn destroys the old canvas first, so that it is
 * not drawn along with the new one. At the fixture's 1920 by 1080 a unit is a pixel; tests that
 * resize the screen read their points in pixels of the new surface.
 */
#include "engine/ui/GlyphCache.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Shading.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTest.h"
#include "support/Screenshot.h"

namespace nf {
namespace {

using UiRendererTest = UiTest;

// Five features share one picture, each in its own part of the screen, so that a few points can
// tell them apart. The red channel is enough: the ground is black, and whatever is drawn over it
// is red or white. Top is listed first and would lie under the ground but for its sort order.
TEST_F(UiRendererTest, MasksGroupsOrdersAndFillsReachThePixels) {
    Show(
        R"({"name": "Top", "UiRect": {"at": "TopLeft", "size": 20}, "Image": {"color": "#FF0000"}, "SortOverride": {"order": 1}},
            {"name": "Ground", "UiRect": {}, "Image": {"color": "#000000"}},
            {"name": "Mask", "UiRect": {"at": "TopLeft", "size": 100}, "ClipMask": {}, "CanvasGroup": {"alpha": 0.5},
             "children": [{"name": "Wide", "UiRect": {"size": 400}, "CanvasGroup": {"alpha": 0.5}, "Image": {}}]},
            {"name": "Dial", "UiRect": {"size": 200}, "Image": {"type": "Filled", "fillMethod": "Radial", "fillAmount": 0.3}},
            {"name": "Fade", "UiRect": {"at": "TopRight", "size": 128}, "Image": {"sprite": "Theme:FadeDown"}})");
    const Bitmap picture = CaptureScreen();

    // At (50, 50) white passes two groups of alpha 0.5, which multiply to 0.25. Wide reaches from
    // -150 to 250 on both axes, so only the mask keeps (150, 50) black. The dial's centre is (960,
    // 540) and 0.3 of a turn is 108 degrees: measured clockwise from the top, (1050, 550) lies at
    // about 96 degrees and is filled, (970, 630) at about 174 and is not. The last two points lie
    // near the top and bottom of the 128 pixel fade.
    const std::tuple<int, int, float> reds[] = {{10, 10, 1},   {50, 50, 0.25f}, {150, 50, 0}, {1050, 550, 1},
                                                {970, 630, 0}, {900, 500, 0},   {1900, 1, 1}, {1900, 126, 0}};
    for (const auto& [x, y, red] : reds) EXPECT_NEAR(picture.At(x, y).r, red, 0.02f) << x << ", " << y;
}

TEST_F(UiRendererTest, AGraphicIsDrawnWithAnEarlierOneOfItsKindOnlyPastWhatDoesNotOverlapIt) {
    // Plain and additive colours are drawn by different calls. The red square shares no pixel with the additive one,
    // and may be drawn with the plain ground before it; the green one lies over it and must come after it.
    Show(R"({"name": "Ground", "UiRect": {"at": "TopLeft", "size": 100}, "Image": {"color": "#000000"}},
            {"name": "Glow", "UiRect": {"at": "TopLeft", "size": 100}, "Image": {"color": "#0000FF", "additive": true}},
            {"name": "Beside", "UiRect": {"at": "TopRight", "size": 50}, "Image": {"color": "#FF0000"}},
            {"name": "Over", "UiRect": {"at": "TopLeft", "size": 50}, "Image": {"color": "#00FF00"}})");
    const Bitmap picture = CaptureScreen();
    // The first point lies under both Glow and Over, the second under Glow but outside the 50
    // pixel green square, and the third in the red square at the other end of the top edge.
    const Color over = picture.At(20, 20), glow = picture.At(80, 80), beside = picture.At(picture.width - 20, 20);
    EXPECT_NEAR(over.g, 1, 0.02f);
    // This tells the order of the two: with the additive blue drawn after the green, the green
    // would still be 1 here but the blue would be 1 as well.
    EXPECT_NEAR(over.b, 0, 0.02f);
    // Were the black ground drawn after the additive square, it would cover the blue.
    EXPECT_NEAR(glow.b, 1, 0.02f);
    EXPECT_NEAR(beside.r, 1, 0.02f);
}

// The gradient multiplies the image's own colour, so the grey of #808080, about 0.5, halves both
// of its ends.
TEST_F(UiRendererTest, AGradientShadesFromTopToBottomAndCanBeTurnedOff) {
    Show(R"({"name": "Bar", "UiRect": {"at": "TopLeft", "size": [100, 200]}, "Image": {"color": "#808080"},
             "ColorGradient": {"top": "#FF0000", "bottom": "#0000FF"}})");
    Bitmap picture = CaptureScreen();
    EXPECT_NEAR(picture.At(50, 1).r, 0.5f, 0.02f);
    EXPECT_NEAR(picture.At(50, 1).b, 0, 0.02f);
    EXPECT_NEAR(picture.At(50, 198).b, 0.5f, 0.02f);
    // Half way down, red and blue have met at about 0.25 each. Row 100 lies half a pixel below the
    // exact middle, which shifts them apart by far less than the tolerance.
    EXPECT_NEAR(picture.At(50, 100).r, picture.At(50, 100).b, 0.02f);

    Get<ColorGradient>("Bar").SetEnabled(false);
    picture = CaptureScreen();
    // Blue is the channel that tells here: the top row's red is 0.5 with the gradient and without
    // it, while its blue rises from 0 to the plain grey's 0.5.
    EXPECT_NEAR(picture.At(50, 1).b, 0.5f, 0.02f);
}

// Each pair draws the same fade twice, once from a sprite of the theme and once computed by
// Shading, and the two pictures have to agree over the whole screen. A change to a fade sprite
// therefore needs the same change in the numbers here.
TEST_F(UiRendererTest, AShadeLooksAsThePictureOfTheSameGradient) {
    Screen::Resize(1280, 720);
    // Each entry is a component written as in a template, without the braces of its object. The
    // FadeDown pair gives Shading nothing but a colour, so it also holds the defaults of its ends,
    // way and span to a plain downward fade.
    const std::pair<const char*, const char*> pairs[] = {
        {R"("Image": {"sprite": "Theme:Vignette", "color": "#E02010"})",
         R"("Shading": {"from": "#FFFFFF00", "to": "#FFFFFF", "way": "Outwards", "span": [0.5, 1.4], "color": "#E02010"})"},
        {R"("Image": {"sprite": "Theme:FadeRight", "color": "#20E040"})",
         R"("Shading": {"way": "Right", "color": "#20E040"})"},
        {R"("Image": {"sprite": "Theme:FadeDown", "color": "#3050F0"})", R"("Shading": {"color": "#3050F0"})"},
        {R"("Image": {"sprite": "Theme:FadeSides", "color": "#F0F0F0"})",
         R"("Shading": {"way": "Sideways", "span": [0.2, 1], "color": "#F0F0F0"})"},
    };
    for (int pair = 0; pair < int(std::size(pairs)); ++pair) {
        // Draws one component over a grey ground and returns the picture. The four insets differ,
        // so the shade's rect is neither centred nor of the screen's proportions, and a gradient
        // measured over the screen instead of the rect would show as a difference.
        const auto draw = [&](const char* graphic, std::string_view kind) {
            // The handle is empty in the first round, and afterwards still holds the canvas of the
            // previous picture.
            if (canvas) canvas->Destroy();
            Show(fmt::format(R"({{"name": "Ground", "UiRect": {{}}, "Image": {{"color": "#404040"}}}},
                                {{"name": "Shade", "UiRect": {{"inset": [40, 30, 200, 10]}}, {}}})",
                             graphic));
            return Screenshot(fmt::format("ui-shade-{}-{}", pair, kind));
        };
        const auto& [image, shading] = pairs[pair];
        const Bitmap expected = draw(image, "picture"), actual = draw(shading, "shading");
        float worst = 0, strongest = 0;
        for (int y = 0; y < expected.height; ++y) {
            for (int x = 0; x < expected.width; ++x) {
                const Color a = expected.At(x, y), b = actual.At(x, y);
                worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                // The ground is #404040, about 0.25, so this is how far the sprite's picture rises
                // above it in its brightest channel.
                strongest = std::max({strongest, a.r - 0.25f, a.g - 0.25f, a.b - 0.25f});
            }
        }
        // The difference may reach 3.5 steps of eight-bit colour in the worst channel of the worst
        // pixel.
        EXPECT_LE(worst, 3.5f / 255) << shading;
        // Without this, two pictures in which neither shade was drawn would agree perfectly and
        // pass.
        EXPECT_GT(strongest, 0.5f) << shading;
    }
}

// Draws the same shades twice, as separate graphics and under a parent with a Shades component,
// and measures both against colours blended here in floating point. The layered way may not be
// further from the exact colours, on average, than drawing in turn is.
TEST_F(UiRendererTest, LayeredShadesLookAsTheShadesDrawnInTurn) {
    Screen::Resize(1280, 720);
    // The display's hurt flashes over the whole screen and along three of its edges, and a shade of another colour
    // over them, over a ground that is not even.
    constexpr const char* kShades = R"(
        {"name": "Whole", "UiRect": {}, "Shading": {"from": "#FFFFFF00", "to": "#FFFFFF", "way": "Outwards", "span": [0.5, 1.4], "color": "#B3201F58"}},
        {"name": "Left", "UiRect": {"at": "LeftEdge", "size": [520, 0]}, "Shading": {"way": "Right", "color": "#8C0F0F70"}},
        {"name": "Right", "UiRect": {"at": "RightEdge", "size": [520, 0]}, "Shading": {"from": "#FFFFFF00", "to": "#FFFFFF", "way": "Right", "color": "#8C0F0F70"}},
        {"name": "Low", "UiRect": {"at": "BottomEdge", "size": [0, 360]}, "Shading": {"from": "#FFFFFF00", "to": "#FFFFFF", "color": "#8C0F0F70"}},
        {"name": "Over", "UiRect": {}, "Shading": {"from": "#FFFFFF00", "to": "#FFFFFF", "way": "Outwards", "span": [0.5, 1.4], "color": "#5A8CE080"}})";
    // The empty set has to come first: its picture is the bare ground from which the exact colours
    // of the other sets are blended. It also checks that a layer whose shades are hidden leaves
    // the ground as it was. The order of names within a set means nothing, as the children's order
    // decides what lies over what.
    const std::vector<std::vector<std::string>> shownSets = {{},
                                                             {"Whole", "Left", "Right", "Low"},
                                                             {"Whole"},
                                                             {"Whole", "Left"},
                                                             {"Left", "Low"},
                                                             {"Whole", "Right", "Over"}};
    // Every third pixel of every third row is compared with what it should show: the ground, with each shade blended
    // over it in turn at that pixel.
    constexpr int kEvery = 3;
    // One list for each shown set, at the same index, holding the sampled pixels row by row.
    std::vector<std::vector<Vector3>> exact;
    // Takes one picture for each shown set. The pass without layers also fills the exact colours,
    // so it has to run once and before anything is compared.
    const auto pictures = [&](bool layered) {
        if (canvas) canvas->Destroy();
        // The shades go in as an argument, so their braces stay single, while those of the format
        // itself are doubled. The Shades component on the parent is the whole difference between
        // the two ways.
        Show(fmt::format(
            R"({{"name": "Ground", "UiRect": {{}}, "Image": {{"sprite": "Theme:FadeRight", "color": "#C0C0C0"}}}},
               {{"name": "Flashes", "UiRect": {{}}, {} "children": [{}]}})",
            layered ? R"("Shades": {},)" : "", kShades));
        // Shown and hidden in turn on the same objects, as the display does.
        std::vector<Bitmap> taken;
        for (const std::vector<std::string>& shown : shownSets) {
            std::vector<const Shading*> shades;
            for (const Handle<SceneObject>& shade : canvas->FindDescendant("Flashes")->Children()) {
                shade->SetActive(std::ranges::find(shown, shade->Name()) != shown.end());
                // Gathered in the children's order, which is the order they are blended in below.
                if (shade->IsActiveSelf()) shades.push_back(shade->GetComponent<Shading>().Get());
            }
            Step();
            taken.push_back(CaptureScreen());
            if (layered) continue;
            // Taken anew in each round, after the push above, since a growing vector moves its
            // pictures and would leave an older reference dangling.
            const Bitmap& ground = taken.front();
            std::vector<Vector3>& pixels = exact.emplace_back();
            for (int y = 0; y < ground.height; y += kEvery) {
                for (int x = 0; x < ground.width; x += kEvery) {
                    const Color under = ground.At(x, y);
                    Vector3 color(under.r, under.g, under.b);
                    // The centre of the pixel, with the row turned round: bitmap rows count from
                    // the top and screen rects from the bottom. On a height of 720, row 0 lies at
                    // 719.5.
                    const Vector2 at(x + 0.5f, ground.height - y - 0.5f);
                    for (const Shading* shade : shades) {
                        const Rect area = shade->GetRect().ScreenRect();
                        // Where the pixel lies within the shade, from 0 to 1 on both axes.
                        // Clamping changes a share that lies outside, and such a pixel is left as
                        // it is.
                        const Vector2 share = (at - area.min) / area.Size();
                        if (share != glm::clamp(share, 0.0f, 1.0f)) continue;
                        // The shade's colour tints the gradient, alpha included. At the full end
                        // of an edge shade, #8C0F0F70 has a red of 0.549 and an alpha of 0.439, so
                        // a ground of 0.25 becomes 0.25 * 0.561 + 0.549 * 0.439, about 0.38.
                        const Color over = shade->GetColor() * shade->At(share);
                        color = glm::mix(color, Vector3(over.r, over.g, over.b), over.a);
                    }
                    pixels.push_back(color);
                }
            }
        }
        return taken;
    };
    // The order matters: the first call fills the exact colours. Declarators of one declaration
    // are evaluated from left to right.
    const std::vector<Bitmap> inTurn = pictures(false), layered = pictures(true);
    for (size_t set = 0; set < shownSets.size(); ++set) {
        // The worst and the mean difference, in steps of eight-bit colour: each way rounds to those in its own places.
        const auto offBy = [&](const Bitmap& picture) {
            float worst = 0, total = 0;
            // Walks the exact colours in step with the loops, which must visit the same pixels in
            // the same order as those that stored them.
            const Vector3* expected = exact[set].data();
            for (int y = 0; y < picture.height; y += kEvery) {
                for (int x = 0; x < picture.width; x += kEvery) {
                    const Color a = picture.At(x, y);
                    const Vector3 off = glm::abs(Vector3(a.r, a.g, a.b) - *expected++) * 255.0f;
                    worst = std::max({worst, off.r, off.g, off.b});
                    total += std::max({off.r, off.g, off.b});
                }
            }
            // The mean is taken over each sample's worst channel. At 1280 by 720, every third
            // pixel makes 427 by 240, or 102480 samples.
            return std::pair{worst, total / float(exact[set].size())};
        };
        const auto [worstInTurn, meanInTurn] = offBy(inTurn[set]);
        const auto [worst, mean] = offBy(layered[set]);
        const std::string shown = fmt::format("{}", fmt::join(shownSets[set], ", "));
        EXPECT_LE(worst, 2.5f) << shown;
        // The mean catches a slight shift over the whole picture, which the limit on the worst
        // pixel would let through.
        EXPECT_LE(mean, meanInTurn + 0.02f) << shown;
    }
}

// The interface is laid out in the resolution, 1920 by 1080, but drawn onto a surface of 1280 by
// 720, so a clip has to be scaled by two thirds on its way to the surface.
TEST_F(UiRendererTest, ClipsFollowTheResolutionOntoALargerOrSmallerSurface) {
    Screen::Resize(1280, 720);
    Screen::SetResolution(1920, 1080);
    Show(R"({"name": "Mask", "UiRect": {"at": "TopLeft", "size": 300}, "ClipMask": {}, "children": [
              {"name": "Wide", "UiRect": {"size": 900}, "Image": {"color": "#FF0000"}}]})");
    const Bitmap picture = CaptureScreen();
    // The points below are in pixels of the surface and would mean nothing in a picture of another
    // size.
    ASSERT_EQ(picture.width, 1280);
    // 300 pixels of the resolution are 200 of the surface.
    EXPECT_NEAR(picture.At(190, 190).r, 1, 0.02f);
    // Wide is 900 units about the mask's centre and covers this point and the next, so the clip
    // alone keeps them black. A clip left unscaled would reach to 300 and let both turn red.
    EXPECT_NEAR(picture.At(210, 10).r, 0, 0.02f);
    EXPECT_NEAR(picture.At(10, 210).r, 0, 0.02f);
}

// A text that was laid out before the cache was wiped has to find its glyphs again by itself;
// nothing here touches it between the two pictures.
TEST_F(UiRendererTest, TextsSurviveTheWipingOfAFullGlyphPage) {
    Show(R"({"name": "Ground", "UiRect": {}, "Image": {"color": "#000000"}},
            {"name": "T", "UiRect": {}, "Text": {"text": "Nightfloor"}})");
    const Bitmap before = CaptureScreen();
    GlyphCache& glyphs = Engine::Get<GlyphCache>();
    const FontFace& face = Get<Text>("T").GetFont()->FaceFor("en");
    // Asks for one new glyph after another, so that none is answered from the cache, at a size
    // that fills the page quickly. The generation changes when the page is wiped, which ends the
    // loop.
    for (int glyph = 5000, generation = glyphs.Generation(); glyphs.Generation() == generation; ++glyph) {
        glyphs.Find(face, glyph, 500, 0);
    }

    EXPECT_TRUE(CaptureScreen().pixels == before.pixels);
    Get<Text>("T").SetText("");
    // Shows that the text was visible at all; otherwise the two equal pictures would prove
    // nothing.
    EXPECT_FALSE(CaptureScreen().pixels == before.pixels);
}

// Builds a window out of the theme's widgets with Latin, Chinese, Japanese and Korean texts,
// mainly for the two screenshots. The checks themselves are few: the main button's colour, and
// that the popup covers it.
TEST_F(UiRendererTest, TheThemeShowsEveryWidgetInFourScripts) {
    Screen::Resize(1280, 720);
    // The Chinese, Japanese and Korean paragraphs name their language because the first two share
    // characters that are drawn differently in each. The popup is part of the window from the
    // start but inactive.
    Show(R"({"name": "Window", "extends": "UI/Theme/Window", "with": {"text": "Night Ward  夜间病房"}, "overrides": {
      "Corner": {"children": [{"name": "Map", "extends": "UI/Theme/IconButton", "with": {"icon": "Icons:map", "size": 96}},
                              {"name": "Gear", "extends": "UI/Theme/IconButton", "with": {"icon": "Icons:settings", "size": 96}}]},
      "Content": {"children": [
        {"name": "Tabs", "UiRect": {"at": "LeftEdge", "size": 320}, "ToggleGroup": {}, "ColumnLayout": {}, "children": [
          {"name": "A", "extends": "UI/Theme/Tab", "with": {"text": "Records", "isOn": true}},
          {"name": "B", "extends": "UI/Theme/Tab", "with": {"text": "背包"}},
          {"name": "C", "extends": "UI/Theme/Tab", "with": {"text": "ショップ"}},
          {"name": "D", "extends": "UI/Theme/Tab", "with": {"text": "설정"}}]},
        {"name": "Stick", "extends": "UI/Theme/Joystick", "UiRect": {"size": 320}},
        {"name": "Notes", "extends": "UI/Theme/Panel", "UiRect": {"inset": [360, 0, 700, 0]}, "children": [
          {"name": "List", "extends": "UI/Theme/List", "with": {"spacing": 28}, "UiRect": {"inset": 36}, "overrides": {"Items": {"children": [
            {"name": "Head", "extends": "UI/Theme/Title", "with": {"text": "Patient 217", "align": "Left", "fontSize": 44}, "UiRect": {"fit": "Height"}},
            {"name": "En", "extends": "UI/Theme/Label", "UiRect": {"fit": "Height"}, "with": {"align": "Left",
             "text": "The lights on the third floor went out at midnight. <color=#E0392F>Do not open</color> the door at the end of the <link=a><u>east corridor</u></link>."}},
            {"name": "Zh", "extends": "UI/Theme/Label", "UiRect": {"fit": "Height"}, "Text": {"language": "zh"}, "with": {"align": "Left",
             "text": "三楼的灯在午夜熄灭了。<color=#E0392F>不要打开</color>东侧走廊尽头的那扇门，直到天亮。"}},
            {"name": "Ja", "extends": "UI/Theme/Label", "UiRect": {"fit": "Height"}, "Text": {"language": "ja"}, "with": {"align": "Left",
             "text": "真夜中に三階の明かりが消えた。東廊下の突き当たりの扉を<color=#E0392F>開けてはいけない</color>。"}},
            {"name": "Ko", "extends": "UI/Theme/Label", "UiRect": {"fit": "Height"}, "Text": {"language": "ko"}, "with": {"align": "Left",
             "text": "자정에 3층의 불이 꺼졌다. 동쪽 복도 끝에 있는 문을 <color=#E0392F>열지 마라</color>."}},
            {"name": "Fr", "extends": "UI/Theme/Label", "UiRect": {"fit": "Height"}, "with": {"align": "Left", "color": "#9A9488", "fontSize": 28,
             "text": "À minuit, l’étage s’est éteint… Größte Vorsicht! ¿Quién está ahí? Não há ninguém.<br>— Dr. H., “night shift”<br><br>Turn the page.<br>There is nothing on it."}}]}}}]},
        {"name": "Form", "UiRect": {"at": "RightEdge", "size": 640}, "ColumnLayout": {"spacing": 30, "stretch": true}, "children": [
          {"name": "Name", "extends": "UI/Theme/TextEntry", "with": {"text": "Your name"}},
          {"name": "Code", "extends": "UI/Theme/TextEntry", "with": {"text": "Gift code"}},
          {"name": "Aim", "extends": "UI/Theme/Toggle", "with": {"text": "Aim assist", "isOn": true}},
          {"name": "Gyro", "extends": "UI/Theme/Toggle", "with": {"text": "자이로스코프"}},
          {"name": "Volume", "extends": "UI/Theme/Slider", "with": {"value": 0.6}},
          {"name": "Progress", "extends": "UI/Theme/ProgressBar", "with": {"value": 0.35}}]},
        {"name": "Leave", "extends": "UI/Theme/Button", "with": {"text": "戻る", "size": [300, 96]}, "UiRect": {"at": "BottomRight", "pos": [-340, 0]}},
        {"name": "Go", "extends": "UI/Theme/PrimaryButton", "with": {"text": "Continue"}, "UiRect": {"at": "BottomRight"}}]}}},
      {"name": "Popup", "extends": "UI/Theme/Popup", "active": false, "with": {"text": "Leave the ward?", "closable": true}, "overrides": {
        "Content": {"children": [{"name": "Embers", "extends": "UI/Theme/Embers"},
          {"name": "Body", "extends": "UI/Theme/Label", "with": {"text": "Whatever you found since the last revive point will be lost."}}]},
        "Buttons": {"children": [{"name": "No", "extends": "UI/Theme/Button", "with": {"text": "Stay"}},
          {"name": "Yes", "extends": "UI/Theme/PrimaryButton", "with": {"text": "Krankenstation verlassen"}}]}}})");
    // The typed name mixes Chinese, Japanese and Korean characters in one line, so a single entry
    // needs glyphs for all three.
    touch.Type("Name", "林 ハル 하루");
    // The point lies on the Continue button, whose red has to be more than three times its green.
    // The same point is read again once the popup is open.
    const Color accent = Screenshot("theme-window").At(1040, 650);
    EXPECT_GT(accent.r, 3 * accent.g);

    canvas->Find("Popup")->SetActive(true);
    Advance(0.5f);
    // The popup has to darken what lies behind it to less than half, and below also keep touches
    // from reaching it.
    EXPECT_LT(Screenshot("theme-popup").At(1040, 650).r, accent.r / 2);
    EXPECT_FALSE(touch.CanReach("Go"));
}

}  // namespace
}  // namespace nf
