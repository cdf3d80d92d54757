/*
 * Opens the weapon preview both by touches in the shop and directly by weapon id, and checks its
 * texts, picture, clip and buy button. The popup chooses its entry from the weapon id it is given,
 * while the shop and the orders work with the id of the pack that sells the weapon. Clip and
 * picture are counted as asset handles, which must be back at 0 when the popup leaves an entry.
 * The clip runs on real time, so it moves although the popup stops the game's clock.
 */
#include "screens/character/WeaponPreviewPopUp.h"

#include "engine/core/Time.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/video/VideoPlayer.h"
#include "framework/AssetMgr.h"
#include "framework/Lang.h"
#include "framework/ui/UICore.h"
#include "protocol/Cmd.h"
#include "screens/shop/MallBase.h"
#include "server/rules/Account.h"
#include "services/MallCore.h"
#include "support/GameTest.h"

namespace nf {
namespace {

constexpr int kPacksTab = 4;
// Each weapon is paired with the goods id of its pack: the first is what the popup shows, the
// second is what the shop lists and the server sells.
constexpr int kM4A1 = 1020401, kM4A1Pack = 405010041;
constexpr int kRPG = 1060502, kRPGPack = 405010021;

class WeaponPreviewPopUpTest : public GameTest {
protected:
    /// Opens the shop's packs and taps the preview of the pack that sells the weapon.
    void PreviewFromShop(int goodsId) {
        // The tab to start on is passed as the opening argument. The wait that follows lets the
        // page come to rest before a cell is tapped.
        UICore::Ins().Open(MallUI::kName, {kPacksTab});
        Settle();
        Advance(0.5f);
        for (const Handle<SceneObject>& cell : TouchTarget("MallUI/PacksPage/Goods/Viewport/Items").Get().Children()) {
            // Cells are told apart by their data and not by position, so the order of goods in the
            // shop does not matter.
            if (cell->GetComponent<MallItemBase>()->Data()->ID != goodsId) continue;
            touch.Tap(cell->Find("Preview"));
            Settle();
            Advance(0.4f);
            return;
        }
        // Reached when no cell matched. Failing here names the goods id, where a silent return
        // would show up later as a missing popup.
        Fail("the packs page does not sell goods {}", goodsId);
    }

    // Null when no popup is shown, so callers can test for an open preview as well as use it.
    static Handle<WeaponPreviewPopUp> Popup() {
        const Handle<UIPopupView> shown = UICore::Ins().CurrentPopup();
        return shown ? shown->GetComponent<WeaponPreviewPopUp>() : nullptr;
    }
};

TEST_F(WeaponPreviewPopUpTest, OpensFromTheShopAndLoopsItsClipUntilClosed) {
    LogIn();
    PreviewFromShop(kM4A1Pack);
    const Handle<WeaponPreviewPopUp> popup = Popup();
    ASSERT_TRUE(popup) << "the pack's preview button opens the popup";
    ASSERT_TRUE(popup->CurPreviewInfo());
    EXPECT_EQ(popup->CurPreviewInfo()->Id, kM4A1);
    EXPECT_EQ(TextOf("WeaponPreviewPopUp/Title"), Lang::Get(302009));
    EXPECT_EQ(TextOf("WeaponPreviewPopUp/Line1"), Lang::Get(272103));
    EXPECT_TRUE(popup->GetObject().FindDescendant("Picture")->GetComponent<Image>()->GetSprite());
    EXPECT_TRUE(IsShown("WeaponPreviewPopUp/Buy")) << "the pack has not been bought";
    EXPECT_FALSE(TextOf("WeaponPreviewPopUp/Buy").empty());
    EXPECT_EQ(Time::Scale(), 0) << "the popup holds the game";

    // The clip plays in real time while game time stands still, and starts again at its end.
    const Handle<VideoPlayer> player = popup->Player();
    ASSERT_TRUE(player->IsPlaying());
    const auto& clip = *player->Clip();
    // The lower bound keeps the one-second measurement below inside the first pass of the clip.
    EXPECT_GE(clip.Length(), 2.0f);
    EXPECT_LE(clip.Length(), 6.0f) << "a short clip keeps the build quick";
    const int64_t before = player->ShownFrame();
    Advance(1);
    // One second of real time should show about as many frames as the clip has per second: at 30,
    // anything from 28 to 32 passes.
    EXPECT_NEAR(player->ShownFrame() - before, clip.FramesPerSecond(), 2);
    Screenshot("weapon-preview");
    Advance(clip.Length());
    // The shown frame keeps counting across loops and does not return to 0. A clip of 3 seconds at
    // 30 frames a second has 90; after about 4 seconds the counter is near 120.
    EXPECT_GT(player->ShownFrame(), clip.FrameCount()) << "it loops";
    EXPECT_TRUE(player->IsPlaying());

    // It stands still while the application is paused, and goes on from the same frame.
    Scenes::NotifyPause(true);
    // Taken after the pause begins, so that any frame shown before it does not count as movement.
    const int64_t held = player->ShownFrame();
    Advance(0.5f);
    EXPECT_EQ(player->ShownFrame(), held);
    Scenes::NotifyPause(false);
    Advance(0.5f);
    EXPECT_GT(player->ShownFrame(), held);

    touch.Tap("WeaponPreviewPopUp/Close");
    Settle();
    EXPECT_FALSE(UICore::Ins().CurrentPopup());
    // The player and the popup are still used after the close, so their objects have to outlive
    // it. What ends with the close is the playing, the entry and the hold on the assets.
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(popup->CurPreviewInfo());
    EXPECT_EQ(AssetMgr::HandleCount("Video/M4A1"), 0);
    EXPECT_EQ(AssetMgr::HandleCount("Images/WeaponPreview/M4A1"), 0);
}

TEST_F(WeaponPreviewPopUpTest, WithoutClipsInThePackageTheRestIsShownAndOnlyAWarningLogged) {
    // The clips are taken away before the popup can ask for one. Title, lines and button must not
    // depend on them.
    RemoveAsset("Video");
    LogIn();
    PreviewFromShop(kRPGPack);
    const Handle<WeaponPreviewPopUp> popup = Popup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->CurPreviewInfo()->Id, kRPG);
    EXPECT_FALSE(popup->Player()->IsPlaying());
    EXPECT_FALSE(IsShown("WeaponPreviewPopUp/Screen"));
    EXPECT_TRUE(IsShown("WeaponPreviewPopUp/NoVideo"));
    EXPECT_EQ(TextOf("WeaponPreviewPopUp/Title"), Lang::Get(302021));
    EXPECT_EQ(TextOf("WeaponPreviewPopUp/Line2"), Lang::Get(272108));
    EXPECT_TRUE(IsShown("WeaponPreviewPopUp/Buy"));
    // The log line is found by the asset path it names, so its wording may change but the path has
    // to stay in it.
    EXPECT_TRUE(std::ranges::any_of(LoggedLines(),
                                    [](const std::string& line) { return line.find("Video/RPG") != line.npos; }));
    Screenshot("weapon-preview-without-clip");

    touch.Tap("WeaponPreviewPopUp/Close");
    Settle();
    EXPECT_FALSE(UICore::Ins().CurrentPopup());
}

TEST_F(WeaponPreviewPopUpTest, BuyingStartsTheOrderAndClosesBeforeTheStoreAnswers) {
    LogIn();
    PreviewFromShop(kM4A1Pack);
    touch.Tap("WeaponPreviewPopUp/Buy");
    // Checked straight after the tap, with no Settle between, because the popup must not wait for
    // the store.
    EXPECT_FALSE(Popup());
    // The order goes out some time after the tap, so the test waits for the request itself and not
    // for a fixed time.
    Await("the order", [this] { return server.Count(Cmd::GoodsBuy.id) >= 1; });
    // The order has to carry the pack's id, not that of the weapon shown.
    EXPECT_EQ(server.Requests(Cmd::GoodsBuy).front().id(), kM4A1Pack);
}

TEST_F(WeaponPreviewPopUpTest, ShowsOnlyWhatItHasAnEntryForAndReleasesEachEntryAtItsExit) {
    // The purchase is recorded for one pack alone, so the buy button is hidden for the first
    // weapon and still shown for the second.
    server.Arrange(kAccount, [](server::Account& account) { account.CountPurchase(kM4A1Pack); });
    LogIn();
    UICore::Ins().PopupOnly(WeaponPreviewPopUp::kName, {1010201});
    Advance(0.4f);
    EXPECT_FALSE(Popup()) << "a weapon without an entry closes it at once";

    UICore::Ins().PopupOnly(WeaponPreviewPopUp::kName, {kM4A1});
    Advance(0.4f);
    ASSERT_TRUE(Popup());
    EXPECT_FALSE(IsShown("WeaponPreviewPopUp/Buy")) << "the pack has been bought";
    EXPECT_EQ(AssetMgr::HandleCount("Video/M4A1"), 1);

    // The next popup is asked for immediately after the close, so leaving one entry and entering
    // the other follow closely. The first one's handles must still drop to 0 while the second
    // one's clip is held once.
    UICore::Ins().ClosePopup();
    UICore::Ins().PopupOnly(WeaponPreviewPopUp::kName, {kRPG});
    Advance(0.4f);
    ASSERT_TRUE(Popup());
    EXPECT_EQ(Popup()->CurPreviewInfo()->Id, kRPG);
    EXPECT_TRUE(IsShown("WeaponPreviewPopUp/Buy"));
    EXPECT_EQ(AssetMgr::HandleCount("Video/M4A1"), 0);
    EXPECT_EQ(AssetMgr::HandleCount("Images/WeaponPreview/M4A1"), 0);
    EXPECT_EQ(AssetMgr::HandleCount("Video/RPG"), 1);
}

}  // namespace
}  // namespace nf
