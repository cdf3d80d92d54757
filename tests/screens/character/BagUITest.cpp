/*
 * Drives the bag screen by touch against a test server and checks what is shown, what the client
 * holds and which commands were sent. Each test arranges the account before logging in, opens the
 * bag on its own or as a page of the character screen, and calls Settle before reading results
 * that depend on a reply. Item counts and limits are chosen so that each raise is affordable, too
 * dear, refused or already at its maximum.
 */
#include "screens/character/BagUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/Lang.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "player/PlayerBuff.h"
#include "player/PlayerCore.h"
#include "screens/character/PlayerUI.h"
#include "server/rules/Account.h"
#include "services/BagCore.h"
#include "services/RedPointCore.h"
#include "support/GameTest.h"

namespace nf {
namespace {

constexpr int kPistolAmmo = 50501;  // Carried 60 at first, 15 more a raise, 120 at most.
constexpr int kBurnCure = 50203;

class BagUITest : public GameTest {
protected:
    static BagCore& Bag() { return BagCore::Ins(); }
    // Counts direct children only, so the argument must be the path of the node that holds the
    // cells, not of the scroll view around it.
    static int Cells(const char* grid) { return static_cast<int>(TouchTarget(grid).Get().Children().size()); }
};

TEST_F(BagUITest, BrowsingUsesACureAndOffersNoButtonForThePill) {
    server.Arrange(kAccount, [](server::Account& account) {
        account.GiveItem(kBurnCure, 2);
        account.GiveItem(50201, 3);
        account.GiveItem(kPistolAmmo, 30);
    });
    LogIn();
    EnterGame(true);
    UICore::Ins().Open(BagUI::kName);
    Settle();
    EXPECT_FALSE(IsShown("BagUI/Detail")) << "no key props: the panel hides";
    // The tab holds no items here, yet the grid still has its full number of cells.
    EXPECT_EQ(Cells("BagUI/Grid/Viewport/Items"), BagPanel::kGridCells);
    Advance(0.5f);
    Screenshot("bag-empty-tab");
    EXPECT_TRUE(IsShown("BagUI/Empty")) << "an empty tab says so";
    EXPECT_EQ(TextOf("BagUI/Empty"), Lang::Get(260826));

    touch.Tap("BagUI/Tabs/Ammo");
    EXPECT_FALSE(IsShown("BagUI/Empty"));
    // Carried amount over the current limit: 30 were given and the limit starts at 60.
    EXPECT_EQ(TextOf("BagUI/Grid/Viewport/Items/BagItem/Count"), "30/60");
    EXPECT_FALSE(IsShown("BagUI/Detail/Use")) << "browsing only shows ammunition";

    touch.Tap("BagUI/Tabs/Supplies");
    Advance(0.5f);
    Screenshot("bag-supplies");
    // The cure was given first but 50201 leads the list, so the order is not that of giving. The
    // tap below relies on this: the cure is the second cell, at index 1.
    ASSERT_EQ(Bag().GetBagListByBagTag(BagTag::Props).front()->id, 50201);
    EXPECT_FALSE(IsShown("BagUI/Detail/Use")) << "the pill is taken from the display";

    const Handle<SceneObject> cure = TouchTarget("BagUI/Grid/Viewport/Items").Get().Children().at(1);
    touch.Tap(cure);
    EXPECT_EQ(TextOf("BagUI/Detail/Name"), Lang::Get(250000 + kBurnCure));
    touch.Tap("BagUI/Detail/Use");
    Settle();
    // Two were given and one use takes one away; the buff and the single UseProp command show that
    // the use went through the server.
    EXPECT_EQ(Bag().GetItemNum(kBurnCure), 1);
    EXPECT_TRUE(PlayerCore::Ins().ContainsBuff(PlayerBuffType::ImmuneFire));
    EXPECT_EQ(server.Count(Cmd::UseProp), 1);
}

TEST_F(BagUITest, TheBagPageRaisesTheAmmunitionLimitForCoins) {
    server.Arrange(kAccount, [](server::Account& account) {
        account.GiveItem(kPistolAmmo, 10);
        // Item 50102 is the currency for raises. 120 pays for the first at 50 and leaves 70, which
        // is short of the 100 asked for the second.
        account.GiveItem(50102, 120);
    });
    LogIn();
    UICore::Ins().Open(PlayerUI::kName);
    touch.Tap("PlayerUI/Tabs/Bag");
    Settle();
    EXPECT_TRUE(IsShown("BagNode/Grid/Viewport/Items/BagItem/New")) << "the first raise costs 50, less than the coins";
    EXPECT_EQ(TextOf("BagNode/Detail/Limit/Current"), "60");
    EXPECT_EQ(TextOf("BagNode/Detail/Limit/Next"), "75");
    EXPECT_EQ(TextOf("BagNode/Detail/Use/Label"), "50");
    EXPECT_EQ(TouchTarget("BagNode/Detail/Use").Get().GetComponent<Image>()->GetSprite(),
              Sprite::Named("Theme:RedPlate"));
    Screenshot("character-bag");

    touch.Tap("BagNode/Detail/Use");
    Settle();
    EXPECT_EQ(Bag().GetItem(kPistolAmmo)->curLimit, 75);
    EXPECT_EQ(Bag().GetItemNum(50102), 70);
    EXPECT_EQ(TextOf("BagNode/Grid/Viewport/Items/BagItem/Count"), "10/75");
    EXPECT_EQ(TextOf("BagNode/Detail/Use/Label"), "100");

    // The next raise costs more than what is left: its button is not lit, and the player is offered the shop instead.
    const auto plate = [] { return TouchTarget("BagNode/Detail/Use").Get().GetComponent<Image>()->GetSprite(); };
    // Read again after the raise, because the button's sprite depends on whether the remaining 70
    // coins cover the new price.
    EXPECT_EQ(plate(), Sprite::Named("Theme:Plate"));
    EXPECT_NE(TouchTarget("BagNode/Detail/Use/Label").Get().GetComponent<Text>()->GetColor(), Color::Hex(0xFFF6E8));
    Screenshot("character-bag-short");
    touch.Tap("BagNode/Detail/Use");
    Advance(0.4f);
    EXPECT_EQ(TextOf("CommonTextPopup/Message"), Lang::Get(112004));
    // Still one, from the first raise: the tap that could not be paid for opened the popup without
    // sending a command.
    EXPECT_EQ(server.Count(Cmd::PropLimitUp), 1);
}

TEST_F(BagUITest, ARefusedRaiseKeepsTheLimitAndTheCoinsAndFreesTheScreen) {
    server.Arrange(kAccount, [](server::Account& account) {
        account.GiveItem(kPistolAmmo, 10);
        account.GiveItem(50102, 120);
    });
    LogIn();
    // The true argument opens the bag for raising limits, so the ammunition's raise button is
    // there without choosing a tab.
    UICore::Ins().Open(BagUI::kName, {true});
    Settle();
    // Armed just before the tap, so the refusal meets this raise, which the 120 coins could
    // otherwise pay for.
    server.RefuseNext(Cmd::PropLimitUp.id, ErrCode::OperationFrequent);
    touch.Tap("BagUI/Detail/Use");
    // Must be checked before Settle: the lock lasts only while the reply is outstanding, and a
    // refusal has to release it as well.
    EXPECT_TRUE(UILocker::IsUILocked());
    Settle();
    EXPECT_FALSE(UILocker::IsUILocked());
    // A refused command is counted too, so this shows that the request was sent once and not
    // repeated.
    EXPECT_EQ(server.Count(Cmd::PropLimitUp), 1);
    EXPECT_EQ(Bag().GetItem(kPistolAmmo)->curLimit, 60);
    EXPECT_EQ(Bag().GetItemNum(50102), 120);
    EXPECT_EQ(TextOf("BagUI/Detail/Use/Label"), "50");
    EXPECT_EQ(TextOf("BagUI/Grid/Viewport/Items/BagItem/Count"), "10/60");
    Screenshot("bag-raise");
}

TEST_F(BagUITest, OpenedToRaiseItShowsOnlyAmmunitionAndStopsMarkingIt) {
    server.Arrange(kAccount, [](server::Account& account) {
        account.GiveItem(kPistolAmmo, 10);
        account.GiveItem(50502, 1);
        // 500 coins rule out a lack of money as the reason for the missing raise button; the limit
        // of 120 is the reason.
        account.GiveItem(50102, 500);
        account.FindItem(kPistolAmmo)->set_limit(120);
    });
    LogIn();
    // Done after logging in, so the client keeps an entry for 50502 whose amount is zero, instead
    // of having none.
    Bag().SetItemFromServer(50502, 0);
    UICore::Ins().Open(BagUI::kName, {true});
    Settle();
    EXPECT_FALSE(IsShown("BagUI/Tabs"));
    EXPECT_TRUE(IsShown("BagUI/Detail/Max")) << "pistol rounds are at their highest limit";
    EXPECT_FALSE(IsShown("BagUI/Detail/Use"));
    EXPECT_EQ(TextOf("BagUI/Detail/About/Viewport/Items/Desc"), Lang::Get(108006));
    const auto& cells = TouchTarget("BagUI/Grid/Viewport/Items").Get().Children();
    // Stops the test here if the second cell is missing, since it is indexed below.
    ASSERT_GE(cells.size(), 2u);
    EXPECT_FALSE(cells[1]->Find("New")->IsActiveSelf()) << "an empty entry is listed but not marked";

    touch.Tap("BagUI/Header/Back");
    // Leaving through Back clears the flag, and the workbench's red point is then closed as well.
    EXPECT_FALSE(Bag().isCheckBulletMaxCntRedDot);
    EXPECT_FALSE(RedPointCore::Ins().CheckIsOpen(E_RedPoint::WorkBenchBag));
}

}  // namespace
}  // namespace nf
