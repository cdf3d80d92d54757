/*
 * Tests the shop window: which tab it opens on, how tabs react to taps and events, what the goods
 * cells show and how coins are spent. The tests read the selected tab from the view itself and
 * find widgets by path or by their place in a goods list. OpenShop passes its arguments on to the
 * window, where the first one picks the tab. Red dots, bag counts and server request counts show
 * the effects outside the window.
 */
#include "screens/shop/MallBase.h"

#include <map>

#include "config/RewardRecords.h"
#include "config/ShopRecords.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "framework/EventTool.h"
#include "framework/Lang.h"
#include "framework/ui/UICore.h"
#include "protocol/Cmd.h"
#include "server/rules/Account.h"
#include "services/BagCore.h"
#include "services/Ids.h"
#include "services/MallCore.h"
#include "services/RedPointCore.h"
#include "support/GameTest.h"

namespace nf {
namespace {

class MallUITest : public GameTest {
protected:
    static UICore& UI() { return UICore::Ins(); }
    Handle<MallUI> Shop() const { return UI().GetView<MallUI>(MallUI::kName); }

    void OpenShop(const UIArgs& args = {}) {
        UI().Open(MallUI::kName, args);
        Settle();
        Advance(0.5f);
    }
};

TEST_F(MallUITest, EveryTabShowsItsGoods) {
    server.Arrange(kAccount, [](server::Account& account) {
        account.GiveItem(50102, 500);
        account.GiveItem(50101, 1200);
    });
    LogIn();
    OpenShop();
    EXPECT_EQ(Shop()->CurShowIdx(), MallTab::Free);
    EXPECT_EQ(TextOf("MallUI/Gold/Count"), "500");
    Screenshot("shop-free");
    // The order matters: each name stands at the index its tab reports, and the loop compares the
    // two. It starts at 1 because the free tab is the one already open.
    const char* tabs[] = {"Free", "Cards", "Supplies", "Gold", "Packs", "Daily", "Gifts"};
    for (int i = 1; i < 7; ++i) {
        touch.Tap(std::string("MallUI/") + tabs[i] + "Tab");
        Settle();
        Advance(0.3f);
        EXPECT_EQ(Shop()->CurShowIdx(), i);
        Screenshot(std::string("shop-") + tabs[i]);
    }
}

TEST_F(MallUITest, EachWeaponPackPicturesItsOwnWeapon) {
    // The index of the Packs tab, counted from 0 for Free.
    constexpr int kPacksTab = 4;
    LogIn();
    OpenShop({kPacksTab});
    Screenshot("shop-weapon-packs");
    // Maps a picture's name to the first goods that showed it. A second emplace with the same name
    // fails and returns that first entry, so the message can name both goods.
    std::map<std::string, int> packsByPicture;
    for (const Handle<SceneObject>& cell : TouchTarget("MallUI/PacksPage/Goods/Viewport/Items").Get().Children()) {
        const MallConfig& goods = cell->GetComponent<MallItemBase>()->Data()->cfg;
        // Just goods whose first reward is a weapon are compared; others may share a picture.
        if (goods.Reward.empty() || goods.Reward.front().RewardType != RewardType::Weapon) continue;
        const std::shared_ptr<Sprite> picture = cell->Find("Picture")->GetComponent<Image>()->GetSprite();
        ASSERT_TRUE(picture) << goods.ID;
        const auto [first, fresh] = packsByPicture.emplace(picture->name, goods.ID);
        EXPECT_TRUE(fresh) << goods.ID << " shows the picture of " << first->second << ", " << picture->name;
    }
    // With fewer than two weapon packs the loop would have compared nothing and still passed.
    EXPECT_GE(packsByPicture.size(), 2u) << "the tab offers weapon packs";
}

TEST_F(MallUITest, OpensOnTheTabThatItIsGivenAndFollowsSwitchToggleOnlyWhileOpen) {
    LogIn();
    UI().Open("BagUI");  // something to go back to
    Settle();
    struct Case {
        UIArgs args;
        int tab;
    };
    // No argument and an argument of the wrong type both fall back to the free tab: the text "3"
    // is not read as a number, while the integer 3 selects the coins tab.
    for (const Case& c :
         {Case{{}, MallTab::Free}, Case{{std::string("3")}, MallTab::Free}, Case{{3}, MallTab::Coins}}) {
        OpenShop(c.args);
        EXPECT_EQ(Shop()->CurShowIdx(), c.tab);
        touch.Tap("MallUI/Header/Back");
        Settle();
    }
    OpenShop({MallTab::Cards});
    EventTool::Send(EventKey::SwitchToggle, MallTab::Gifts);
    EXPECT_EQ(Shop()->CurShowIdx(), MallTab::Gifts);
    EXPECT_TRUE(IsShown("MallUI/GiftsPage"));
    EXPECT_FALSE(IsShown("MallUI/CardsPage"));
    touch.Tap("MallUI/Header/Back");
    Settle();
    // The window is closed now and must ignore the event, so its last tab stays Gifts. A listener
    // left registered would move it to Coins.
    EventTool::Send(EventKey::SwitchToggle, MallTab::Coins);
    EXPECT_EQ(Shop()->CurShowIdx(), MallTab::Gifts);
}

TEST_F(MallUITest, LeavingTheFreeTabClosesItsDotsAndTheFirstExitStopsReopeningThem) {
    LogIn();
    OpenShop();
    RedPointCore& dots = RedPointCore::Ins();
    const std::vector freeDots{E_RedPoint::MallFreeUpgrade, E_RedPoint::MallFreeMaterial, E_RedPoint::MallFreeAmmo};
    // Opened by hand, so that leaving the tab has something to close.
    for (const E_RedPoint dot : freeDots) dots.OpenRedPoint(dot);
    touch.Tap("MallUI/CardsTab");
    Settle();
    for (const E_RedPoint dot : freeDots) EXPECT_FALSE(dots.CheckIsOpen(dot)) << static_cast<int>(dot);
    // Leaving the tab closes the dots but keeps the flag; closing the whole window is what clears
    // it.
    EXPECT_TRUE(MallCore::Ins().CheckRedPoint);
    touch.Tap("MallUI/Header/Back");
    Settle();
    EXPECT_FALSE(MallCore::Ins().CheckRedPoint);
}

TEST_F(MallUITest, DiscountsAreWrittenInSinglePrecisionWithoutTrailingZeros) {
    struct Case {
        float share;
        const char* text;
    };
    // In single precision 1 - 0.8f times 100 lies just below 20, and 1 - 0.7f times 100 just above
    // 30. The text has to round such errors away and still keep a real fraction such as 12.5.
    for (const Case& c : {Case{(1 - 0.8f) * 100, "20"}, Case{(1 - 0.7f) * 100, "30"}, Case{1.0f * 100, "100"},
                          Case{(1 - 0.75f) * 100, "25"}, Case{12.5f, "12.5"}}) {
        EXPECT_EQ(DiscountPercent(c.share), c.text) << c.share;
    }
}

TEST_F(MallUITest, CoinGoodsAreChargedOnceAndAShortageOffersTheCoinsTab) {
    server.Arrange(kAccount, [](server::Account& account) { account.GiveItem(ItemId::Gold, 100); });
    LogIn();
    OpenShop({2});
    Screenshot("shop-supplies");
    const Handle<SceneObject> ticket = TouchTarget("MallUI/SuppliesPage/Goods/Viewport/Items").Get().ChildAt(0);
    EXPECT_TRUE(IsShown(ticket->Find("Off")));
    const int tickets = BagCore::Ins().GetItemNum(ItemId::DrawTicket);
    touch.Tap(ticket->Find("Buy"));
    Settle();
    // Confirms whatever popups follow the purchase, because one left open would cover the cell
    // tapped next.
    for (Advance(0.4f); UICore::Ins().CurrentPopup(); Advance(0.4f), Settle()) {
        touch.Tap(UICore::Ins().CurrentPopup()->GetObject().Name() + "/Confirm");
    }
    // The ticket costs 80 of the 100 coins. Paying twice could not end at 20, so this also shows a
    // single charge.
    EXPECT_EQ(BagCore::Ins().GetItemNum(ItemId::Gold), 20);
    EXPECT_EQ(BagCore::Ins().GetItemNum(ItemId::DrawTicket), tickets + 1);
    EXPECT_EQ(TextOf("MallUI/Gold/Count"), "20");

    // Bought out: a second tap asks nothing of the server.
    touch.Tap(ticket->Find("Buy"));
    Settle();
    // Still the one request of the first purchase.
    EXPECT_EQ(server.Count(Cmd::GoodsBuy.id), 1);

    // The 20 coins left do not cover the second goods. The client notices this itself: it asks,
    // switches to the coins tab on Confirm and sends no request, so the count stays at 1.
    const Handle<SceneObject> scrap = TouchTarget("MallUI/SuppliesPage/Goods/Viewport/Items").Get().ChildAt(1);
    touch.Tap(scrap->Find("Buy"));
    Settle();
    Advance(0.4f);
    EXPECT_EQ(TextOf("CommonTextPopup/Message"), Lang::Get(112004));
    touch.Tap("CommonTextPopup/Confirm");
    Settle();
    EXPECT_EQ(Shop()->CurShowIdx(), MallTab::Coins);
    EXPECT_EQ(server.Count(Cmd::GoodsBuy.id), 1);
}

}  // namespace
}  // namespace nf
