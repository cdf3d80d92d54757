/*
 * Tests the limited gift offers: the countdown in their windows, a purchase that succeeds and one
 * whose payment is refused. OpenGift moves the moment the offer was first shown into the past, so
 * that a chosen number of seconds is left, and opens the gift window over the shop. The purchase
 * tests then compare the bag, the weapons, the purchase counter and the requests with the state
 * before the tap.
 */
#include "screens/shop/GiftPackUI.h"

#include "framework/Lang.h"
#include "framework/TimeUtil.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "protocol/Cmd.h"
#include "server/rules/Account.h"
#include "services/BagCore.h"
#include "services/Ids.h"
#include "services/MallCore.h"
#include "services/WeaponCore.h"
#include "support/GameTest.h"

namespace nf {
namespace {

// Two days for this offer and three for the next, in seconds. OpenGift counts back from them, so
// they must equal the lengths the windows use or the countdowns come out wrong.
constexpr int kBeginnerSeconds = 172800;
constexpr int kTrialSeconds = 259200;

class GiftPackUITest : public GameTest {
protected:
    /// Opens the window with that many seconds of its offer left.
    void OpenGift(const char* window, int offerSeconds, int secondsLeft) {
        LogIn();
        // With 3 seconds left of 172800, the offer is made to have started 172797 seconds ago.
        // This needs the server time, so it comes after LogIn, and it comes before the window
        // reads it.
        MallCore::Ins().SetGiftShowTime(TimeUtil::GetCurrentServerTime() - offerSeconds + secondsLeft);
        UICore::Ins().Open("MallUI");
        Settle();
        UICore::Ins().Open(window);
        Settle();
        Advance(0.3f);
    }
    static std::string Countdown(const char* window) { return TextOf(std::string(window) + "/Countdown/Text"); }
    static std::string EndsIn(const char* time) { return Lang::Get(116090, time); }
};

TEST_F(GiftPackUITest, TheCountdownTicksInRealSecondsAndClosesTheWindowAtZero) {
    OpenGift(BeginnerGiftUI::kName, kBeginnerSeconds, 3);
    Screenshot("gift-beginner");
    EXPECT_EQ(Countdown(BeginnerGiftUI::kName), EndsIn("00:00:03"));
    Advance(1);
    EXPECT_EQ(Countdown(BeginnerGiftUI::kName), EndsIn("00:00:02"));
    Advance(1);
    EXPECT_EQ(Countdown(BeginnerGiftUI::kName), EndsIn("00:00:01"));
    // The extra tenth carries the clock safely past zero, where the window closes itself and the
    // shop beneath remains.
    Advance(1.1f);
    EXPECT_FALSE(IsShown(BeginnerGiftUI::kName));
    EXPECT_TRUE(IsShown("MallUI"));
}

TEST_F(GiftPackUITest, HoursAreNotCapped) {
    // 360000 seconds must read as 100 hours, neither cut at 99 nor turned into days.
    OpenGift(NewPlayerPackUI::kName, kTrialSeconds, 100 * 3600);
    Screenshot("gift-trial");
    EXPECT_EQ(Countdown(NewPlayerPackUI::kName), EndsIn("100:00:00"));
}

TEST_F(GiftPackUITest, BuyingTheOfferGrantsItOnceAndClosesTheWindow) {
    OpenGift(NewPlayerPackUI::kName, kTrialSeconds, 3600);
    const int tickets = BagCore::Ins().GetItemNum(ItemId::DrawTicket);
    touch.Tap("NewPlayerPackUI/Claim");
    Await("the purchase", [] { return !UICore::Ins().IsUIOpened(NewPlayerPackUI::kName); });
    Settle();
    // The weapon is presented first, then the items.
    Advance(0.4f);
    ASSERT_TRUE(IsShown("DrawAniPopUp"));
    Screenshot("gift-weapon-presented");
    touch.Tap("DrawAniPopUp/Continue");
    // Confirms reward popups until none is left, so their number need not be known. Time advances
    // and the client settles before each look, giving the next popup a chance to appear.
    for (Advance(0.4f), Settle(); UICore::Ins().CurrentPopup(); Advance(0.4f), Settle()) {
        touch.Tap(UICore::Ins().CurrentPopup()->GetObject().Name() + "/Confirm");
    }
    EXPECT_EQ(BagCore::Ins().GetItemNum(ItemId::DrawTicket), tickets + 5);
    EXPECT_GT(WeaponCore::Ins().GetWeaponData(1030401)->Level(), 0);
    EXPECT_EQ(MallCore::Ins().GetMallData(GoodsId::TrialGift)->curBuyCnt, 1);
    const auto orders = server.Requests(Cmd::GoodsBuy);
    // One purchase makes two requests: the order and then its confirmation after the store's
    // payment.
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0].id(), GoodsId::TrialGift);
}

TEST_F(GiftPackUITest, ARefusedPaymentGrantsNothingAndLeavesTheWindowUsable) {
    OpenGift(BeginnerGiftUI::kName, kBeginnerSeconds, 3600);
    const int gold = BagCore::Ins().GetItemNum(ItemId::Gold);
    // The order goes through; its confirmation after the store's payment is refused.
    server.DelayNext(Cmd::GoodsBuy.id, 0.05f);
    server.RefuseNext(Cmd::GoodsBuy.id, ErrCode::ParamException);
    touch.Tap("BeginnerGiftUI/Claim");
    // The second GoodsBuy is the confirmation, so the count reaches 2 when the refused request has
    // arrived.
    Await("the refusal", [this] { return server.Count(Cmd::GoodsBuy.id) == 2; });
    Settle();
    Advance(0.5f);
    EXPECT_TRUE(IsShown(BeginnerGiftUI::kName));
    // A failed payment must give the lock back, otherwise the tap on Back further down would have
    // no effect.
    EXPECT_FALSE(UILocker::IsUILocked());
    EXPECT_EQ(BagCore::Ins().GetItemNum(ItemId::Gold), gold);
    EXPECT_EQ(MallCore::Ins().GetMallData(GoodsId::FirstGift)->curBuyCnt, 0);
    server.Arrange(kAccount, [](server::Account& account) { EXPECT_EQ(account.FindWeapon(1050501), nullptr); });
    // The window still answers.
    touch.Tap("BeginnerGiftUI/Header/Back");
    Settle();
    EXPECT_FALSE(IsShown(BeginnerGiftUI::kName));
}

}  // namespace
}  // namespace nf
