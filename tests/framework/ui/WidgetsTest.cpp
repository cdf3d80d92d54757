/*
 * Checks widgets and layout helpers by their results: mesh vertices, child counts, positions and
 * alpha. The fixture spawns a canvas with a CanvasFixTool for each test, and Show puts a widget
 * described in JSON under it and returns the wanted component. Changes of screen size and running
 * tweens are read after Step or Advance has let them take effect.
 */
#include "engine/host/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/ui/ImageWidgets.h"
#include "framework/ui/ScreenFit.h"
#include "framework/ui/TextWidgets.h"
#include "framework/ui/TweenSequence.h"
#include "support/EngineTest.h"

namespace nf {
namespace {

class WidgetsTest : public EngineTest {
protected:
    template <class T>
    Handle<T> Show(std::string_view json) {
        return Spawn(json, canvas)->GetComponent<T>();
    }

    Handle<SceneObject> canvas = Spawn(R"({"UiRect": {}, "Canvas": {}, "CanvasFixTool": {}})");
};

TEST_F(WidgetsTest, ASlicedFillIsCutOffWithOrWithoutAFarBorder) {
    const auto image =
        Show<ExtendImage>(R"({"UiRect": {"size": [200, 100], "pivot": 0}, "ExtendImage": {"type": "Filled"}})");
    struct Case {
        float farBorder, fill, right, rightU;
    };
    // The near border is 20 of the sprite's 100, so fill 0.05 ends at 10, halfway into it, at u
    // 0.1. Fill 0.5 ends at 100 with u 0.8, the far end of the middle part, which is squeezed
    // rather than cut. Fill 0.95 ends halfway into the far border, at u 0.9.
    for (const Case& c : {Case{20, 0.05f, 10, 0.1f}, {20, 0.5f, 100, 0.8f}, {20, 0.95f, 190, 0.9f}, {0, 1, 200, 1}}) {
        const auto sprite = std::make_shared<Sprite>();
        sprite->size = {100, 100};
        sprite->border = {20, 0, c.farBorder, 0};
        image->SetSprite(sprite);
        image->SetFillAmount(c.fill);

        const UiVertex last = std::ranges::max(image->GetMesh().vertices, {}, [](auto& v) { return v.position.x; });
        EXPECT_NEAR(last.position.x, c.right, 1e-3f) << c.fill;
        EXPECT_NEAR(last.uv.x, c.rightU, 1e-3f) << c.fill;
    }
}

TEST_F(WidgetsTest, ASpriteFontLeavesOutWhatItHasNoPictureFor) {
    const auto font = Spawn(R"({"UiRect": {}, "children": [
        {"name": "Digit", "active": false, "UiRect": {}, "Image": {}},
        {"name": "Font", "UiRect": {}, "SpriteFont": {"imgObj": "Digit", "datas": {"1": "Icons:star", "折": "Icons:coin"}}}]})",
                            canvas)
                          ->GetComponentInChildren<SpriteFont>();
    font->SetText("111");
    font->SetText("1 2折");

    // Three pictures before, two now: the blank and the 2 have no entry and leave no gap object
    // behind.
    EXPECT_EQ(font->GetObject().ChildCount(), 2);
}

TEST_F(WidgetsTest, SpacingGrowsAlongALineAndDownTheLines) {
    UiMesh mesh;
    // The four lie at y 0; the x falling back to 0 marks the second line.
    for (const float x : {0, 30, 60, 0}) mesh.AddQuad({{x, 0}, {x + 20, 20}}, {});
    Show<TextSpacing>(R"({"UiRect": {}, "TextSpacing": {"spacing": [5, 8]}})")->ModifyMesh(mesh);

    // The third on its line has two gaps before it: 60 + 2 * 5 = 70.
    EXPECT_EQ(mesh.vertices[8].position, Vector2(70, 0));
    EXPECT_EQ(mesh.vertices[12].position, Vector2(0, -8));
}

TEST_F(WidgetsTest, TheCanvasGrowsAndEdgesMakeWayForANotch) {
    const auto fit = canvas->GetComponent<CanvasFixTool>();
    Screen::Resize(2048, 1536);
    Step();
    // 4:3 like the screen: the width is 1920 and the height follows, 1920 * 3 / 4 = 1440.
    EXPECT_EQ(Vector2(fit->Width(), fit->Height()), Vector2(1920, 1440));

    Screen::Resize(2340, 1080, 120);
    Step();
    const auto left = Show<UIScreenFit>(R"({"UiRect": {"at": "Left", "pos": [10, 0], "size": 50}, "UIScreenFit": {}})");
    const auto right =
        Show<UIScreenFit>(R"({"UiRect": {"at": "Right", "size": 50}, "UIScreenFit": {"fitType": "Right"}})");
    Step();
    // Its own 10 plus the notch of 120; the right edge is left alone.
    EXPECT_EQ(left->GetRect().AnchoredPosition().x, 130);
    EXPECT_EQ(right->GetRect().AnchoredPosition().x, 0);
}

TEST_F(WidgetsTest, ASequencePlaysItsStepsInTurnAndRewindsThemInReverse) {
    const auto sequence = Show<TweenSequence>(R"({"UiRect": {"size": 10}, "Image": {},
        "TweenSequence": {"Ease": "Linear", "Sequence": [
          {"AnimationType": "AnchorPosY", "Target": ".", "FromValue": [10], "ToValue": [110], "SpeedBased": true, "DurationOrSpeed": 100},
          {"AnimationType": "Fade", "Target": ".", "FromValue": [1], "ToValue": [0], "DurationOrSpeed": 0.5}]}})");
    const auto state = [&] {
        return Vector2(UiRect::Of(*sequence).AnchoredPosition().y, sequence->GetComponent<Image>()->Alpha());
    };
    EXPECT_EQ(state(), Vector2(10, 1));

    sequence->Play();
    // 100 units at 100 a second take 1 s and the fade 0.5 s, so at 1.4 s the second step is still
    // running.
    Advance(1.4f);
    EXPECT_EQ(state().x, 110);
    EXPECT_TRUE(sequence->IsPlaying());
    Advance(0.2f);
    EXPECT_EQ(state(), Vector2(110, 0));

    sequence->Rewind();
    // Backwards the fade comes first: 0.5 s for it, then 0.1 s takes y from 110 to about 100.
    Advance(0.6f);
    EXPECT_EQ(state().y, 1);
    EXPECT_GT(state().x, 80);
    Advance(1);
    EXPECT_EQ(state(), Vector2(10, 1));
}

TEST_F(WidgetsTest, AStepWhoseTargetLacksThePropertyIsSkipped) {
    ExpectError("Tweener is null. Index:0, Animation Type:AnchorPos, Component Type:Transform");
    // The object has no UiRect, so AnchorPos has nothing to move; ScaleZ still plays. The error is
    // announced before spawning, as PlayOnCreate starts the sequence there.
    const Handle<SceneObject> object = Spawn(R"({"TweenSequence": {"PlayOnCreate": true, "Sequence": [
        {"AnimationType": "AnchorPos", "Target": "."}, {"AnimationType": "ScaleZ", "Target": ".", "ToValue": [2]}]}})");
    Advance(1.1f);

    EXPECT_EQ(object->GetTransform().LocalScale(), Vector3(1, 1, 2));
}

}  // namespace
}  // namespace nf
