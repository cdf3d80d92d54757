// The item tip: a bubble above a tapped control, which the next touch dismisses without taking it.
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UITools.h"
#include "screens/character/ItemTipUI.h"
#include "support/GameTest.h"

namespace nf {
namespace {

class ItemTipTest : public GameTest {
protected:
    ItemTipTest() { Boot(); }
};

// The tip is shown directly through UITools, so a plain spawned button is enough and no window has
// to be open.
TEST_F(ItemTipTest, ATipStandsAboveItsControlAndTheTouchThatEndsItPressesWhatLiesBelow) {
    const Handle<SceneObject> button = Spawn(
        R"({"name": "Target", "extends": "UI/Theme/Button", "with": {"text": "Go"}, "UiRect": {"at": "Center", "size": [300, 100]}})",
        UITools::WinParent());
    int presses = 0;
    button->GetComponent<UIBtnBase>()->AddListener({button, [&] { ++presses; }});
    Step();

    // Only after the following step is the bubble looked up and measured, since its place depends
    // on the control's rectangle.
    UITools::ItemTip()->Show("A tip", *button);
    Step();
    ASSERT_TRUE(IsShown("ItemTip/Bubble"));
    EXPECT_EQ(TextOf("ItemTip/Bubble"), "A tip");
    const Rect control = UiRect::Of(*button).ScreenRect();
    const Rect bubble = UiRect::Of(*TouchTarget("ItemTip/Bubble").Find()).ScreenRect();
    EXPECT_NEAR(bubble.Center().x, control.Center().x, 1);
    // Screen y grows upwards, so the bubble's lower edge is compared with the control's upper one.
    // The gap is 20 canvas units, turned into screen units by the scale: at a scale of 0.5 it
    // would be 10.
    EXPECT_NEAR(bubble.min.y, control.max.y + 20 * UITools::UICanvas()->Scale(), 1);
    Screenshot("item-tip");

    // One tap has to do both things. If the tip kept the touch for itself, presses would stay at
    // 0.
    touch.Tap("Target");
    Step();
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(IsShown("ItemTip/Bubble"));
}

}  // namespace
}  // namespace nf
