/*
 * Drives the crafting screen through simulated taps against a test server and compares what it
 * shows with what the bag holds. The fixture puts items and two unlocked formulas on the account,
 * logs in and opens the screen, so a test starts with the first formula selected. From there the
 * tests follow one craft, a two-material formula, a product already at its limit, and a notice
 * floating while the screen opens. Requests are answered asynchronously, so each tap that sends
 * one is followed by Settle before anything is read.
 */
#include "screens/workshop/SynthesisUI.h"

#include "config/ItemRecords.h"
#include "engine/host/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiRect.h"
#include "framework/CfgCore.h"
#include "framework/Lang.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UITools.h"
#include "protocol/Cmd.h"
#include "screens/character/PlayerUIToggle.h"
#include "server/rules/Account.h"
#include "services/BagCore.h"
#include "services/SynthesisCore.h"
#include "support/GameTest.h"

namespace nf {
namespace {

constexpr int kPill = 50201, kPistolRounds = 50501;
constexpr int kPowder = 50301, kHerb = 50303;
constexpr int kCraft = 113004, kAtLimit = 113006, kShort = 113007;

class SynthesisUITest : public GameTest {
protected:
    // The account is arranged before LogIn because the client learns its bag and formulas from the
    // login. Both formulas are unlocked for each caller, so the list has at least two rows
    // whatever items are passed.
    void Stock(std::initializer_list<std::pair<int, int>> items) {
        server.Arrange(kAccount, [=](server::Account& account) {
            account.UnlockFormulaFor(kPill);
            account.UnlockFormulaFor(kPistolRounds);
            for (const auto& [id, count] : items) account.GiveItem(id, count);
        });
        LogIn();
        SynthesisCore::Ins().OpenSynthesisUI();
        Settle();
        Advance(0.5f);
    }
    static Handle<SynthesisUI> View() { return UICore::Ins().GetView<SynthesisUI>("SynthesisUI"); }
    static Handle<PlayerUIToggle> Tab(int index) { return View()->Tabs().at(index); }
    static bool CanMake() { return TouchTarget("SynthesisUI/Make").Get().GetComponent<Button>()->IsInteractable(); }
};

TEST_F(SynthesisUITest, MakesTheChosenFormulaAndStaysOnIt) {
    Stock({{kHerb, 3}});
    Screenshot("workshop-crafting");
    EXPECT_EQ(View()->CurSelectIdx(), 0);
    EXPECT_EQ(TextOf("SynthesisUI/ProductName"), Lang::Get(CfgCore::Configs().TbItemConfig.Get(kPill).Name));
    // The first number is what the bag holds and the second what one craft takes: 3 herbs against
    // 2, coloured green because there are enough.
    EXPECT_EQ(TextOf("SynthesisUI/FirstCost/Count"), "<color=#4DC57A>3</color>/2");
    EXPECT_FALSE(IsShown("SynthesisUI/SecondCost")) << "the pill takes one material";
    EXPECT_FALSE(IsShown("SynthesisUI/Plus"));
    EXPECT_EQ(TextOf("SynthesisUI/Make/Label"), Lang::Get(kCraft));
    EXPECT_TRUE(CanMake());

    // A refusal grants and takes nothing.
    server.RefuseNext(Cmd::MakeProp, ErrCode::PropNotEnough);
    // RefuseNext covers a single request, so this tap is turned down and the identical tap further
    // down goes through.
    touch.Tap("SynthesisUI/Make");
    Settle();
    EXPECT_EQ(BagCore::Ins().GetItemNum(kPill), 0);
    EXPECT_EQ(BagCore::Ins().GetItemNum(kHerb), 3);
    EXPECT_EQ(TextOf("SynthesisUI/FirstCost/Count"), "<color=#4DC57A>3</color>/2");

    touch.Tap("SynthesisUI/Make");
    Settle();
    touch.Tap("CommonRewardPopup/Confirm");
    Settle();
    EXPECT_EQ(BagCore::Ins().GetItemNum(kPill), 1);
    EXPECT_EQ(View()->CurSelectIdx(), 0);
    // One craft takes 2 of the 3 herbs. The 1 left is less than 2, so the count turns red and the
    // button is disabled.
    EXPECT_EQ(TextOf("SynthesisUI/FirstCost/Count"), "<color=#FF0000>1</color>/2");
    EXPECT_EQ(TextOf("SynthesisUI/Make/Label"), Lang::Get(kShort));
    EXPECT_FALSE(CanMake());
}

TEST_F(SynthesisUITest, TwoMaterialsShowTwoRowsAndAShortageDisablesTheButton) {
    Stock({{kPowder, 1}});
    const auto formulas = SynthesisCore::Ins().SynthesisData();
    // Finds the formula by its product, since its place in the list depends on the data. The same
    // index then picks the tab, which relies on tabs and formulas being in the same order.
    const auto rounds =
        std::ranges::find(formulas, kPistolRounds, [](auto* f) { return f->MakeReward.at(0).RewardID; });
    touch.Tap(Tab(static_cast<int>(rounds - formulas.begin())));
    Advance(0.2f);  // The icons arrive a frame later.
    Screenshot("workshop-crafting-two");
    EXPECT_TRUE(IsShown("SynthesisUI/SecondCost"));
    EXPECT_TRUE(IsShown("SynthesisUI/Plus"));
    EXPECT_EQ(TextOf("SynthesisUI/SecondCost/Count"), "<color=#FF0000>0</color>/1");
    EXPECT_EQ(TextOf("SynthesisUI/Make/Label"), Lang::Get(kShort));
    EXPECT_FALSE(CanMake());
}

TEST_F(SynthesisUITest, AProductHeldAtItsLimitCannotBeMade) {
    Boot();
    // The limit comes from the tables, so Boot has to run before Stock, which needs the number.
    const int limit = CfgCore::Configs().TbItemConfig.Get(kPill).Limit.at(0);
    Stock({{kHerb, 4}, {kPill, limit}});
    EXPECT_EQ(TextOf("SynthesisUI/Make/Label"), Lang::Get(kAtLimit));
    EXPECT_FALSE(CanMake());
    // Calls the handler directly, because a tap on the disabled button would not show that the
    // handler itself refuses.
    View()->OnClickSynthesisBtn();
    Settle();
    EXPECT_EQ(BagCore::Ins().GetItemNum(kHerb), 4) << "nothing was asked of the server";
}

// A find's notice that floats as the window opens (a find opens it, for the crafting lesson) is not drawn over the
// formulas' rows, and goes back to its own place once the window has closed.
TEST_F(SynthesisUITest, ANoticeOfAFindFloatsClearOfTheFormulas) {
    server.Arrange(kAccount, [](server::Account& account) {
        account.UnlockFormulaFor(kPill);
        account.UnlockFormulaFor(kPistolRounds);
    });
    LogIn();
    // The notice is raised before the screen opens, so that it is still floating when the formulas
    // appear.
    UICore::Ins().FlyFontItem(kPowder, 2);
    UiRect& notices = UiRect::Of(*UITools::FlyItemRoot());
    // Rectangles are measured after a forced layout pass; otherwise they could still hold the
    // positions from before the change.
    Layout::RebuildNow();
    const Rect home = notices.ScreenRect();

    SynthesisCore::Ins().OpenSynthesisUI();
    Settle();
    Layout::RebuildNow();
    ASSERT_EQ(notices.GetObject().ChildCount(), 1);
    const Rect notice = UiRect::Of(*notices.GetObject().ChildAt(0)).ScreenRect();
    const Rect rows = UiRect::Of(TouchTarget("SynthesisUI/Formulas").Get()).ScreenRect();
    // Two rectangles are clear of each other when one ends before the other begins on either axis.
    // Touching edges count as clear.
    EXPECT_TRUE(notice.max.x <= rows.min.x || notice.min.x >= rows.max.x || notice.max.y <= rows.min.y ||
                notice.min.y >= rows.max.y)
        << "the notice lies over the formulas";
    // Without this check a notice pushed off the screen would also pass as clear of the rows.
    EXPECT_TRUE((Rect{{}, Screen::Size()}.Contains(notice.Center())));
    Screenshot("workshop-crafting-notice");

    UICore::Ins().Back();
    Layout::RebuildNow();
    EXPECT_EQ(notices.ScreenRect().min, home.min);
    EXPECT_EQ(notices.ScreenRect().max, home.max);
}

}  // namespace
}  // namespace nf
