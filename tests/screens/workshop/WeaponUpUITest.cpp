/*
 * Checks the workbench's weapon page from the text of its lines down to the coins and levels kept
 * by the test server. The fixture arranges weapons and coins on the account, logs in and opens the
 * page, and the tests then tap buttons and compare labels, red points, bag counts and the number
 * of requests sent. Prices and limits are mostly read from the config tables, so Boot or a login
 * has to come before they are used. Several tests hand out exactly the amount a purchase costs, so
 * that the next attempt meets a shortage.
 */
#include "screens/workshop/WeaponPanel.h"
#include "screens/workshop/WeaponParts.h"
#include "services/WeaponData.h"

#include "config/WeaponRecords.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/CfgCore.h"
#include "framework/Lang.h"
#include "framework/ui/UICore.h"
#include "protocol/Cmd.h"
#include "server/rules/Account.h"
#include "services/BagCore.h"
#include "services/WeaponCore.h"
#include "support/GameTest.h"

namespace nf {
namespace {

constexpr int kGlock = 1010201, kJericho = 1010202, kUzi = 1020201;
constexpr int kCoins = 50101;

class WeaponUpUITest : public GameTest {
protected:
    // Can follow an earlier Arrange on the same account: what that one gave is kept and this adds
    // to it. It ends with the login, so whatever the client should see at the start must be
    // arranged before or inside this call. Passing 0 coins gives no coin item at all.
    void Arm(int coins, std::initializer_list<std::pair<int, int>> weapons) {
        server.Arrange(kAccount, [=](server::Account& account) {
            for (const auto& [id, level] : weapons) {
                account.GiveWeapon(id);
                account.FindWeapon(id)->set_level(level);
            }
            if (coins > 0) account.GiveItem(kCoins, coins);
        });
        LogIn();
    }
    void OpenWorkbenchWeapons() {
        UICore::Ins().Open("WeaponUpUI");
        Settle();
        Advance(0.5f);
    }
    static Handle<WeaponPanel> Panel() { return UICore::Ins().GetView<WeaponUpUI>("WeaponUpUI")->Panel(); }
    // Looks the weapon up afresh on each call, so that a level read after a request reflects the
    // reply.
    static WeaponCore::Weapon Weapon(int id) { return WeaponCore::Ins().GetWeaponData(id); }
};

// A part's bonuses are written in the general number format: the digits that the value has, up to a float's seven, and
// no fixed decimals, so neither "15.00%" nor a rounded "12.35%".
TEST_F(WeaponUpUITest, APartsBonusesAreWrittenInTheGeneralNumberFormat) {
    // The line's text comes from the language data, which has to be loaded before a bonus can be
    // described.
    Boot();
    constexpr int kDamageLine = 303101;  // "Damage +{0}"
    struct Case {
        float value;
        int desType;
        const char* shown;
    };
    // A desType of 1 shows the value times 100 with a percent sign, and 0 shows it as it is. One
    // third is the telling case: as a float times 100 it comes to about 33.333336, which in seven
    // digits is 33.33334 and not 33.33333.
    for (const Case& one :
         {Case{0.15f, 1, "15%"}, Case{0.125f, 1, "12.5%"}, Case{0.12345f, 1, "12.345%"}, Case{1.0f / 3, 1, "33.33334%"},
          Case{4, 0, "4"}, Case{2.5f, 0, "2.5"}, Case{0.0625f, 0, "0.0625"}}) {
        WeaponPartConfig config;
        config.WeaponEntry.push_back({.WeaponEntryType = WeaponEntry::Atk,
                                      .WeaponEntryDes = kDamageLine,
                                      .WeaponEntryNum = {one.value},
                                      .DesType = {one.desType}});
        EXPECT_EQ(DescribeWeaponPart({.config = &config}),
                  "Damage +<color=#DBBA57>" + std::string(one.shown) + "</color>")
            << one.value;
    }
}

TEST_F(WeaponUpUITest, LevelsTheChosenWeaponUpForCoins) {
    Arm(5000, {{kGlock, 3}, {kJericho, 1}, {kUzi, 1}});
    OpenWorkbenchWeapons();
    Screenshot("workshop-weapons");
    ASSERT_TRUE(Panel()->Selected());
    // No weapon has been tapped yet, so this also fixes which of the three is selected when the
    // page opens.
    EXPECT_EQ(Panel()->Selected()->config.ID, kGlock);
    // The balance and the price are both read before the tap. The price sits on the row of the
    // current level, so after the upgrade the same expression would give the cost of going from 4
    // to 5.
    const int before = BagCore::Ins().GetItemNum(kCoins);
    const int64_t cost = Weapon(kGlock)->UpConfig().Cost.at(0).RewardNum;
    EXPECT_EQ(TextOf("WeaponUpUI/LvUp"), std::to_string(cost));
    touch.Tap("WeaponUpUI/LvUp");
    Settle();
    EXPECT_EQ(Weapon(kGlock)->Level(), 4);
    EXPECT_EQ(BagCore::Ins().GetItemNum(kCoins), before - cost);
    // Compares just the leading digit, since the text may go on with the increment for the next
    // level.
    EXPECT_EQ(TextOf("WeaponUpUI/LevelStat/Value").substr(0, 1), "4");
}

TEST_F(WeaponUpUITest, ALevelIsPaidInSilverWhateverItemItsRowNames) {
    constexpr int kGold = 50102;
    // A row's ID is the weapon's ID times 1000 plus the level, so level 3 of this pistol is
    // 1010201003.
    constexpr int kLevel3 = kGlock * 1000 + 3, kLevel4 = kGlock * 1000 + 4;
    Boot();
    const auto& rows = CfgCore::Configs().TbWeaponUpConfig;
    // Read after Boot has loaded the tables. The loop below replaces the item in each cost and
    // leaves its amount, so this number stays the price that the server charges.
    const int64_t price = rows.Get(kLevel3).Cost.at(0).RewardNum;
    // The shipped rows all name silver; these name gold, which the server does not take for a level.
    for (const int row : {kLevel3, kLevel4}) const_cast<WeaponUpConfig&>(rows.Get(row)).Cost.at(0).RewardID = kGold;
    // The gold is there to tempt the page: a check that followed the row's item would find 5000
    // and think the level affordable.
    server.Arrange(kAccount, [](server::Account& account) { account.GiveItem(kGold, 5000); });
    Arm(static_cast<int>(price), {{kGlock, 3}});
    OpenWorkbenchWeapons();
    EXPECT_TRUE(IsShown("WeaponUpUI/LvUp/RedPoint"));
    // The list is rebuilt before it is counted, so each call judges the present balance. Comparing
    // with 1 also catches a weapon type listed twice.
    const auto workbenchDot = [] {
        WeaponCore::Ins().CheckRedPoint();
        return std::ranges::count(WeaponCore::Ins().WeaponTypeRedPointList, WeaponType::Pistol) == 1;
    };
    EXPECT_TRUE(workbenchDot()) << "the workbench's dot counts the price in silver too";
    touch.Tap("WeaponUpUI/LvUp");
    Settle();
    EXPECT_EQ(Weapon(kGlock)->Level(), 4);
    // Arm gave exactly the price of one level, so the silver is used up while the gold is
    // untouched.
    EXPECT_EQ(BagCore::Ins().GetItemNum(kCoins), 0);
    EXPECT_EQ(BagCore::Ins().GetItemNum(kGold), 5000);

    // Gold enough for the next level, and no silver.
    EXPECT_FALSE(IsShown("WeaponUpUI/LvUp/RedPoint"));
    EXPECT_FALSE(workbenchDot());
    touch.Tap("WeaponUpUI/LvUp");
    Settle();
    // This second tap ends in a message on the client. The request count below stays at 1, which
    // shows that the server was not asked.
    EXPECT_EQ(TextOf("CommonTextPopup/Message"), Lang::Get(106004));
    Step(30);
    Screenshot("workshop-short-of-scrap");
    EXPECT_EQ(server.Count(Cmd::WeaponUp), 1);
    // Looks at the server's own account as well, so the result does not rest on the client's copy
    // of the bag.
    server.Arrange(kAccount, [](server::Account& account) {
        EXPECT_EQ(account.FindWeapon(kGlock)->level(), 4);
        EXPECT_EQ(account.Count(kCoins), 0);
        EXPECT_EQ(account.Count(kGold), 5000);
    });
}

TEST_F(WeaponUpUITest, StatsReadInTheGeneralFormWithEveryDecimalTheyHave) {
    constexpr int kMagazine = kGlock * 10 + 1, kSight = kGlock * 10 + 3;
    server.Arrange(kAccount, [](server::Account& account) {
        account.GiveWeapon(kGlock);
        // The parts are raised first, and Arm then gives the same pistol again and sets its level
        // to 1. The expected figures hold only because the second gift leaves the raised parts in
        // place.
        for (const int part : {kMagazine, kSight}) account.FindWeapon(kGlock)->add_raised_parts(part);
    });
    Arm(0, {{kGlock, 1}});
    OpenWorkbenchWeapons();
    const std::pair<const char*, const char*> lines[] = {
        {"CritStat", "11%"},          // 0.06 and the sight's 0.05, with no trace of the floats' last bits
        {"HeadshotStat", "200%"},     //
        {"AccuracyStat", "90.625%"},  // 1 - 0.125 x (1 - 0.25)
        {"ReloadStat", "1.275s"},     // 1.5 x (1 - 0.15)
        {"SpeedStat", "3.5/s"},       // "0.0", as the line asks
    };
    for (const auto& [line, text] : lines) {
        EXPECT_EQ(TextOf("WeaponUpUI/" + std::string(line) + "/Value"), text) << line;
    }
}

TEST_F(WeaponUpUITest, AtTheLastLevelOnlyTheMarkerShowsAndAMeleeWeaponShowsItsSwing) {
    constexpr int kPipe = 1050201;
    Boot();
    // Taken from the table, so the test still reaches the last level if the number of levels
    // changes.
    const int last = CfgCore::Configs().TbWeaponConfig.Get(kGlock).MaxLV;
    Arm(0, {{kGlock, last}, {kPipe, 1}});
    OpenWorkbenchWeapons();
    EXPECT_TRUE(IsShown("WeaponUpUI/MaxLv"));
    EXPECT_FALSE(IsShown("WeaponUpUI/LvUp"));
    EXPECT_EQ(TextOf("WeaponUpUI/DamageStat/Value").find("<color"), std::string::npos) << "no increment to show";

    // The reset gives back what the levels cost, for an advertisement.
    touch.Tap("WeaponUpUI/Reset");
    Settle();
    // The refund quoted to the player must be the amount the weapon itself reports for its current
    // level.
    EXPECT_EQ(TextOf("CommonADPopup/Message"), Lang::Get(106003, Weapon(kGlock)->GetResetLvBackCoin()));
    // Cancelling leaves the level and the coins alone; this test checks the offer and not the
    // reset.
    touch.Tap("CommonADPopup/Cancel");
    Settle();

    touch.Tap("WeaponUpUI/MeleeTab");
    Settle();
    // The pipe is the one melee weapon on the account, and switching tabs selects it without a
    // further tap.
    EXPECT_EQ(Panel()->Selected()->config.ID, kPipe);
    EXPECT_EQ(TextOf("WeaponUpUI/SpeedStat/Label"), Lang::Get(103037));
    EXPECT_FALSE(IsShown("WeaponUpUI/AccuracyStat"));
    EXPECT_FALSE(IsShown("WeaponUpUI/Reset")) << "nothing to reset at level 1";
    Advance(0.5f);
    Screenshot("workshop-weapons-pipe");
}

TEST_F(WeaponUpUITest, PartsAreActivatedForKitsThatCostMoreEachTimeAndAShortageOffersTheDraw) {
    constexpr int kKits = 50701;  // The pistols' parts kits.
    // Six kits pay for exactly two activations, 2 and then 4, leaving none for the third, which
    // costs 6.
    server.Arrange(kAccount, [](server::Account& account) { account.GiveItem(kKits, 6); });
    Arm(0, {{kGlock, 1}});
    OpenWorkbenchWeapons();
    for (const char* part : {"PartNode/Magazine/Glow", "PartNode/Silencer/Glow", "PartNode/Sight/Glow"}) {
        EXPECT_TRUE(IsShown(part)) << part;
    }

    // The first activation costs the first count, whichever part it is.
    touch.Tap("PartNode/Silencer");
    Settle();
    Advance(0.5f);
    Screenshot("workshop-weapon-part");
    EXPECT_EQ(TextOf("WeaponPartLvUP/Confirm/Label"), "2");
    EXPECT_TRUE(IsShown("WeaponPartLvUP/Confirm/RedPoint"));
    const std::string bonuses = TextOf("WeaponPartLvUP/Desc");
    // Has to stop the test when the text is empty, because back() on an empty string is undefined.
    ASSERT_FALSE(bonuses.empty());
    EXPECT_NE(bonuses.back(), '\n') << "no empty line after the last bonus";
    touch.Tap("WeaponPartLvUP/Confirm");
    Settle();
    // The first activation took 2 of the 6 kits. The part's glow, which marked it as affordable,
    // gives way to its light.
    EXPECT_EQ(BagCore::Ins().GetItemNum(kKits), 4);
    EXPECT_TRUE(IsShown("PartNode/Silencer/Light"));
    EXPECT_FALSE(IsShown("PartNode/Silencer/Glow"));

    // An active part only tells what it gives.
    touch.Tap("PartNode/Silencer");
    Settle();
    EXPECT_EQ(TextOf("WeaponPartLvUP/Confirm/Label"), Lang::Get(105020));
    EXPECT_FALSE(TouchTarget("WeaponPartLvUP/Confirm").Get().GetComponent<Button>()->IsInteractable());
    touch.Tap("WeaponPartLvUP/Close");
    Settle();

    touch.Tap("PartNode/Sight");
    Settle();
    // The price follows how many parts are active and not which part is tapped, so the second
    // costs 4.
    EXPECT_EQ(TextOf("WeaponPartLvUP/Confirm/Label"), "4");
    touch.Tap("WeaponPartLvUP/Confirm");
    Settle();
    EXPECT_EQ(BagCore::Ins().GetItemNum(kKits), 0);
    // The magazine is still inactive but its glow is gone, since no kits remain for a price of 6.
    EXPECT_FALSE(IsShown("PartNode/Magazine/Glow"));

    // Short of kits, the workbench always offers the weapon draw.
    touch.Tap("PartNode/Magazine");
    Settle();
    EXPECT_EQ(TextOf("WeaponPartLvUP/Confirm/Label"), "6");
    EXPECT_EQ(TouchTarget("WeaponPartLvUP/Confirm/Label").Get().GetComponent<Text>()->GetColor(), Color::Hex(0xFF0000));
    EXPECT_FALSE(IsShown("WeaponPartLvUP/Confirm/RedPoint"));
    // The price is red, yet the button still answers, because the tap is what brings up the offer.
    // No third request goes out, as the count at the end shows.
    touch.Tap("WeaponPartLvUP/Confirm");
    Settle();
    EXPECT_EQ(TextOf("CommonTextPopup/Message"), Lang::Get(106008));
    EXPECT_EQ(server.Count(Cmd::PartUp), 2);
}

}  // namespace
}  // namespace nf
