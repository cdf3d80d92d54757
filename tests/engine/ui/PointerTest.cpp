/*
 * Plays fingers, mouse and typed text into the interface and checks what the controls report.
 * Input is fed in first and handled when a frame is stepped; the touch helper does this for
 * presses, moves and releases. Listeners or a recording component gather the events, which are
 * compared as a whole, so an extra or a missing event fails a test as much as a wrong one. Several
 * tests stop game time, since controls have to work while the game is paused.
 */
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextEntry.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTest.h"

namespace nf {
namespace {

using testing::ElementsAre;

struct Recorder : Component, PressHandler, ClickHandler, DragHandler, HoverHandler {
    // Adds the pointer's number to each event, so a finger that reaches the wrong control shows up
    // in the text.
    void Note(const char* what, const PointerEvent& event) { heard += fmt::format("{}{} ", what, event.pointerId); }
    void OnPointerDown(const PointerEvent& event) override { Note("down", event); }
    void OnPointerUp(const PointerEvent& event) override { Note("up", event); }
    void OnPointerClick(const PointerEvent& event) override { Note("click", event); }
    void OnBeginDrag(const PointerEvent& event) override { Note("begin", event); }
    void OnDrag(const PointerEvent& event) override { Note("drag", event); }
    void OnEndDrag(const PointerEvent& event) override { Note("end", event); }
    void OnPointerEnter(const PointerEvent& event) override { Note("enter", event); }
    void OnPointerExit(const PointerEvent& event) override { Note("exit", event); }

    std::string heard;
};

class PointerTest : public UiTest {
protected:
    // The mask covers the whole canvas and comes last, so it lies on top once it is active. It is
    // fully transparent but touchable, and still takes touches.
    void ShowTwoPadsAndAHiddenMask() {
        Show(R"({"name": "Left", "UiRect": {"at": "Left", "size": 400}, "Image": {"touchable": true}},
                {"name": "Right", "UiRect": {"at": "Right", "size": 400}, "Image": {"touchable": true}},
                {"name": "Mask", "active": false, "UiRect": {}, "Image": {"touchable": true, "color": "#00000000"}})");
        left = Get("Left").GetObject().AddComponent<Recorder>();
        right = Get("Right").GetObject().AddComponent<Recorder>();
    }

    void CountClicks(std::string_view name) {
        Get<Button>(name).onClick.Add({canvas, [this] { ++clicks; }});
    }

    Handle<Recorder> left, right;
    int clicks = 0;
};

TEST_F(PointerTest, TwoHeldFingersKeepTheirControlsWhenOneIsReparentedAndTheOtherCovered) {
    ShowTwoPadsAndAHiddenMask();
    const int first = touch.Press("Left"), second = touch.Press("Right");

    // Activated after both presses: from here on new touches would land on the mask, while the two
    // held fingers must stay with the controls they went down on.
    Get("Mask").GetObject().SetActive(true);
    left->GetObject().SetParent(Get("Mask").GetObject());
    touch.MoveBy(second, {-50, 0});
    touch.MoveBy(first, {50, 0});
    touch.Release(first);
    touch.MoveBy(second, {-50, 0});
    touch.Release(second);

    // Moved under the mask, Left lies above it and its finger never leaves it, so it is still
    // clicked despite the drag.
    EXPECT_EQ(left->heard, "enter0 down0 begin0 drag0 end0 up0 click0 exit0 ");
    // Right is now covered. Its finger leaves it at the next move and the drag goes on, but the
    // release happens over the mask and makes no click.
    EXPECT_EQ(right->heard, "enter1 down1 exit1 begin1 drag1 drag1 end1 up1 ");
}

TEST_F(PointerTest, WithoutMultiTouchASecondFingerIsIgnoredAndALostFocusClicksNothing) {
    ShowTwoPadsAndAHiddenMask();
    Input::SetMultiTouch(false);
    touch.Press("Left");
    touch.Tap("Right");
    // Ends all touches as a lost focus does: the control hears up and exit, but no click.
    InputFeed::ReleaseAll();
    Step();

    EXPECT_EQ(left->heard, "enter0 down0 up0 exit0 ");
    EXPECT_EQ(right->heard, "");
    EXPECT_EQ(Input::FingerCount(), 0);
}

TEST_F(PointerTest, MouseIsAFingerUntilItIsCaptured) {
    ShowTwoPadsAndAHiddenMask();
    const auto clickWithinOneFrame = [&] {
        // Down and up arrive before the same step. Neither may be lost, so a click shorter than a
        // frame still counts.
        for (const bool down : {true, false}) InputFeed::SetMouseButton(Key::MouseLeft, down, {100, 540});
        InputFeed::MoveMouse({100, 540}, {3, 4});
        Step();
    };
    clickWithinOneFrame();
    // A free mouse acts as finger 0 and its button is not reported as a key. Once captured it is
    // the reverse: the key goes down and Left hears nothing more.
    EXPECT_FALSE(Input::WentDown(Key::MouseLeft));
    Input::SetMouseCaptured(true);
    clickWithinOneFrame();

    EXPECT_EQ(left->heard, "enter0 down0 up0 click0 exit0 ");
    EXPECT_TRUE(Input::WentDown(Key::MouseLeft));
    EXPECT_THAT(Input::MouseMotion(), IsNear({3, 4}));
}

TEST_F(PointerTest, AClickMayDestroyItsOwnCanvas) {
    Show(R"({"name": "Quit", "UiRect": {}, "Button": {}, "Image": {}})");
    Get<Button>("Quit").onClick.Add({canvas, [this] { canvas->DestroyNow(); }});
    // Runs after the listener that destroyed the canvas and the button with it, so the list of
    // listeners has to outlast its button while it is being called.
    Get<Button>("Quit").onClick.Add(Action<>::Unowned([this] { ++clicks; }));

    touch.Tap("Quit");
    // Nothing is left at this point to take the touch, so the count stays at 1.
    touch.TapAt({960, 540});

    EXPECT_FALSE(canvas);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, AFailingClickIsNamedAndTheNextClickStillComes) {
    ExpectError("Broken (Button) touch: the lift is out of order");
    Show(R"({"name": "Broken", "UiRect": {"at": "Left", "size": 200}, "Button": {}, "Image": {}},
            {"name": "Sound", "UiRect": {"at": "Right", "size": 200}, "Button": {}, "Image": {}})");
    Get<Button>("Broken").onClick.Add({canvas, [] { Fail("the lift is out of order"); }});
    CountClicks("Sound");

    touch.Tap("Broken");
    touch.Tap("Sound");

    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, ACoveredButtonIsOutOfReachUntilItIsSortedAbove) {
    Show(R"({"name": "Group", "UiRect": {}, "CanvasGroup": {}, "children": [
              {"name": "Ok", "UiRect": {"size": 100}, "Button": {}}]},
            {"name": "Mask", "UiRect": {}, "Image": {"touchable": true}})");
    CountClicks("Ok");
    // Mask comes after Group and therefore lies above it. The helper refuses to tap what a finger
    // could not reach, and names what is in the way.
    EXPECT_THAT([&] { touch.Tap("Ok"); }, FailsWith("is covered by Object/Mask"));

    const auto lift = Get("Ok").GetObject().AddComponent<SortOverride>();
    lift->order = 9999;
    // The topmost object comes first in the result.
    EXPECT_THAT(Pointers::HitTest({960, 540}), ElementsAre(&Get("Ok").GetObject(), &Get("Mask").GetObject()));
    touch.Tap("Ok");
    Get<CanvasGroup>("Group").SetInteractable(false);
    // The tap still reaches the button, but a group that is not interactable keeps it from
    // clicking.
    touch.Tap("Ok");
    EXPECT_EQ(clicks, 1);

    lift->DestroyComponent();
    EXPECT_FALSE(touch.CanReach("Ok"));
}

TEST_F(PointerTest, DraggingAListScrollsItWhilePausedAndClicksNoRow) {
    Show(R"({"name": "List", "extends": "UI/Theme/List", "UiRect": {"size": 300}, "overrides": {"Items": {"children": [
              {"name": "First", "UiRect": {"size": 400}, "Button": {}},
              {"name": "Last", "UiRect": {"size": 100}, "Button": {}}]}}})");
    CountClicks("First");
    CountClicks("Last");
    const ScrollView& list = Get<ScrollView>("List");
    Time::SetScale(0);
    // Last lies below the visible part of the list.
    EXPECT_FALSE(touch.CanReach("Last"));

    touch.Drag("First", {0, 60});
    Advance(2);
    EXPECT_EQ(clicks, 0);
    // The position runs from 1 at the top to 0 at the bottom. Rows of 400 and 100 in a list of 300
    // hide at least 200, so the drag of 60 alone gets no lower than 0.7. The rest has to come from
    // gliding.
    EXPECT_LT(list.NormalizedPosition().y, 0.5f) << "it glides on";

    touch.Drag("List", {0, -500});
    Advance(2);
    // The drag pulled the content far past its start, and afterwards the first row's top edge is
    // level with the list's again.
    EXPECT_EQ(Box("First")[3], Box("List")[3]) << "it springs back";

    // The list is at its top again, where Last is out of reach, so the helper has to scroll it
    // into view. The position of 0 below confirms it.
    touch.Tap("List/Last");
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(list.NormalizedPosition().y, 0, 1e-3);
}

TEST_F(PointerTest, TabsAndSlidersNotifyOnlyOfChanges) {
    Show(R"({"name": "Tabs", "UiRect": {}, "ToggleGroup": {}, "RowLayout": {}, "children": [
              {"name": "A", "extends": "UI/Theme/Tab", "with": {"isOn": true}}, {"name": "B", "extends": "UI/Theme/Tab"},
              {"name": "Volume", "extends": "UI/Theme/Slider"}]})");
    std::string heard;
    for (const char* name : {"A", "B"}) {
        Get<Toggle>(name).onChanged.Add(
            {canvas, [&heard, name](bool on) { heard += fmt::format("{}={} ", name, on); }});
    }
    Slider& slider = Get<Slider>("Volume");
    slider.onChanged.Add({canvas, [&](float value) { heard += fmt::format("{:.1f} ", value); }});

    // The first tap turns A off before B goes on. The second finds B on already and changes
    // nothing.
    touch.Tap("B");
    touch.Tap("B");
    slider.SetValueWithoutNotify(0.2f);
    const int finger = touch.Press("Volume");
    touch.MoveBy(finger, {400, 0});
    // The slider reached its end with the move before, so going further reports nothing. The
    // silent change to 0.2 is missing from the text as well.
    touch.MoveBy(finger, {50, 0});

    EXPECT_EQ(heard, "A=false B=true 0.5 1.0 ");
    EXPECT_FALSE(canvas->Find("Tabs/A/On")->IsActiveSelf());
}

TEST_F(PointerTest, JoystickReportsEveryHeldFrameAndLetsGoWhenHidden) {
    Show(R"({"name": "Stick", "extends": "UI/Theme/Joystick"})");
    Joystick& stick = Get<Joystick>("Stick");
    std::vector<Vector2> values;
    stick.onValue.Add({canvas, [&](Vector2 value) { values.push_back(value); }});
    stick.onPointerUp.Add({canvas, [&] { ++clicks; }});
    const auto rest = Box("Base");
    Time::SetScale(0);

    const int finger = touch.PressAt({100, 100});
    // The offset (300, 400) is 500 long and far beyond the stick's reach, so it is cut to length
    // 1: (0.6, 0.8).
    touch.MoveBy(finger, {300, 400});
    // Another finger's tap takes two frames, in which the held stick reports its value twice more
    // without following that finger.
    touch.TapAt({500, 100});
    // Hiding the stick lets go of it at once, and the later release must not raise a second up
    // event.
    stick.GetObject().SetActive(false);
    touch.Release(finger);

    EXPECT_THAT(values, ElementsAre(Vector2(), IsNear({0.6f, 0.8f}), IsNear({0.6f, 0.8f}), IsNear({0.6f, 0.8f})));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Box("Base"), rest);
}

TEST_F(PointerTest, TextEntryEditsByCharacterAndShowsNoMarkup) {
    Show(R"({"name": "Name", "extends": "UI/Theme/TextEntry", "with": {"limit": 6}})");
    const TextEntry& entry = Get<TextEntry>("Name");
    touch.Tap("Name");
    // The line break is dropped and the limit of 6 cuts off the last character, leaving <u> and
    // three characters. The caret then steps left over one of them, and backspace deletes the one
    // before it.
    InputFeed::Edit({.text = "<u>\n夜の病院"});
    InputFeed::Edit({TextEdit::Kind::Left});
    InputFeed::Edit({TextEdit::Kind::Backspace});
    InputFeed::Compose("ka");
    InputFeed::SetKey(Key::K, true);
    Step();

    EXPECT_EQ(entry.GetText(), "<u>夜病");
    // Text still being composed shows at the caret but is not part of the value. All three
    // characters of <u> are counted, which makes 7 and shows that the tag was not taken as markup.
    EXPECT_EQ(Get<Text>("Typed").GetText(), "<u>夜ka病");
    EXPECT_EQ(Get<Text>("Typed").CharacterCount(), 7);
    // Keys pressed while typing belong to the entry, so the game does not see them.
    EXPECT_FALSE(Input::IsHeld(Key::K));

    touch.TapAt({5, 5});
    EXPECT_FALSE(Input::TextArea());
    // Leaving the entry discards the unfinished composition.
    EXPECT_EQ(Get<Text>("Typed").GetText(), "<u>夜病");
}

}  // namespace
}  // namespace nf
