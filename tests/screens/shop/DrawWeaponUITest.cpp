/*
 * Plays weapon draws through the draw window and follows each one from the price labels and
 * payment questions to the crate, the prize popups and the list of results. OpenDraw sets the
 * balance, logs in and stacks the draw window on the shop; the tests then tap by path and move the
 * clock by hand, because the crate and popups take time. The quality sent with the draw event is
 * kept in the fixture, so a test can tell whether a draw was announced at all. Some tests let the
 * server pick the prizes, others script or refuse its next reply.
 */
#include "screens/shop/DrawWeaponUI.h"

#include "engine/ui/Text.h"
#include "framework/EventTool.h"
#include "framework/Lang.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "protocol/Cmd.h"
#include "screens/shop/DrawAni.h"
#include "screens/shop/MallBase.h"
#include "server/rules/Account.h"
#include "services/BagCore.h"
#include "services/Ids.h"
#include "services/RedPointCore.h"
#include "services/WeaponCore.h"
#include "support/GameTest.h"

namespace nf {
namespace {

class DrawWeaponUITest : public GameTest {
protected:
    // The balance has to be on the account before LogIn for the client to start with it. An amount
    // of zero gives no item at all. The shop is opened first, so the draw window has a window
    // beneath it.
    void OpenDraw(int tickets, int coins) {
        server.Arrange(kAccount, [=](server::Account& account) {
            if (tickets > 0) account.GiveItem(ItemId::DrawTicket, tickets);
            if (coins > 0) account.GiveItem(ItemId::Gold, coins);
        });
        LogIn();
        // Registered before the draw window opens, so the first draw of a test is already heard.
        EventTool::Reg(EventKey::OnDrawWeapon, Action<int>::Unowned([this](int quality) { drawnQuality = quality; }));
        UICore::Ins().Open("MallUI");
        Settle();
        UICore::Ins().Open(DrawWeaponUI::kName);
        Settle();
        Advance(0.3f);
    }

    static int Tickets() { return BagCore::Ins().GetItemNum(ItemId::DrawTicket); }
    static int Coins() { return BagCore::Ins().GetItemNum(ItemId::Gold); }
    static Color ColourOf(const char* path) { return TouchTarget(path).Get().GetComponent<Text>()->GetColor(); }
    // Gives an empty string when no popup is up, which lets tests compare against "" to show that
    // the queue of popups has ended.
    static std::string Popup() {
        const auto popup = UICore::Ins().CurrentPopup();
        return popup ? popup->GetObject().Name() : "";
    }
    void NextPopup() {
        Settle();
        Advance(0.4f);
    }

    // With convertedInto left at 0 the prize carries no prop and stands for the weapon itself.
    // Otherwise it carries 40 of that item in place of the weapon.
    static protos::WeaponIdPropItem Prize(int weapon, int convertedInto = 0) {
        protos::WeaponIdPropItem prize;
        prize.set_weaponid(weapon);
        if (convertedInto != 0) {
            protos::PropItem& item = *prize.add_prop();
            item.set_id(convertedInto);
            item.set_count(40);
        }
        return prize;
    }

    // Stays 0 until a draw event arrives; the test of a refused draw relies on that.
    int drawnQuality = 0;
};

TEST_F(DrawWeaponUITest, MissingTicketsArePaidInCoinsAndTooFewCoinsLeadToTheShop) {
    // Ten draws cost 9 tickets. With 3 in hand 6 are missing, at 100 coins each that is 600, and
    // 550 coins fall 50 short.
    OpenDraw(3, 550);
    Screenshot("draw-window");
    EXPECT_EQ(TextOf("DrawWeaponUI/Tickets/Count"), "3");
    EXPECT_EQ(TextOf("DrawWeaponUI/Ten/Price/Amount"), "9");
    EXPECT_EQ(ColourOf("DrawWeaponUI/Ten/Price/Amount"), DrawWeaponUI::colorRed);
    // A single draw is covered by the tickets in hand, so its price is not red.
    EXPECT_EQ(ColourOf("DrawWeaponUI/One/Price/Amount"), DrawWeaponUI::colorWhite);

    touch.Tap("DrawWeaponUI/Ten");
    NextPopup();
    EXPECT_EQ(TextOf("CommonTextPopup/Message"), Lang::Get(112003, 6, 600));
    touch.Tap("CommonTextPopup/Confirm");
    NextPopup();
    EXPECT_EQ(TextOf("CommonTextPopup/Message"), Lang::Get(112004));
    touch.Tap("CommonTextPopup/Confirm");
    NextPopup();
    ASSERT_TRUE(IsShown("MallUI"));
    EXPECT_EQ(UICore::Ins().GetView<MallUI>(MallUI::kName)->CurShowIdx(), MallTab::Coins);
    // The shortage is found in the client, so no draw request has gone out by the time the shop
    // appears.
    EXPECT_EQ(server.Count(Cmd::WeaponLottery.id), 0);
}

TEST_F(DrawWeaponUITest, ATenDrawTakesEveryTicketAndTheRestInCoinsThenPresentsThePrizes) {
    OpenDraw(3, 800);
    // Both dots are opened by hand, because the checks after the draw would pass without proof if
    // they had been closed from the start.
    RedPointCore::Ins().OpenRedPoint(E_RedPoint::WeaponOne);
    RedPointCore::Ins().OpenRedPoint(E_RedPoint::WeaponTen);
    touch.Tap("DrawWeaponUI/Ten");
    NextPopup();
    touch.Tap("CommonTextPopup/Confirm");
    Settle();
    EXPECT_EQ(Tickets(), 0);
    // The 3 tickets go first and the 6 missing ones cost 600 of the 800 coins, which leaves 200.
    EXPECT_EQ(Coins(), 800 - 600);
    EXPECT_FALSE(RedPointCore::Ins().CheckIsOpen(E_RedPoint::WeaponOne));
    EXPECT_FALSE(RedPointCore::Ins().CheckIsOpen(E_RedPoint::WeaponTen));
    // Type 2 in the request marks the draw of ten.
    ASSERT_EQ(server.Requests(Cmd::WeaponLottery).at(0).type(), 2);
    // The prizes are not scripted here, so just a lower bound can be expected of the quality.
    EXPECT_GE(drawnQuality, 2);

    // The crate opens on its own; the main panel and the way out wait for it.
    EXPECT_FALSE(IsShown("DrawWeaponUI/Main"));
    EXPECT_FALSE(IsShown("DrawWeaponUI/Header/Back"));
    Advance(1.2f);
    EXPECT_TRUE(IsShown("DrawWeaponUI/Stage/Skip"));
    Screenshot("draw-opening");
    // With the 1.2 seconds before, 3.2 seconds have passed, enough for the crate to finish without
    // a tap on Skip.
    Advance(2);
    EXPECT_TRUE(IsShown("DrawWeaponUI/Main"));
    EXPECT_FALSE(IsShown("DrawWeaponUI/Stage/Skip"));
    EXPECT_EQ(TextOf("DrawWeaponUI/Tickets/Count"), "0");

    NextPopup();
    ASSERT_EQ(Popup(), "DrawAniPopUp");
    Screenshot("draw-prize");
    touch.Tap("DrawAniPopUp/Continue");
    // Continue moves on to the next prize, which uses the same popup; Skip then jumps over the
    // remaining ones to the results.
    NextPopup();
    EXPECT_EQ(Popup(), "DrawAniPopUp");
    touch.Tap("DrawAniPopUp/Skip");
    NextPopup();
    ASSERT_EQ(Popup(), "DrawResultPopUp");
    Screenshot("draw-results");
    const auto& prizes = UICore::Ins().GetView<DrawWeaponUI>(DrawWeaponUI::kName)->ResultList();
    ASSERT_EQ(prizes.size(), 10u);  // ten prizes for the price of nine
    for (const auto& prize : prizes) {
        // A prize without props is a weapon the player must now own, so its level is above 0.
        // Converted prizes are passed over, since they pay out items.
        if (prize.prop_size() == 0) EXPECT_GT(WeaponCore::Ins().GetWeaponData(prize.weaponid())->Level(), 0);
    }
    touch.Tap("DrawResultPopUp/Confirm");
    NextPopup();
    EXPECT_EQ(Popup(), "");
}

TEST_F(DrawWeaponUITest, TheBestQualityStartsTheCrateAndSkippingShowsEveryPrize) {
    OpenDraw(9, 0);
    // A scripted reply fixes the prizes and the pity counters, which makes the quality, the texts
    // and the number of popups exact. It holds four prizes although ten were asked for, so the
    // views must follow the reply and not the button.
    protos::WeaponLotteryResp reply;
    reply.set_errcode(ErrCode::Success);
    reply.set_type(2);
    for (const auto& prize : {Prize(1010201), Prize(1020401), Prize(1010301), Prize(1010202, 50101)}) {
        *reply.add_weapon() = prize;
    }
    reply.set_guarantee4times(40);
    reply.set_guarantee3times(10);
    server.ReplyNext(Cmd::WeaponLottery, reply);
    const int silver = BagCore::Ins().GetItemNum(ItemId::Silver);
    touch.Tap("DrawWeaponUI/Ten");
    Settle();
    EXPECT_EQ(drawnQuality, 4);
    EXPECT_EQ(Tickets(), 0);
    // Time must pass before the tap, because Skip belongs to the opening crate.
    Advance(1.1f);
    touch.Tap("DrawWeaponUI/Stage/Skip");
    EXPECT_TRUE(IsShown("DrawWeaponUI/Main"));
    EXPECT_EQ(TextOf("DrawWeaponUI/Pity/Legendary"), Lang::Get(112002, 40, Lang::Get(104027)));
    // The fourth prize was converted into 40 of item 50101, and that amount arrives as silver.
    EXPECT_EQ(BagCore::Ins().GetItemNum(ItemId::Silver), silver + 40);

    NextPopup();
    ASSERT_EQ(Popup(), "DrawAniPopUp");
    // The first prize is already on screen, so three taps on Continue lead to the fourth and last.
    for (int shown = 1; shown < 4; ++shown) {
        touch.Tap("DrawAniPopUp/Continue");
        NextPopup();
    }
    // The last prize was owned already and came as silver.
    EXPECT_TRUE(IsShown("DrawAniPopUp/Stage/Change"));
    EXPECT_FALSE(IsShown("DrawAniPopUp/Stage/New"));
    EXPECT_EQ(TouchTarget("DrawAniPopUp/Stage/Change/Items").Get().Children().size(), 2u);
    Screenshot("draw-prize-converted");
    touch.Tap("DrawAniPopUp/Continue");
    NextPopup();
    ASSERT_EQ(Popup(), "DrawResultPopUp");
    EXPECT_EQ(TouchTarget("DrawResultPopUp/Cells").Get().Children().size(), 4u);
}

TEST_F(DrawWeaponUITest, ExactlyOneDrawOfCoinsPresentsASinglePrizeAndNoOverview) {
    // One draw without tickets costs exactly 100 coins, which tests the boundary: the full balance
    // is enough and ends at 0. Ten draws would need 900.
    OpenDraw(0, 100);
    // With no ticket in hand the price is written in coins, not in tickets.
    EXPECT_EQ(TextOf("DrawWeaponUI/One/Price/Amount"), "100");
    EXPECT_EQ(ColourOf("DrawWeaponUI/One/Price/Amount"), DrawWeaponUI::colorWhite);
    EXPECT_EQ(ColourOf("DrawWeaponUI/Ten/Price/Amount"), DrawWeaponUI::colorRed);
    touch.Tap("DrawWeaponUI/Ten");
    NextPopup();
    // Without tickets there is no question about topping up with coins first; the shortage is
    // reported straight away.
    EXPECT_EQ(TextOf("CommonTextPopup/Message"), Lang::Get(112004));
    touch.Tap("CommonTextPopup/Cancel");
    Settle();

    touch.Tap("DrawWeaponUI/One");
    Settle();
    EXPECT_EQ(Coins(), 0);
    Advance(3.5f);
    NextPopup();
    ASSERT_EQ(Popup(), "DrawAniPopUp");
    // A single prize has no others to jump over, so Skip is hidden and Continue ends the
    // presentation without a results popup.
    EXPECT_FALSE(IsShown("DrawAniPopUp/Skip"));
    touch.Tap("DrawAniPopUp/Continue");
    NextPopup();
    EXPECT_EQ(Popup(), "");
}

TEST_F(DrawWeaponUITest, ARefusedDrawChargesAndShowsNothing) {
    OpenDraw(2, 0);
    server.RefuseNext(Cmd::WeaponLottery.id, ErrCode::PropNotEnough);
    touch.Tap("DrawWeaponUI/One");
    Settle();
    // As long as a whole crate opening would take, so a presentation started by mistake would show
    // up in the checks below.
    Advance(3.5f);
    EXPECT_EQ(Tickets(), 2);
    // The refusal must also release the input lock, or the window would stay on screen without
    // answering taps.
    EXPECT_FALSE(UILocker::IsUILocked());
    EXPECT_TRUE(IsShown("DrawWeaponUI/Main"));
    EXPECT_EQ(Popup(), "");
    EXPECT_EQ(drawnQuality, 0);
}

TEST_F(DrawWeaponUITest, TheRulesListEveryPrizeWithItsChance) {
    OpenDraw(0, 0);
    // A chance is a share of one, written as a percentage with two decimals: 0.125 becomes 12.50%.
    for (const auto& [chance, text] :
         {std::pair{0.125f, "12.50%"}, {0.05f, "5.00%"}, {0.01f, "1.00%"}, {0.0f, "0.00%"}}) {
        EXPECT_EQ(DrawWeaponRule::PercentText(chance), text);
    }
    // The title ids do not rise with the type, so they can't be computed by adding an offset: type
    // 4 gives 103005, but type 5 gives 103001.
    for (const auto& [type, title] : {std::pair{1, 103002}, {4, 103005}, {5, 103001}, {6, 103000}}) {
        EXPECT_EQ(DrawWeaponRule::TypeTitle(type), title);
    }
    touch.Tap("DrawWeaponUI/Help");
    NextPopup();
    ASSERT_EQ(Popup(), DrawWeaponRule::kName);
    EXPECT_TRUE(IsShown("DrawWeaponRule/Rules"));
    touch.Tap("DrawWeaponRule/ChanceTab");
    EXPECT_FALSE(IsShown("DrawWeaponRule/Rules"));
    EXPECT_TRUE(IsShown("DrawWeaponRule/ChanceTab/On"));
    EXPECT_FALSE(IsShown("DrawWeaponRule/RuleTab/On"));
    Screenshot("draw-rules");
    // The pistols come first: the heading, then its prizes in table order.
    SceneObject& list = TouchTarget("DrawWeaponRule/Chances/Viewport/Items").Get();
    EXPECT_EQ(TextOf(list.ChildAt(0)), Lang::Get(103002));
    // Child 0 of the list is the heading and child 1 holds that group's prizes, so this is the
    // first prize of the first group.
    const Handle<SceneObject> first = list.ChildAt(1)->ChildAt(0);
    EXPECT_EQ(TextOf(first->Find("ProbabilityText")), "1.00%");
    // Compared as an equality, so the check holds whether or not the account owns the weapon: the
    // mark is shown exactly when its level is above 0.
    EXPECT_TRUE(IsShown(first->Find("haveNode")) == (WeaponCore::Ins().GetWeaponData(1010401)->Level() > 0));
}

}  // namespace
}  // namespace nf
