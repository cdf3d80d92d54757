/*
 * Drives the shop's card page and the card reward popup in a logged-in test client and checks what
 * their widgets show. Card state that a test needs is arranged on the server's account before
 * LogIn, and the page or popup is opened after it. The opening helpers then settle and advance the
 * clock, so later lines can read texts at once.
 */
#include "screens/shop/CardGoods.h"

#include "framework/ui/UICore.h"
#include "protocol/Cmd.h"
#include "screens/shop/MallBase.h"
#include "server/rules/Account.h"
#include "services/VipCardCore.h"
#include "support/GameTest.h"

namespace nf {
namespace {

constexpr const char* kCardPopup = "VipCardRewardPopup";

class CardGoodsTest : public GameTest {
protected:
    void OpenCards() {
        UICore::Ins().Open("MallUI", {MallTab::Cards});
        Settle();
        Advance(0.4f);
    }
    void ShowCardPopup() {
        UICore::Ins().PopupMulti(kCardPopup);
        Settle();
        Advance(0.4f);
    }
};

TEST_F(CardGoodsTest, TheMonthCardAddsThirtyDaysOfCoinsToItsInstantReward) {
    LogIn();
    OpenCards();
    Screenshot("shop-cards");
    EXPECT_EQ(TextOf("CardsPage/Now/Value"), "300");
    // The total is the instant 300 plus thirty daily payments; a daily amount of 10, for example,
    // would make it 600.
    EXPECT_EQ(TextOf("CardsPage/Total/Value"), std::to_string(300 + 30 * MonthCardItem::DailyCoins()));
    EXPECT_FALSE(IsShown("CardsPage/Time"));
}

TEST_F(CardGoodsTest, BuyingTheLifetimeCardMarksItsCellAsOwned) {
    LogIn();
    OpenCards();
    touch.Tap("CardsPage/LifeTimeCardItem/Buy");
    // The purchase does not finish within the tap, so the test waits for the client's own flag
    // before it looks at the cell.
    Await("the store", [] { return VipCardCore::Ins().IsBuyLifeCard(); });
    Settle();
    Advance(0.4f);
    EXPECT_FALSE(IsShown("CardsPage/LifeTimeCardItem/Buy"));
    // The server's account is checked as well, so a flag set in the client alone would not pass.
    server.Arrange(kAccount, [](server::Account& account) { EXPECT_TRUE(account.state.shop().lifetime_card()); });
}

TEST_F(CardGoodsTest, AnExpiredMonthCardShowsGreyWithARenewalThatLeadsToTheShop) {
    server.Arrange(kAccount, [this](server::Account& account) {
        // An end 3600 seconds in the past makes this a card that ran out an hour ago, not one that
        // was never bought.
        account.state.mutable_shop()->set_month_card_end(server.Now() - 3600);
        account.state.mutable_shop()->set_lifetime_card(true);
    });
    LogIn();
    ShowCardPopup();
    Screenshot("card-popup-expired");
    EXPECT_TRUE(IsShown("VipCardRewardPopup/Month/Expired"));
    EXPECT_FALSE(IsShown("VipCardRewardPopup/Month/Name"));
    EXPECT_FALSE(IsShown("VipCardRewardPopup/Month/Left"));
    EXPECT_TRUE(IsShown("VipCardRewardPopup/Premium"));
    touch.Tap("VipCardRewardPopup/Renew");
    Settle();
    Advance(0.4f);
    EXPECT_FALSE(IsShown(kCardPopup));
    EXPECT_TRUE(IsShown("MallUI"));
}

TEST_F(CardGoodsTest, AValidMonthCardShowsTheTimeItStillRuns) {
    server.Arrange(kAccount, [this](server::Account& account) {
        // This is 183845 seconds. The last five are slack: they may run down during login while
        // the text still begins with 2 days, 3 hours and 4 minutes.
        account.state.mutable_shop()->set_month_card_end(server.Now() + 2 * 86400 + 3 * 3600 + 4 * 60 + 5);
    });
    LogIn();
    ShowCardPopup();
    Screenshot("card-popup");
    // Days, hours, minutes and seconds, drawn once; the login took a moment.
    EXPECT_THAT(TextOf("VipCardRewardPopup/Month/Left/Text"), testing::StartsWith("2.3:4:"));
    EXPECT_FALSE(IsShown("VipCardRewardPopup/Renew"));
    EXPECT_FALSE(IsShown("VipCardRewardPopup/Premium"));
    touch.Tap("VipCardRewardPopup/Claim");
    Settle();
    EXPECT_FALSE(IsShown(kCardPopup));
}

}  // namespace
}  // namespace nf
