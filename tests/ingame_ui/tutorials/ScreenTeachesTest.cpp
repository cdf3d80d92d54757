/*
 * Plays the lessons that lead from a button of the game display into another window and on to the
 * action that ends them, by touching the real controls. Enter arranges the account on the server
 * before the login, and a lesson then starts from a TeachEvent or from what causes it in play,
 * such as new armour. At each stage CanReach tells which controls the mask leaves open. A lesson
 * that cannot start yet may sit in TeachCore's waiting list, which is tried again when the display
 * comes back or when another lesson ends, so the order of opening and closing windows matters.
 */
#include "ingame_ui/tutorials/ScreenTeaches.h"

#include "framework/CfgCore.h"
#include "framework/EventTool.h"
#include "framework/TimeTools.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "ingame_ui/GameUI.h"
#include "ingame_ui/GameUIControls.h"
#include "ingame_ui/GameUIMenu.h"
#include "ingame_ui/tutorials/GameUITeaches.h"
#include "ingame_ui/tutorials/TeachCore.h"
#include "ingame_ui/tutorials/TeachMaskUI.h"
#include "level/LevelCore.h"
#include "level/LevelIds.h"
#include "level/points/LevelPoint.h"
#include "level/props/PropBase.h"
#include "protocol/Cmd.h"
#include "screens/character/ItemDetailUI.h"
#include "screens/character/PlayerUI.h"
#include "screens/shop/DrawWeaponUI.h"
#include "screens/workshop/ArmorViews.h"
#include "screens/workshop/SynthesisUI.h"
#include "screens/workshop/WeaponPanel.h"
#include "server/rules/Account.h"
#include "services/ArmorCore.h"
#include "services/BagCore.h"
#include "services/Ids.h"
#include "services/SynthesisCore.h"
#include "services/WeaponCore.h"
#include "services/WeaponData.h"
#include "support/GameTest.h"

namespace nf {
namespace {

constexpr int kPistol = 1010201;
// A piece for armour slot 1, the slot that the equip lesson's test looks into at its end.
constexpr int kFineHelmet = 10102;
// The herb is what the pill's formula consumes: two of them are enough to make it, one is not.
constexpr int kPill = 50201, kHerb = 50303;

class ScreenTeachesTest : public GameTest {
protected:
    /// In the test level, armed, with the display's own lessons behind the player, and whatever else `arrange` gives.
    void Enter(std::function<void(server::Account&)> arrange = {}) {
        // This has to come before LogIn, so that the player arrives with the weapon and the
        // records already in place.
        server.Arrange(kAccount, [&](server::Account& account) {
            account.SetRevivePoint(kTestRevivePoint);
            account.GiveWeapon(kPistol);
            account.Equip(kPistol);
            // The display stays in its walk-only layout until the sprint lesson is recorded, and
            // the buttons these lessons point at would be missing from it.
            for (const TeachName had : {TeachName::MoveRotateTeach, TeachName::RuningTeach, TeachName::CrouchTeach})
                account.FinishTutorial(static_cast<int>(had));
            // Runs last, so that a test can alter what was given above, as the one that finds the
            // pistol and sets its level to 2 does.
            if (arrange) arrange(account);
        });
        LogIn();
        EnterGame(true);
        display = GameUI::Get();
        ASSERT_TRUE(display);
    }
    static void Trigger(const char* name) { EventTool::Send(EventKey::TeachEvent, std::string(name)); }
    static TeachMaskUI& Mask() { return *TeachMaskUI::Instance(); }
    static bool Running(TeachName name) { return TeachCore::Ins().IsTeachRunning(name); }
    static Handle<PlayerUI> Character() { return UICore::Ins().GetView<PlayerUI>(PlayerUI::kName); }
    // The character window must be open and its armour page present before this is called, as each
    // link of the chain is dereferenced directly; the same holds for the weapons page below.
    static ArmorUIAssistant& ArmourView() {
        return *Character()->Page(PlayerUI::Armour)->GetComponent<ArmorNode>()->Panel();
    }
    static WeaponPanel& WeaponsPage() { return *Character()->Page(PlayerUI::Weapons)->GetComponent<WeaponNode>(); }

    /// Nothing of the lesson is left over the screen, and neither the game nor the input is held by it.
    static void ExpectLetGo(TeachName name) {
        // The pause is deliberately not among these checks: a lesson often ends inside the
        // character window, which holds the game itself until Back closes it. Tests check the
        // pause after that.
        EXPECT_FALSE(Running(name));
        EXPECT_FALSE(TeachCore::Ins().CurTeaching());
        EXPECT_FALSE(Mask().GetCurrentIsShow());
        EXPECT_EQ(Mask().GetObject().ChildCount(), 0);
        EXPECT_FALSE(UILocker::IsUILocked());
    }
    /// The lesson has ended on what it asked, and is recorded.
    static void ExpectLearnt(TeachName name) {
        ExpectLetGo(name);
        EXPECT_TRUE(TeachCore::Ins().IsTeachComplete(name));
    }
    /// Leaves whatever window is shown for the display, whose refresh lets a waiting lesson try again.
    void BackToDisplay() {
        // Goes back at most four times, so that a window that will not close makes the test fail
        // instead of hang. If the display is already shown, nothing is done.
        for (int windows = 0; windows < 4 && !IsShown("GameUI/Menu"); ++windows) {
            UICore::Ins().Back();
            Settle();
        }
    }

    Handle<GameUI> display;
};

TEST_F(ScreenTeachesTest, TheDrawLessonLeadsFromItsCardThroughTheSupplyButtonToOneDraw) {
    // A single ticket, so that one draw brings the count to 0.
    Enter([](server::Account& account) { account.GiveItem(ItemId::DrawTicket, 1); });
    Trigger("ArsenalTeach");
    ASSERT_TRUE(Running(TeachName::ArsenalTeach));
    EXPECT_TRUE(TimeTools::IsPause());
    EXPECT_TRUE(IsShown("ArsenalTeach/Text/Card"));
    EXPECT_FALSE(Touches::CanReach(display->menu->suplyBtn)) << "the card comes first";
    Screenshot("draw-lesson-card");

    touch.Tap("ArsenalTeach/Card/Ok");
    Advance(0.4f);  // The panel of further buttons fades in.
    EXPECT_TRUE(IsShown("ArsenalTeach/Supply"));
    EXPECT_TRUE(Touches::CanReach(display->menu->suplyBtn));
    EXPECT_FALSE(Touches::CanReach(display->menu->settingBtn)) << "the panel's other buttons stay under the mask";
    Screenshot("draw-lesson-supply");

    touch.Tap(display->menu->suplyBtn);
    Settle();
    const Handle<DrawWeaponUI> draw = UICore::Ins().GetView<DrawWeaponUI>(DrawWeaponUI::kName);
    ASSERT_TRUE(draw && draw->GetObject().IsActiveSelf());
    EXPECT_TRUE(IsShown("ArsenalTeach/Draw"));
    // Drawing ten and going back both stay under the mask, so the player can neither spend more
    // than the lesson asks nor walk out of it halfway.
    EXPECT_FALSE(Touches::CanReach("DrawWeaponUI/Ten"));
    EXPECT_FALSE(Touches::CanReach("DrawWeaponUI/Header/Back"));
    Advance(0.3f);
    Screenshot("draw-lesson-one");

    // The draw spends the ticket, which sends the lesson's trigger again over the draw window.
    const int lotteries = server.Count(Cmd::WeaponLottery.id);
    touch.Tap(draw->OneBtn());
    Settle();
    // Counted from just before the tap, so the result does not depend on earlier requests.
    EXPECT_EQ(server.Count(Cmd::WeaponLottery.id), lotteries + 1);
    EXPECT_EQ(BagCore::Ins().GetItemNum(ItemId::DrawTicket), 0);
    ExpectLearnt(TeachName::ArsenalTeach);

    // The prizes are shown and the player goes back; the trigger that came meanwhile brings nothing.
    for (int popup = 0; popup < 6 && UICore::Ins().CurrentPopup(); ++popup) {
        Advance(3);
        if (const auto shown = UICore::Ins().CurrentPopup()) UICore::Ins().ClosePopup();
        Settle();
    }
    BackToDisplay();
    EXPECT_FALSE(TeachCore::Ins().CurTeaching());
    // An empty list shows that the trigger sent during the lesson was dropped, not kept to start
    // the lesson again on the display.
    EXPECT_TRUE(TeachCore::Ins().WaitingTeaches().empty());
    EXPECT_FALSE(TimeTools::IsPause());
}

TEST_F(ScreenTeachesTest, TheArmourLessonWaitsOutAPopupThenLeadsToPuttingTheNewPieceOn) {
    Enter();
    // The popup has to be up before the armour arrives, so that the trigger sent by the new piece
    // finds the screen taken.
    UICore::Ins().PopupOnlyDetail(UIPopup::CommonText, [] {}, [] {}, "OK", "", {std::string("Hello")});
    Settle();
    ArmorCore::Ins().GetNewArmor(kFineHelmet);
    Settle();
    EXPECT_FALSE(TeachCore::Ins().CurTeaching()) << "not over a popup";
    // No test code sends EquipTeach here: gaining the piece does. The trigger is kept by name and
    // exactly once.
    EXPECT_EQ(TeachCore::Ins().WaitingTeaches(), std::vector<std::string>{"EquipTeach"});
    touch.Tap("CommonTextPopup/Confirm");
    Settle();
    EXPECT_FALSE(TeachCore::Ins().CurTeaching()) << "the display has not been refreshed yet";

    // Closing the popup did not refresh the display, but leaving a whole window does, and that
    // refresh is what takes the lesson off the waiting list.
    UICore::Ins().Open("SettingUI");
    UICore::Ins().Back();
    ASSERT_TRUE(Running(TeachName::EquipTeach));
    EXPECT_TRUE(TeachCore::Ins().WaitingTeaches().empty());
    EXPECT_TRUE(TimeTools::IsPause());
    EXPECT_FALSE(Touches::CanReach(display->menu->bagBtn));
    Screenshot("armour-lesson-role");

    touch.Tap(display->menu->roleBtn);
    ASSERT_TRUE(Character());
    EXPECT_TRUE(IsShown("EquipTeach/Tab"));
    EXPECT_FALSE(Touches::CanReach("PlayerUI/Tabs/Weapons"));
    EXPECT_FALSE(Running(TeachName::WeaponLvUpTeach)) << "one lesson at a time";
    Screenshot("armour-lesson-tab");

    touch.Tap("PlayerUI/Tabs/Armour");
    Advance(0.5f);
    EXPECT_EQ(Character()->CurShowIdx(), PlayerUI::Armour);
    EXPECT_TRUE(IsShown("EquipTeach/Piece"));
    ASSERT_FALSE(ArmourView().Items().empty());
    // The helmet is the only piece the test has given, so the first card in the list must be the
    // one the lesson points at.
    const Handle<UIArmorItem> first = ArmourView().Items().front();
    ASSERT_TRUE(first->Data());
    EXPECT_EQ(first->Data()->config.ID, kFineHelmet);
    Screenshot("armour-lesson-piece");

    touch.Tap(first);
    EXPECT_TRUE(IsShown("EquipTeach/Equip"));
    const Handle<UIBtnBase> equip = ArmourView().CurSelectItem()->EquipButton();
    EXPECT_TRUE(Touches::CanReach(equip));
    Screenshot("armour-lesson-equip");

    touch.Tap(equip);
    Settle();
    // The lesson ends on the real action: one request to wear the piece, and slot 1 filled by it.
    EXPECT_EQ(server.Count(Cmd::UseArmor.id), 1);
    EXPECT_TRUE(ArmorCore::Ins().EquippedArmor(1));
    ExpectLearnt(TeachName::EquipTeach);
    touch.Tap("PlayerUI/Header/Back");
    // It is the closing of the character window that lets the game run again, not the end of the
    // lesson.
    EXPECT_FALSE(TimeTools::IsPause());
}

// The shop's tip for a player out of rounds lets him walk on while it shows; armour found meanwhile waits for its end.
TEST_F(ScreenTeachesTest, ArmourFoundWhileTheShopsTipShowsBringsItsLessonOnceTheTipHasGone) {
    Enter();
    Trigger("ShopFreeBulletTeach");
    ASSERT_TRUE(Running(TeachName::ShopFreeBulletTeach));
    ArmorCore::Ins().GetNewArmor(kFineHelmet);
    Settle();
    EXPECT_TRUE(Running(TeachName::ShopFreeBulletTeach));
    // The running tip is not replaced, even though it neither pauses the game nor blocks touches;
    // the newcomer is queued behind it.
    EXPECT_EQ(TeachCore::Ins().WaitingTeaches(), std::vector<std::string>{"EquipTeach"});

    // One second past the tip's own length. No window opens or closes in between, so the end of
    // the tip alone has to make TeachCore try its waiting list.
    Advance(ShopFreeBulletTeach::kSeconds + 1);
    EXPECT_TRUE(TeachCore::Ins().IsTeachComplete(TeachName::ShopFreeBulletTeach));
    ASSERT_TRUE(Running(TeachName::EquipTeach));
    EXPECT_TRUE(TeachCore::Ins().WaitingTeaches().empty());
    touch.Tap(display->menu->roleBtn);
    EXPECT_TRUE(IsShown("EquipTeach/Tab"));
}

TEST_F(ScreenTeachesTest, AnArmourLessonWhoseEquipButtonIsHiddenLetsThePlayerGoUnrecorded) {
    // The only piece is worn already: its card offers no equip button to press.
    Enter([](server::Account& account) { account.FindArmor(account.GiveArmor(kFineHelmet).id())->set_isuse(1); });
    // Sent by hand, because a piece that is already worn when the player logs in is not a new find
    // that would bring the lesson.
    Trigger("EquipTeach");
    touch.Tap(display->menu->roleBtn);
    touch.Tap("PlayerUI/Tabs/Armour");
    Advance(0.5f);
    touch.Tap(ArmourView().Items().front());
    // The last step has no button to lift. The lesson must then end and take its mask away, or the
    // player would be shut in with nothing to press.
    EXPECT_FALSE(IsShown("Chosen/Foot/Equip"));
    ExpectLetGo(TeachName::EquipTeach);
    // Left unrecorded, as the player never got to put a piece on; a later trigger can bring the
    // lesson again.
    EXPECT_FALSE(TeachCore::Ins().IsTeachComplete(TeachName::EquipTeach));
    EXPECT_TRUE(Touches::CanReach("PlayerUI/Header/Back"));
    touch.Tap("PlayerUI/Header/Back");
    EXPECT_FALSE(TimeTools::IsPause());
}

TEST_F(ScreenTeachesTest, TheArmourTabLessonComesInTheCharacterWindowOnlyAndPointsAtTheFirstPiece) {
    Enter([](server::Account& account) {
        account.FindWeapon(kPistol)->set_level(2);
        account.GiveArmor(kFineHelmet);
        account.GiveItem(ItemId::ArmorMaterial, 5000);
    });
    // The workbench sends the trigger too, but the tabs it points into are not on screen there.
    UICore::Ins().Open("WorkbenchUI");
    Settle();
    EXPECT_FALSE(TeachCore::Ins().CurTeaching());
    // Sending the trigger by hand as well makes the check independent of what the workbench sent:
    // it is the window on screen that rules the lesson out.
    Trigger("EquipLvUpTeach");
    EXPECT_FALSE(TeachCore::Ins().CurTeaching());
    BackToDisplay();

    touch.Tap(display->menu->roleBtn);
    // Opening the character window is enough to start the lesson; the test sends no trigger at
    // this point.
    ASSERT_TRUE(Running(TeachName::EquipLvUpTeach));
    EXPECT_FALSE(Touches::CanReach("PlayerUI/Header/Back"));
    Screenshot("armour-tab-lesson-tab");

    touch.Tap("PlayerUI/Tabs/Armour");
    Advance(0.5f);
    EXPECT_TRUE(IsShown("EquipLvUpTeach/Piece"));
    const Handle<UIArmorItem> first = ArmourView().Items().front();
    EXPECT_TRUE(Touches::CanReach(first));
    Screenshot("armour-tab-lesson-piece");

    touch.Tap(first);
    Settle();
    // Choosing the piece completes this lesson. Unlike the equip lesson, it asks for nothing to be
    // done with the card that opens.
    ExpectLearnt(TeachName::EquipLvUpTeach);
    EXPECT_TRUE(IsShown("Chosen/Foot/Upgrade") || IsShown("Chosen")) << "the piece's card is open";
    touch.Tap("PlayerUI/Header/Back");
    EXPECT_FALSE(TimeTools::IsPause());
}

TEST_F(ScreenTeachesTest, TheWeaponLessonRaisesThePistolAndARefusedSaveLeavesItToComeAgain) {
    // Silver far beyond the price of one level, since the lesson starts only if the upgrade can be
    // paid for.
    Enter([](server::Account& account) { account.GiveItem(ItemId::Silver, 50000); });
    ASSERT_EQ(WeaponCore::Ins().GetWeaponData(kPistol)->Level(), 1);

    touch.Tap(display->menu->roleBtn);
    // Started by the opening of the window itself, with the pistol at level 1 and its price in the
    // bag.
    ASSERT_TRUE(Running(TeachName::WeaponLvUpTeach));
    EXPECT_FALSE(Touches::CanReach("PlayerUI/Tabs/Armour"));
    Screenshot("weapon-lesson-tab");

    touch.Tap("PlayerUI/Tabs/Weapons");
    Advance(0.5f);
    EXPECT_TRUE(IsShown("WeaponLvUpTeach/Upgrade"));
    ASSERT_TRUE(WeaponsPage().Selected());
    EXPECT_EQ(WeaponsPage().Selected()->config.ID, kPistol);
    const Handle<UIBtnBase> upgrade = WeaponsPage().LvUpButton();
    EXPECT_TRUE(Touches::CanReach(upgrade));
    Screenshot("weapon-lesson-upgrade");

    // The pistol is raised, but the server will not record the lesson.
    server.RefuseNext(Cmd::BeginnerTask, ErrCode::ParamException);
    // Two requests follow from this tap, one for the upgrade and one for the record, and only the
    // record is refused. The pistol therefore goes from level 1 to 2 and keeps it, while the
    // lesson closes as if it had never been given.
    touch.Tap(upgrade);
    Settle();
    EXPECT_EQ(WeaponCore::Ins().GetWeaponData(kPistol)->Level(), 2);
    ExpectLetGo(TeachName::WeaponLvUpTeach);
    EXPECT_FALSE(TeachCore::Ins().IsTeachComplete(TeachName::WeaponLvUpTeach));
    touch.Tap("PlayerUI/Header/Back");
    EXPECT_FALSE(TimeTools::IsPause());
}

TEST_F(ScreenTeachesTest, TheWeaponLessonWaitsUntilTheBagHoldsThePriceOfTheUpgrade) {
    // The config tables must be loaded before the row below can be read and changed, and Enter
    // comes too late for that because the account's gifts depend on the price.
    Boot();
    // The price of the pistol's second level. The row names gold, which the server does not take for a level: the
    // price is still in silver, and a purse full of gold pays none of it.
    constexpr int kGold = 50102;
    // The key is the weapon's number times a thousand plus one, here 1010201001. The row is
    // changed in place, so all code that reads this table during the test sees the altered cost.
    auto& row = const_cast<WeaponUpConfig&>(CfgCore::Configs().TbWeaponUpConfig.Get(kPistol * 1000 + 1));
    // The amount comes from the table, so the test follows a change of the price; only the
    // currency is fixed here.
    const RewardObj price{.RewardID = ItemId::Silver, .RewardNum = row.Cost.at(0).RewardNum};
    row.Cost.at(0).RewardID = kGold;
    Enter([&price](server::Account& account) {
        account.GiveItem(price.RewardID, price.RewardNum);
        account.GiveItem(kGold, 5000);
    });
    // As a newcomer stands when the character window first opens: a few coins short.
    constexpr int kShort = 12;
    // With a price of 100, for example, 88 would be left of what was given. The 5000 gold stays in
    // the bag and must not count towards it.
    BagCore::Ins().ReduceItem(price.RewardID, kShort);

    touch.Tap(display->menu->roleBtn);
    EXPECT_FALSE(Running(TeachName::WeaponLvUpTeach)) << "the lesson would ask for what cannot be paid";
    EXPECT_FALSE(Mask().GetCurrentIsShow());
    touch.Tap("PlayerUI/Header/Back");
    // Not starting is different from being finished: the lesson has to remain open for a later
    // visit.
    EXPECT_FALSE(TeachCore::Ins().IsTeachComplete(TeachName::WeaponLvUpTeach));

    // Once the fights have paid for it, the lesson comes with the next showing, and its upgrade goes through.
    BagCore::Ins().AddItemLocal(price.RewardID, kShort);
    touch.Tap(display->menu->roleBtn);
    ASSERT_TRUE(Running(TeachName::WeaponLvUpTeach));
    touch.Tap("PlayerUI/Tabs/Weapons");
    Advance(0.5f);
    touch.Tap(WeaponsPage().LvUpButton());
    Settle();
    EXPECT_EQ(WeaponCore::Ins().GetWeaponData(kPistol)->Level(), 2);
    EXPECT_FALSE(UICore::Ins().CurrentPopup()) << "nothing sends the player to the shop";
    // The gold is untouched, which shows that the level was paid for in silver although the row
    // names gold.
    EXPECT_EQ(BagCore::Ins().GetItemNum(kGold), 5000);
    ExpectLearnt(TeachName::WeaponLvUpTeach);
}

TEST_F(ScreenTeachesTest, TheCraftingLessonPointsAtAFormulaThatCanBeMadeAndEndsOnTheMaking) {
    Enter([](server::Account& account) {
        account.UnlockFormulaFor(kPill);
        account.GiveItem(kHerb, 3);
    });
    // The refresh looks for formulas that can be made and, finding one, brings the lesson without
    // an event sent by the test.
    SynthesisCore::Ins().RefreshRedPoint();
    ASSERT_TRUE(Running(TeachName::SynthesisTeach));
    EXPECT_TRUE(TimeTools::IsPause());
    Advance(0.4f);
    EXPECT_TRUE(Touches::CanReach(display->menu->composeBtn));
    // Both buttons belong to the panel that has just faded in, yet only the one the lesson needs
    // is lifted above the mask.
    EXPECT_FALSE(Touches::CanReach(display->menu->settingBtn));
    Screenshot("crafting-lesson-compose");

    touch.Tap(display->menu->composeBtn);
    Settle();
    const Handle<SynthesisUI> crafting = UICore::Ins().GetView<SynthesisUI>(SynthesisUI::kName);
    ASSERT_TRUE(crafting && crafting->GetObject().IsActiveSelf());
    // The window is already open here, but the lesson's next stage comes a moment later, once
    // there is a formula card to point at.
    EXPECT_FALSE(IsShown("SynthesisTeach/Formula")) << "the window lays its formulas out first";
    Advance(0.3f);
    ASSERT_TRUE(IsShown("SynthesisTeach/Formula"));
    // Make stays covered until a formula is chosen, so the steps cannot be taken out of order.
    EXPECT_FALSE(Touches::CanReach("SynthesisUI/Make"));
    EXPECT_TRUE(Touches::CanReach(crafting->Tabs().front()));
    Screenshot("crafting-lesson-formula");

    touch.Tap(crafting->Tabs().front());
    EXPECT_TRUE(IsShown("SynthesisTeach/Make"));
    EXPECT_TRUE(Touches::CanReach(crafting->SynthesisButton()));
    Screenshot("crafting-lesson-make");

    touch.Tap(crafting->SynthesisButton());
    Settle();
    // One request for one pill: the lesson ends on a making that really reached the server.
    EXPECT_EQ(server.Count(Cmd::MakeProp.id), 1);
    ExpectLearnt(TeachName::SynthesisTeach);
}

// The herb that completes a formula is the first of its kind: its window opens before the herb is in the bag, so the
// lesson does not start on the display only to be covered, mask and all, by the window.
TEST_F(ScreenTeachesTest, AFirstFindThatMakesAFormulaPossibleShowsItsWindowAndTheCraftingLessonWaitsForTheDisplay) {
    // A herb lying in the test level, picked up below through the same Interact call that play
    // uses.
    constexpr int kHerbProp = 900000401;
    Enter([](server::Account& account) {
        account.UnlockFormulaFor(kPill);
        // One herb is too few, so the lesson cannot start on entering; the one picked up makes two
        // and completes the formula.
        account.GiveItem(kHerb, 1);
    });
    const Handle<LevelPoint> herb = LevelCore::Ins().GetPoint(kHerbProp);
    // The point has to be loaded, since its prop instance is used directly on the next line.
    ASSERT_TRUE(herb && herb->IsLoaded());
    ASSERT_EQ(herb->Instance<PropBase>()->Interact(), InteractResult::Success);
    Settle();
    EXPECT_EQ(BagCore::Ins().GetItemNum(kHerb), 2);
    // The find's own window has won the screen, and the checks below make sure that no mask lies
    // over it and that its Back button can be pressed.
    EXPECT_TRUE(UICore::Ins().IsUIOpened(ItemDetailUI::kName));
    EXPECT_FALSE(TeachCore::Ins().CurTeaching()) << "not under the window";
    EXPECT_FALSE(Mask().GetCurrentIsShow());
    EXPECT_TRUE(Touches::CanReach("ItemDetailUI/Back"));

    touch.Tap("ItemDetailUI/Back");
    Settle();
    // The refresh is repeated now that the display is free; the two herbs are still in the bag, so
    // this time the lesson may start.
    SynthesisCore::Ins().RefreshRedPoint();
    ASSERT_TRUE(Running(TeachName::SynthesisTeach));
    Advance(0.4f);
    EXPECT_TRUE(Touches::CanReach(display->menu->composeBtn));
}

TEST_F(ScreenTeachesTest, TheCraftingLessonEndsAtOnceWhenTheWindowOffersNothingToMake) {
    // The formula is known but no herb is given. The trigger sent below starts the lesson
    // directly, without the check for something to make.
    Enter([](server::Account& account) { account.UnlockFormulaFor(kPill); });
    // The formula could be made when the trigger came; the herbs are gone by the time the window opens.
    Trigger("SynthesisTeach");
    ASSERT_TRUE(Running(TeachName::SynthesisTeach));
    Advance(0.4f);
    touch.Tap(display->menu->composeBtn);
    Settle();
    // The lesson looks for a formula only after this short wait, so the outcome cannot be checked
    // before it has passed.
    Advance(0.3f);
    Settle();
    // Recorded although nothing was made, unlike the equip lesson without its button, which stays
    // unrecorded and may come again.
    ExpectLearnt(TeachName::SynthesisTeach);
    EXPECT_TRUE(Touches::CanReach("SynthesisUI/Header/Back") || Touches::CanReach("SynthesisUI/Close"));
}

TEST_F(ScreenTeachesTest, TheTalentLessonWaitsForTheDisplayThenLeadsToTheTalentsTab) {
    Enter();
    UICore::Ins().Open("SettingUI");
    Trigger("TalentTeach");
    EXPECT_FALSE(TeachCore::Ins().CurTeaching()) << "not over another window";
    UICore::Ins().Back();
    // Checked straight after Back with no wait between, so the lesson has to start as part of the
    // display's return.
    ASSERT_TRUE(TeachCore::Ins().IsTeachRunning(TeachName::TalentTeach));
    EXPECT_TRUE(TeachCore::Ins().WaitingTeaches().empty());
    EXPECT_TRUE(TimeTools::IsPause());
    EXPECT_FALSE(Touches::CanReach(display->controls->crouchBtn)) << "only the role button is lifted";
    Screenshot("talent-lesson-role");

    touch.Tap(display->menu->roleBtn);
    const Handle<PlayerUI> window = Character();
    ASSERT_TRUE(window);
    EXPECT_TRUE(IsShown("TalentTeach/Tab"));
    // The other tabs stay covered, so the player cannot wander off to another page while the
    // lesson points at this one.
    EXPECT_FALSE(Touches::CanReach("PlayerUI/Tabs/Bag"));
    Screenshot("talent-lesson-tab");

    touch.Tap("PlayerUI/Tabs/Talents");
    Settle();
    EXPECT_EQ(window->CurShowIdx(), PlayerUI::Talents);
    ExpectLearnt(TeachName::TalentTeach);

    // Once learnt, the tab is only a tab, and closing the window lets the game go on.
    const int saves = server.Count(Cmd::BeginnerTask.id);
    // Leaving the tab and returning repeats the very tap that ended the lesson; a handler left
    // behind on the button would send a second record.
    touch.Tap("PlayerUI/Tabs/Attributes");
    touch.Tap("PlayerUI/Tabs/Talents");
    Settle();
    EXPECT_EQ(server.Count(Cmd::BeginnerTask.id), saves);
    touch.Tap("PlayerUI/Header/Back");
    EXPECT_FALSE(TimeTools::IsPause());
}

}  // namespace
}  // namespace nf
