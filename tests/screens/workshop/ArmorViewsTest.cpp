/*
 * Tests the armour grid and its piece cards, both in the workbench window and on the character
 * window's page, which share the same panel component. Open arranges pieces and fibre on the
 * account, logs in and waits until the grid has filled. The tests then tap cells by index, which
 * works because pieces are sorted from the highest quality down, with empty and then locked slots
 * behind them. Wearing, upgrading and breaking down are checked in the widgets and in the client's
 * armour and bag data.
 */
#include "screens/workshop/ArmorViews.h"

#include "framework/AssetMgr.h"
#include "framework/Lang.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UITools.h"
#include "protocol/Cmd.h"
#include "server/rules/Account.h"
#include "services/ArmorCore.h"
#include "services/BagCore.h"
#include "support/GameTest.h"

namespace nf {
namespace {

// Ids read 10T0Q: type, then quality.
constexpr int kPlainHelmet = 10101, kFineHelmet = 10102, kLegendHelmet = 10104, kFineJacket = 10202;
// The material that an upgrade spends and that breaking a piece down pays back.
constexpr int kFibre = 50105;

class ArmorViewsTest : public GameTest {
protected:
    void Open(std::initializer_list<int> pieces, int fibre = 0) {
        server.Arrange(kAccount, [=](server::Account& account) {
            for (const int piece : pieces) account.GiveArmor(piece);
            if (fibre > 0) account.GiveItem(kFibre, fibre);
        });
        LogIn();
        UICore::Ins().Open("ArmorUpUI");
        Advance(1.5f);  // The grid fills a cell a frame.
    }
    static Handle<ArmorUIAssistant> Panel() { return UICore::Ins().GetView<ArmorUpUI>("ArmorUpUI")->Panel(); }
    static Handle<SceneObject> Cell(int index) { return &Panel()->Items().at(index)->GetObject(); }
    // Turns a config id into the id of an owned piece, which the armour calls need. It searches
    // the types from 1 upwards and returns the first match, so two pieces of the same kind can't
    // be told apart. The result is 0 if none is owned.
    static int IdOf(int armorId) {
        for (int type = 1; type <= ArmorCore::kTypeCount; ++type) {
            for (const auto& piece : ArmorCore::Ins().ArmorDatasByType(type)) {
                if (piece->config.ID == armorId) return piece->Id;
            }
        }
        return 0;
    }
};

TEST_F(ArmorViewsTest, AGridOfTwelveSlotsWithTheRestLockedAndAPieceThatCanBeWorn) {
    Open({kFineHelmet, kFineJacket}, 400);
    Screenshot("workshop-armour");
    // Integer division rounds up to full rows of four: 10 slots give 13 / 4 * 4 = 12 cells, and 12
    // slots stay 12.
    const int slots = ArmorCore::Ins().MaxSoltsCount(), cells = (slots + 3) / 4 * 4;
    ASSERT_EQ(static_cast<int>(Panel()->Items().size()), cells) << "every slot, raised to whole rows of four";
    const int unlocked = ArmorCore::Ins().UnlockedSlots(1);
    // Cells count from 0, so the ones below the unlocked number are open and the padding cells at
    // the end count as locked.
    for (int k = 0; k < cells; ++k) EXPECT_EQ(Panel()->Items()[k]->GridUnlock(), k < unlocked) << k;
    // The jacket belongs to another type, so the head tab counts a single piece.
    EXPECT_EQ(TextOf("ArmorUpUI/HeadTab/On/Count"), Format("1/{0}", unlocked));
    EXPECT_EQ(TextOf("ArmorUpUI/Material/Count"), "400");

    // An open empty slot ignores a tap; a piece opens its card.
    touch.Tap(Cell(1));
    EXPECT_FALSE(IsShown("ArmorUpUI/Tip"));
    touch.Tap(Cell(0));
    ASSERT_TRUE(IsShown("ArmorUpUI/Tip/Chosen"));
    Screenshot("workshop-armour-card");
    EXPECT_FALSE(IsShown("ArmorUpUI/Tip/Worn")) << "the workbench compares nothing";
    EXPECT_TRUE(IsShown("Chosen/Foot/Equip"));
    EXPECT_FALSE(IsShown("Chosen/Foot/UnEquip"));

    touch.Tap("Chosen/Foot/Equip");
    Settle();
    EXPECT_FALSE(IsShown("ArmorUpUI/Tip"));
    EXPECT_TRUE(IsShown("ArmorUpUI/Worn/Head/Icon"));
    EXPECT_FALSE(IsShown("ArmorUpUI/Worn/Head/Add"));

    // The worn helmet opens its card from another tab.
    touch.Tap("ArmorUpUI/ClothesTab");
    EXPECT_EQ(Panel()->CurSelectType(), 2);
    touch.Tap("ArmorUpUI/Worn/Head");
    // Tapping a worn piece switches the panel back to that piece's type before its card is shown.
    EXPECT_EQ(Panel()->CurSelectType(), 1);
    EXPECT_TRUE(IsShown("Chosen/Foot/UnEquip"));

    // The window comes back on the tab it was left on, browsing.
    touch.Tap("Chosen/Close");
    touch.Tap("ArmorUpUI/ClothesTab");
    // Choosing mode is entered on purpose before leaving: the tab must survive the reopening, but
    // the mode must return to 0.
    touch.Tap("ArmorUpUI/SplitBtn");
    touch.Tap("ArmorUpUI/Header/Back");
    UICore::Ins().Open("ArmorUpUI");
    Advance(1.5f);
    EXPECT_EQ(Panel()->CurSelectType(), 2);
    EXPECT_EQ(Panel()->CurFuncType(), 0);
    EXPECT_TRUE(IsShown("ArmorUpUI/SplitBtn"));
}

TEST_F(ArmorViewsTest, TheCharacterWindowsPageComparesAPieceWithTheOneWornAndKnowsTheLastLevel) {
    server.Arrange(kAccount, [](server::Account& account) {
        account.GiveArmor(kFineHelmet);
        account.GiveArmor(kLegendHelmet);
    });
    LogIn();
    ArmorCore::Ins().EquipArmor(IdOf(kLegendHelmet));
    Settle();
    // The page is loaded on its own without the character window around it, so the test has to
    // call OnRefresh itself to fill the grid.
    const auto page =
        AssetMgr::LoadObjectSync("UI/PlayerUI/ArmorNode", UITools::WinParent())->GetComponent<ArmorNode>();
    page->OnRefresh({});
    Advance(1.5f);
    const auto panel = page->GetComponent<ArmorUIAssistant>();
    // The legendary helmet is sorted into cell 0, so cell 1 is the fine one, which is not worn and
    // can be compared.
    touch.Tap(panel->Items().at(1));
    Screenshot("workshop-armour-compare");
    EXPECT_TRUE(IsShown("ArmorNode/Tip/Worn"));
    EXPECT_EQ(TextOf("ArmorNode/Tip/Worn/Head/QualityBadge/Quality"), Lang::Get(104027)) << "the legendary one worn";
    EXPECT_EQ(TextOf("ArmorNode/Tip/Chosen/Head/QualityBadge/Quality"), Lang::Get(104025));

    // At its last level a piece has no upgrade, only the marker.
    const auto fine = ArmorCore::Ins().GetArmorData(IdOf(kFineHelmet));
    while (!fine->IsMaxLevel()) ++fine->Level;
    // The level was raised directly in the client's data, without a request, so the card must be
    // shown again to pick it up.
    panel->ShowArmorTip(fine);
    EXPECT_TRUE(IsShown("ArmorNode/Tip/Chosen/Foot/Max"));
    EXPECT_FALSE(IsShown("ArmorNode/Tip/Chosen/Foot/UpLevel"));
}

TEST_F(ArmorViewsTest, ALockedSlotOffersAnAdvertisementAndAPieceLevelsUp) {
    Open({kFineHelmet}, 400);
    const int unlocked = ArmorCore::Ins().UnlockedSlots(1);
    // Cells count from 0, so the number of unlocked slots is also the index of the first locked
    // one.
    touch.Tap(Cell(unlocked));
    Settle();
    EXPECT_TRUE(IsShown("CommonADPopup"));
    EXPECT_EQ(TextOf("CommonADPopup/Message"), Lang::Get(104055));
    touch.Tap("CommonADPopup/Cancel");
    Settle();

    touch.Tap(Cell(0));
    EXPECT_EQ(TextOf("Chosen/Head/Level"), Lang::Get(102001, 1));
    // Read before the tap, while the card still shows the price of going from level 1 to 2.
    const int cost = std::stoi(TextOf("Chosen/Foot/UpLevel/Cost/Count"));
    touch.Tap("Chosen/Foot/UpLevel");
    Settle();
    EXPECT_EQ(TextOf("Chosen/Head/Level"), Lang::Get(102001, 2));
    EXPECT_EQ(TextOf("ArmorUpUI/Material/Count"), std::to_string(400 - cost));
    // The grid cell behind the card has to follow the new level as well.
    EXPECT_EQ(TextOf(Cell(0)), "Lv.2");

    // A refused upgrade changes nothing.
    server.RefuseNext(Cmd::ArmorUp, ErrCode::PropNotEnough);
    touch.Tap("Chosen/Foot/UpLevel");
    Settle();
    // The level stays at 2, so the client must not raise it before the server has agreed.
    EXPECT_EQ(TextOf("Chosen/Head/Level"), Lang::Get(102001, 2));
}

TEST_F(ArmorViewsTest, ChoosingPiecesToBreakDownSkipsWornOnesAndAsksTwiceForTheFinest) {
    Open({kFineHelmet, kFineHelmet, kLegendHelmet, kPlainHelmet});
    // The plain helmet is the one kind owned once at the lowest quality, so its id is unambiguous
    // and its cell is the last of the four.
    ArmorCore::Ins().EquipArmor(IdOf(kPlainHelmet));
    Settle();
    const auto& cells = Panel()->Items();
    touch.Tap("ArmorUpUI/SplitBtn");
    EXPECT_EQ(Panel()->CurFuncType(), 1);
    EXPECT_FALSE(IsShown("ArmorUpUI/ConfirmBtn"));

    // By quality, highest first: the legendary helmet, two fine ones, then the plain one that is worn.
    touch.Tap(Cell(3));
    // This index is the first locked slot; in choosing mode a tap on it must not add anything.
    touch.Tap(Cell(ArmorCore::Ins().UnlockedSlots(1)));
    EXPECT_TRUE(Panel()->SplitIdList().empty()) << "worn pieces and locked slots are not chosen";
    touch.Tap(Cell(1));
    EXPECT_TRUE(IsShown("ArmorUpUI/ConfirmBtn"));
    touch.Tap(Cell(1));
    EXPECT_FALSE(IsShown("ArmorUpUI/ConfirmBtn")) << "the last piece taken back hides the button";

    touch.Tap(Cell(0));
    // Now one legendary and one fine piece are chosen, which leaves the second fine helmet as a
    // control.
    touch.Tap(Cell(1));
    EXPECT_TRUE(cells[0]->IsSelect());
    const ArmorCore& core = ArmorCore::Ins();
    // Added up before confirming, because the two pieces are gone from the grid afterwards.
    const int yield =
        core.GetDecomposeReturnCount(cells[0]->Data()->Id) + core.GetDecomposeReturnCount(cells[1]->Data()->Id);
    EXPECT_EQ(Panel()->SplitCount(), yield);
    touch.Tap("ArmorUpUI/ConfirmBtn");
    Settle();
    Advance(0.5f);
    Screenshot("workshop-armour-break-down");
    EXPECT_EQ(TextOf("CommonTextPopup/Message"), Lang::Get(104031, yield));
    touch.Tap("CommonTextPopup/Confirm");
    Settle();
    // Two of the four helmets are left: the second fine one and the plain one that is worn.
    EXPECT_EQ(ArmorCore::Ins().ArmorDatasByType(1).size(), 2u);
    // The account started without fibre, so the whole balance is what the two pieces paid back.
    EXPECT_EQ(BagCore::Ins().GetItemNum(kFibre), yield);
    EXPECT_EQ(Panel()->CurFuncType(), 0) << "breaking down ends the choosing";
}

}  // namespace
}  // namespace nf
