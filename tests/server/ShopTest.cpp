/*
 * Checks what the shop, the cards, the redeem codes, the daily sign-in and the pass hand out, and
 * that none of them pays twice. A test first gives ada exactly what a case needs, sends the
 * request, repeats it to see it refused, and then compares the inventory of a fresh login or the
 * reply with the baked tables. Time passes only when a test moves the server's clock, which is how
 * daily and weekly limits are reached.
 */
#include "protocol/DevPlatform.h"
#include "server/ServerTest.h"

namespace nf::server {
namespace {

using ServerShopTest = ServerTest;

TEST_F(ServerShopTest, LimitsStartAgainAtMidnightAndOnSunday) {
    constexpr int kDailyGift = 406010011, kWeeklyGoods = 403010041;
    const MallConfig& weekly = tables.TbMallConfig[kWeeklyGoods];
    EXPECT_EQ(ada.Try(Cmd::GoodsBuy, "Id: {}", kWeeklyGoods), ErrCode::PropNotEnough);
    // Exactly the price, so that a balance of 0 after the purchase proves the full cost was taken.
    Give(kCoins, weekly.Cost.RewardNum);
    ada.Do(Cmd::GoodsBuy, "Id: {}", kWeeklyGoods);
    EXPECT_EQ(ada.Held(kCoins), 0);
    ada.Do(Cmd::GoodsBuy, "Id: {}", kDailyGift);
    EXPECT_EQ(ada.Try(Cmd::GoodsBuy, "Id: {}", kDailyGift), ErrCode::ExceedLimit);

    // The clock starts on a Wednesday at noon.
    const int64_t thursday = server->Now() + kSecondsPerDay / 2, sunday = thursday + 3 * kSecondsPerDay;
    // The list holds the goods with purchases still counted. One second before Thursday both the
    // daily and the weekly one are there, from Thursday only the weekly one, and on Sunday
    // neither.
    for (const auto& [time, counted] : {std::pair{thursday - 1, 2u}, {thursday, 1}, {sunday - 1, 1}, {sunday, 0}}) {
        server->SetTime(time);
        EXPECT_EQ(ada.Do(Cmd::ShopInfo).goodslist().size(), counted) << time;
    }
}

TEST_F(ServerShopTest, NoCoinsAreTakenForGoodsThatDoNotFit) {
    const MallConfig& goods = tables.TbMallConfig[403010051];
    // Leaves room for a single item, so the goods must hold at least two for the purchase to be
    // refused.
    Give(goods.Reward[0].RewardID, tables.TbItemConfig[goods.Reward[0].RewardID].Limit[0] - 1);
    Give(kCoins, goods.Cost.RewardNum);
    EXPECT_EQ(ada.Try(Cmd::GoodsBuy, "Id: {}", goods.ID), ErrCode::BagFull);
    EXPECT_EQ(ada.Held(kCoins), goods.Cost.RewardNum);
}

TEST_F(ServerShopTest, AnOrderIsGrantedOnceToItsOwnAccountForItsOwnToken) {
    constexpr int kBagOfCoins = 404010011;
    EXPECT_EQ(ada.Try(Cmd::GoodsBuy, "Id: {}", kBagOfCoins), ErrCode::ParamException);
    const int order = ada.Do(Cmd::GoodsBuy, "Type: 1 Id: {}", kBagOfCoins).orderid();
    // The order stays the same while the client and the product in the token vary, so each refusal
    // has one cause. A refused attempt must leave the order open, since ada's correct one succeeds
    // afterwards.
    const auto confirm = [&](Client& client, int paidGoods) {
        const std::string& product = tables.TbPurchasesConfig[paidGoods].Google;
        return client.Try(Cmd::GoodsBuy, "Type: 3 OrderId: {} PurchaseToken: '{}'", order,
                          DevPlatform::PurchaseToken(std::to_string(order), product));
    };
    bob.Login();
    EXPECT_EQ(confirm(bob, kBagOfCoins), ErrCode::ParamException);
    EXPECT_EQ(confirm(ada, kMonthCardGoods), ErrCode::ParamException);
    EXPECT_EQ(confirm(ada, kBagOfCoins), ErrCode::Success);
    EXPECT_EQ(confirm(ada, kBagOfCoins), ErrCode::Reuse);

    // Only the first purchase is doubled.
    Buy(kBagOfCoins);
    // The first purchase counts double and the second once, which makes three times the reward.
    EXPECT_EQ(ada.Held(kCoins), 3 * tables.TbMallConfig[kBagOfCoins].Reward[0].RewardNum);
}

TEST_F(ServerShopTest, CardsPayOnceADayAndTheLifetimeCardClaimsWholePages) {
    EXPECT_NE(ada.Try(Cmd::QuickShopPick, "Type: 1"), ErrCode::Success);
    int64_t coins = 0;
    for (const int card : {kMonthCardGoods, kMonthCardGoods, kLifetimeCardGoods})
        coins += CountOf(Buy(card).props(), kCoins);
    // Two month cards run one after the other: 60 days for two is 30 days each.
    EXPECT_EQ(ada.Do(Cmd::MonthCardInfo).monthcardtime(), server->Now() + 60 * kSecondsPerDay);
    for (int login = 0; login < 2; ++login) {
        // The first of these logins pays the daily coins of both kinds of card, and the second
        // adds nothing. Holding two month cards does not double the daily amount.
        EXPECT_EQ(ada.Held(kCoins), coins + catalog().monthCardCoins + catalog().lifetimeCardCoins);
    }

    // The month cards have now run out, so only the lifetime card still has an award to show.
    PassDays(60);
    const protos::LoginResp login = ada.Login();
    EXPECT_TRUE(login.monthcardaward().empty());
    EXPECT_EQ(login.finalcardaward_size(), 1);
    EXPECT_THAT(login.armorcellcount(), testing::Each(catalog().maxArmorCells));

    // Of the page's tiers, only the one on offer pays.
    const MallConfig& offered = tables.TbMallConfig[401010011];
    EXPECT_EQ(CountOf(ada.Do(Cmd::QuickShopPick, "Type: 1").rewardlist(), offered.Reward[0].RewardID),
              offered.Num[0] * offered.Reward[0].RewardNum);
    // A second claim on the same day succeeds but brings nothing.
    EXPECT_TRUE(ada.Do(Cmd::QuickShopPick, "Type: 1").rewardlist().empty());
}

TEST_F(ServerShopTest, RedeemCodesWorkOnceAndMailWhatDoesNotFit) {
    UseLiveData(
        R"({"mails": [], "redeemCodes": [{"code": "OLD", "expires": 1}, {"code": "PILLS", "rewards": [[50201, 3]]}]})");
    ada.Login();
    // Leaves room for one pill. Of the three in the code, one goes into the bag and two arrive by
    // mail, and the code still counts as used.
    Give(kPill, tables.TbItemConfig[kPill].Limit[0] - 1);
    EXPECT_EQ(ada.Try(Cmd::Redeem, "Code: 'OLD'"), ErrCode::RedeemCodeExpire);
    const auto redeemed = ada.Post(Cmd::Redeem, "Code: 'PILLS'");
    EXPECT_EQ(redeemed.errcode(), ErrCode::BagFull);
    EXPECT_EQ(CountOf(redeemed.props(), kPill), 1);
    EXPECT_EQ(CountOf(ada.Do(Cmd::GetMailList).maillist().at(0).props(), kPill), 2);
    EXPECT_EQ(ada.Try(Cmd::Redeem, "Code: 'PILLS'"), ErrCode::Reuse);
}

TEST_F(ServerShopTest, SignInGoesThroughTheFirstWeekAndRepeatsTheSecond) {
    for (int day = 0; day < 16; ++day, PassDays(1)) {
        // Days 0 to 13 read their own row. After that the second week repeats: day 14 reads row 7
        // and day 15 reads row 8.
        const RewardObj& reward = tables.TbDailyLoginConfig.DataList()[day < 14 ? day : day - 7].SignReward[0];
        const auto props = ada.Do(Cmd::SignIn).props();
        const auto mails = ada.Do(Cmd::GetMailList).maillist();
        // Rewards that are items come in the reply itself; others arrive in the newest mail, which
        // is the last in the list.
        EXPECT_EQ(CountOf(IsItemId(reward.RewardID) ? props : mails.rbegin()->weapons(), reward.RewardID),
                  reward.RewardNum);
        EXPECT_EQ(ada.Try(Cmd::SignIn), ErrCode::OperationFrequent);
    }
    EXPECT_EQ(ada.Login().signinnum(), 16);
    // The loop moves the clock on after its last sign-in as well, so the new day is still open.
    EXPECT_EQ(ada.Login().singstatus(), 0);
}

TEST_F(ServerShopTest, PassTasksGiveLevelsAndTheAdvancedTierPaysBackwards) {
    const auto& rows = tables.TbLicenseRewardConfig.DataList();
    const LicenseMissionConfig& kills = *catalog().PassTasks().front();
    const int advancedTask = catalog().PassTasks().back()->ID;
    // One point short of the first level, so that whatever experience the task brings completes
    // it.
    server->Arrange("ada", [&](Account& account) { account.state.mutable_pass()->set_exp(rows[0].Exp - 1); });
    EXPECT_EQ(ada.Try(Cmd::LicenseTaskAward, "Id: {}", kills.ID), ErrCode::ParamException);
    for (int i = 1; i < kills.MissionNum[0]; ++i) Kill(ada);
    EXPECT_THAT(Kill(ada).reddots(), testing::Contains(E_RedPoint::BattlePass));
    EXPECT_EQ(ada.Do(Cmd::LicenseTaskAward, "Id: {}", kills.ID).level(), 1);
    EXPECT_EQ(ada.Do(Cmd::LicenseInfo).tasks(0).status(), E_TaskStatus::Done);

    // Claims the waiting reward, then checks that nothing is left to claim.
    const auto claim = [&](const RewardObj& expected) {
        EXPECT_EQ(CountOf(ada.Do(Cmd::LicenseLevelAward).props(), expected.RewardID), expected.RewardNum);
        EXPECT_EQ(ada.Try(Cmd::LicenseLevelAward), ErrCode::ParamException);
    };
    claim(rows[0].BaseReward[0]);
    ada.Do(Cmd::LicenseTaskSync, "Type: 9");
    // The advanced task stays refused until the pass is bought. The purchase also opens the senior
    // reward of level 1, although that level's base reward has already been claimed.
    EXPECT_EQ(ada.Try(Cmd::LicenseTaskAward, "Id: {}", advancedTask), ErrCode::ParamException);
    Buy(402010031);
    claim(rows[0].SeniorReward[0]);
    EXPECT_EQ(ada.Login().advancedstatus(), 2);

    server->Arrange("ada", [&](Account& account) {
        // One level below the number of rows and one point short of the last row's Exp, so the
        // next award goes past the end of the table and is counted in highestcount.
        account.state.mutable_pass()->set_level(std::ssize(rows) - 1);
        account.state.mutable_pass()->set_exp(rows.back().Exp - 1);
    });
    EXPECT_EQ(ada.Do(Cmd::LicenseTaskAward, "Id: {}", advancedTask).highestcount(), 1);
    PassDays(1);
    EXPECT_EQ(ada.Do(Cmd::LicenseInfo).tasks(0).progress(), 0);
}

}  // namespace
}  // namespace nf::server
