// A stretch of play over a line that delays, drops, repeats, garbles and refuses: logging in, entering the level,
// picking up a drop, saving at a revive point, and buying in the shop with coins and with money. The game must find a
// way on through every fault, and both sides must count each grant and each charge once.
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "framework/CfgCore.h"
#include "framework/Core.h"
#include "framework/HttpMgr.h"
#include "framework/TimeTools.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "framework/ui/UIPopupView.h"
#include "level/LevelCore.h"
#include "level/LevelIds.h"
#include "level/points/LevelPoint.h"
#include "level/points/PointEnums.h"
#include "level/props/DropReward.h"
#include "player/PlayerCore.h"
#include "screens/character/ItemDetailUI.h"
#include "server/rules/Account.h"
#include "services/BagCore.h"
#include "services/Ids.h"
#include "services/MallCore.h"
#include "support/GameTest.h"

namespace nf {
namespace {

constexpr int kHerb = 50303;
constexpr int kDropUuid = 7;
/// Paid in coins, once a week, and gives talent points.
constexpr int kWeeklyGoods = 403010041;
constexpr int kTalentPoints = 50104;
/// Paid in money; the first purchase is doubled.
constexpr int kBagOfCoins = 404010011;
constexpr int kCaller = 900000101, kLeaver = 900000102;
constexpr Vector3 kAtTheLantern{16, 0, 4};
constexpr const char* kRetry = "TimeOutPanel/Retry";
constexpr const char* kGivenUp = "HttpMgr/TimeOutPopup";

class RoughLineTest : public GameTest {
protected:
    static const MallConfig& Goods(int id) { return CfgCore::Configs().TbMallConfig.Get(id); }

    /// What the server holds of each item that this stretch can change.
    std::map<int, int64_t> ServerHolds() {
        std::map<int, int64_t> held;
        server.Arrange(kAccount, [&](server::Account& account) {
            for (const int id : Watched()) held[id] = account.Count(id);
        });
        return held;
    }
    std::map<int, int64_t> ClientHolds() const {
        std::map<int, int64_t> held;
        for (const int id : Watched()) held[id] = BagCore::Ins().GetItemNum(id);
        return held;
    }
    static std::vector<int> Watched() { return {kHerb, ItemId::Gold, kTalentPoints}; }

    /// Steps until the step is done and nothing waits on the server, retrying whenever the game offers it. Between
    /// the offers the game may pause or lock for a while, but never for good, and it never gives up on the server.
    void RideOut(std::string_view what, const std::function<bool()>& done) {
        constexpr float kLongestStep = 120;
        for (float waited = 0;; waited += kFrame) {
            if (IsShown(kGivenUp)) Fail("the game gave up on the server during {}", what);
            if (waited > kLongestStep) {
                Fail("still at {} after {} seconds: {} pending, locked {}, paused {}", what, kLongestStep,
                     HttpMgr::PendingCount(), UILocker::IsUILocked(), TimeTools::IsPause());
            }
            if (Touches::CanReach(kRetry)) {
                ++retries;
                touch.Tap(kRetry);
            } else if (done() && HttpMgr::PendingCount() == 0 && !UILocker::IsUILocked()) {
                return;
            } else {
                Step();
            }
        }
    }
    /// Closes what the game shows on its own after a step, such as a reward or a reminder to link the account.
    void CloseReminders() {
        while (UICore::Ins().CurrentPopup()) UICore::Ins().ClosePopup();
    }
    /// Confirms the popups that show what a purchase gave, which puts it in the bag.
    void ConfirmRewards() {
        while (const Handle<UIPopupView> popup = UICore::Ins().CurrentPopup()) {
            touch.Tap(popup->GetObject().Name() + "/Confirm");
            RideOut("the reward", [] { return true; });
        }
    }

    int retries = 0;
};

class StormyLineTest : public RoughLineTest, public testing::WithParamInterface<uint64_t> {};

TEST_P(StormyLineTest, EveryFaultOffersAWayOnAndNothingIsGrantedOrChargedTwice) {
    // Garbled replies are logged as they come, the version check's too.
    AllowError("the reply does not parse");
    AllowError("parse error");
    server.Arrange(kAccount, [](server::Account& account) {
        account.GiveItem(ItemId::Gold, 1000);
        protos::DropItem& drop = *account.state.mutable_run()->add_drops();
        drop.set_uuid(kDropUuid);
        drop.set_propid(kHerb);
        drop.set_propnum(1);
    });
    const std::map<int, int64_t> before = ServerHolds();
    server.Misbehave({.seed = GetParam(), .delay = 15, .drop = 10, .repeat = 10, .garble = 10, .refuse = 10});

    Launch();
    RideOut("the start screen", [] { return Core::Find() && Core::Ins().GetGameStatus() == EGameStatus::UIScene; });
    Core::Ins().Login(kAccount, LoginMethod::Account);
    RideOut("the login", [] { return Core::Ins().Uid() != 0; });
    CloseReminders();

    Core::Ins().OnClickEnterGame(true);
    RideOut("entering the level",
            [] { return Core::Ins().GetGameStatus() == EGameStatus::Game && !LoadingUI::IsOpen(); });

    const auto drops = Scenes::FindAll<DropReward>();
    const auto found = std::ranges::find(drops, kDropUuid, [](const auto& each) { return each->Uuid(); });
    ASSERT_NE(found, drops.end());
    const Handle<DropReward> drop = *found;
    drop->Interact();
    RideOut("the pick-up", [&] { return !drop->GetObject().IsActiveInHierarchy(); });
    // The first herb is shown whole, and the game waits behind it.
    ASSERT_TRUE(UICore::Ins().IsUIOpened(ItemDetailUI::kName));
    touch.Tap("ItemDetailUI/Header/Back");
    RideOut("closing the herb", [] { return !UICore::Ins().IsUIOpened(ItemDetailUI::kName) && !TimeTools::IsPause(); });

    PlayerCore::Ins().PlayerTransport(kAtTheLantern, {});
    RideOut("the revive point", [] { return LevelCore::Ins().CurRevivePointUnitId == kTestRevivePoint; });
    LevelCore::Ins().GetPoint(kCaller)->MsgSender().TrySend(PointMotion::Interact);
    LevelCore::Ins().levelSaveCache.SendSaveToServer();
    RideOut("the save", [] { return true; });

    MallCore::Ins().GoldGet(kWeeklyGoods);
    RideOut("the purchase in coins", [] { return MallCore::Ins().GetMallData(kWeeklyGoods)->curBuyCnt == 1; });
    ConfirmRewards();
    MallCore::Ins().CreateOrder(kBagOfCoins);
    RideOut("the purchase in money", [] { return MallCore::Ins().GetMallData(kBagOfCoins)->curBuyCnt == 1; });
    ConfirmRewards();
    server.Calm();
    Advance(1);

    EXPECT_FALSE(UILocker::IsUILocked());
    EXPECT_FALSE(TimeTools::IsPause());
    EXPECT_FALSE(IsShown("HttpMgr/TimeOutPanel"));
    EXPECT_FALSE(IsShown("HttpMgr/WaitingPanel"));
    EXPECT_FALSE(IsShown("HttpMgr/MallPanel"));

    std::map<int, int64_t> expected = before;
    expected[kHerb] += 1;
    expected[ItemId::Gold] += 2 * Goods(kBagOfCoins).Reward.at(0).RewardNum - Goods(kWeeklyGoods).Cost.RewardNum;
    for (const RewardObj& reward : Goods(kWeeklyGoods).Reward) expected[reward.RewardID] += reward.RewardNum;
    EXPECT_EQ(ServerHolds(), expected);
    EXPECT_EQ(ClientHolds(), expected);
    server.Arrange(kAccount, [](server::Account& account) {
        EXPECT_EQ(account.state.story().revive_point(), kTestRevivePoint);
        EXPECT_EQ(account.state.run().point_statuses().at(kLeaver), static_cast<int>(PointStatus::Hide));
    });

    // Proof that the line was rough enough to mean something.
    const std::map<std::string, int> mishaps = server.MishapsSoFar();
    for (const char* kind : {"delay", "drop", "repeat", "garble", "refuse"}) EXPECT_GT(mishaps.count(kind), 0u) << kind;
    EXPECT_GT(retries, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, StormyLineTest, testing::Values(1, 2, 3, 5, 6, 8));

TEST_F(RoughLineTest, APurchaseWhoseRepliesAreAllLostIsCountedOnceAfterLoggingInAgain) {
    server.Arrange(kAccount, [](server::Account& account) { account.GiveItem(ItemId::Gold, 1000); });
    LogIn();
    const std::map<int, int64_t> before = ServerHolds();
    // The first is carried out, and the retries are told what it did; none of the answers arrives.
    for (int post = 0; post < 4; ++post) server.DropNext(Cmd::GoodsBuy);

    MallCore::Ins().GoldGet(kWeeklyGoods);
    for (float waited = 0; !IsShown(kGivenUp); waited += kFrame) {
        ASSERT_LT(waited, 60) << "no time-out popup";
        Touches::CanReach(kRetry) ? touch.Tap(kRetry) : Step();
    }
    EXPECT_FALSE(TimeTools::IsPause()) << "the game runs on under the popup";
    EXPECT_EQ(server.Count(Cmd::GoodsBuy), 4);

    touch.Tap("TimeOutPopup/ReLogin");
    LogIn();
    std::map<int, int64_t> expected = before;
    expected[ItemId::Gold] -= Goods(kWeeklyGoods).Cost.RewardNum;
    expected[kTalentPoints] += Goods(kWeeklyGoods).Reward.at(0).RewardNum;
    EXPECT_EQ(ServerHolds(), expected);
    EXPECT_EQ(ClientHolds(), expected);
    EXPECT_EQ(MallCore::Ins().GetMallData(kWeeklyGoods)->curBuyCnt, 1);
    EXPECT_FALSE(IsShown("HttpMgr/WaitingPanel"));
    EXPECT_FALSE(UILocker::IsUILocked());
    EXPECT_FALSE(TimeTools::IsPause());
}

}  // namespace
}  // namespace nf
