// The account's managers against the real server. Replies carry no balances, so the proof that both sides did the same
// sums is that a new login finds what the client held.
#include "app/DesktopBridge.h"
#include "framework/CfgCore.h"
#include "framework/Core.h"
#include "framework/HttpMgr.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "server/rules/Account.h"
#include "services/ArmorCore.h"
#include "services/BagCore.h"
#include "services/BattlePassCore.h"
#include "services/MailCore.h"
#include "services/MallCore.h"
#include "services/RankCore.h"
#include "services/RedPointCore.h"
#include "services/SignInCore.h"
#include "services/SynthesisCore.h"
#include "services/TalentCore.h"
#include "services/TrackCore.h"
#include "services/VipCardCore.h"
#include "services/WeaponCore.h"
#include "support/GameTest.h"

namespace nf {
namespace {

constexpr int kPistolRounds = 50501;
constexpr int kSecondPistol = 1010202;
constexpr int kHelmet = 10102;
// Raises how many pills can be carried, which the login test uses to tell a limit that includes
// the talent from one that does not.
constexpr int kPillTalent = 130901;

BagCore& Bag() {
    return BagCore::Ins();
}

const Tables& Rows() {
    return CfgCore::Configs();
}

/// Everything that a login restores. Of ammunition, only the total is promised.
std::map<std::string, int64_t> AccountState() {
    // Flattens the managers into named numbers, so two moments can be compared as a whole and a
    // mismatch shows the key that differs.
    std::map<std::string, int64_t> state;
    for (const auto& item : Bag().GetBagList()) {
        state[fmt::format("item {}", item->id)] = item->num;
        // The limit of an item that is not held is left out of the comparison by counting it as 0.
        state[fmt::format("limit {}", item->id)] = item->num > 0 ? item->curLimit : 0;
    }
    for (const auto& weapon : WeaponCore::Ins().WeaponDatas()) {
        if (weapon->Level() == 0) continue;
        // Packs two facts into one number: a weapon of level 2 gives 20 when put away and 21 when
        // equipped.
        state[fmt::format("weapon {}", weapon->config.ID)] =
            weapon->Level() * 10 + WeaponCore::Ins().IsWeaponEquiped(*weapon);
        // Adds the loaded rounds to those in the bag: 14 in the bag and 6 in the gun give 20, the
        // same as 20 in the bag and an empty gun. If the bag has no such item, the sum starts from
        // 0.
        if (weapon->config.BulletID > 0) state[fmt::format("item {}", weapon->config.BulletID)] += weapon->magazine;
    }
    for (int type = 1; type <= ArmorCore::kTypeCount; ++type) {
        state[fmt::format("slots {}", type)] = ArmorCore::Ins().UnlockedSlots(type);
        for (const auto& piece : ArmorCore::Ins().ArmorDatasByType(type)) {
            // Level, worn and locked take separate digits, so level 3, worn and locked gives 311
            // and no two combinations collide.
            state[fmt::format("armour {}", piece->Id)] = piece->Level * 100 + piece->IsEquipped * 10 + piece->IsLocked;
        }
    }
    for (const MallConfig& goods : Rows().TbMallConfig.DataList()) {
        // Goods with purchase type 2 are entered as 0, so their counts take no part in the
        // comparison.
        state[fmt::format("bought {}", goods.ID)] =
            goods.PurchaseType == 2 ? 0 : MallCore::Ins().GetMallData(goods.ID)->curBuyCnt;
    }
    for (const int formula : SynthesisCore::Ins().SynthesisList()) state[fmt::format("formula {}", formula)] = 1;
    state["talent points spent"] = TalentCore::Ins().GetResetTalentPointCnt();
    state["month card"] = VipCardCore::Ins().MonthCardExpireTime();
    state["life card"] = VipCardCore::Ins().IsBuyLifeCard();
    state["pass"] = BattlePassCore::Ins().AdvancedStatus != AdvancedPass::NotBought;
    state["signed"] = SignInCore::Ins().SignInDays();
    // A missing entry and an entry of zero mean the same. For example, an item used up before the
    // relaunch may no longer be listed after it.
    std::erase_if(state, [](const auto& entry) { return entry.second == 0; });
    return state;
}

// Arranges an account, drives the managers, lets `Finish` bring the game to rest and compares
// `AccountState` snapshots. A snapshot taken before `Finish` could miss replies still under way.
class ManagersTest : public GameTest {
protected:
    void LogInWith(const std::function<void(server::Account&)>& arrange) {
        // Some managers end by opening a window of their own, which these tests do not look at.
        AllowError("there is no window");
        AllowError("NO FIND");
        // The account must be arranged before the login, since the login is what hands it to the
        // client.
        server.Arrange(kAccount, arrange);
        LogIn();
        Finish();
    }

    /// Waits for the platform and the server, and confirms every popup.
    void Finish() {
        // Confirming one popup can bring up another, so the wait is repeated after each tap until
        // none is left. A popup therefore needs a child named `Confirm` to be dismissed here.
        for (Advance(0.4f), Settle(); UICore::Ins().CurrentPopup(); Advance(0.4f), Settle()) {
            touch.Tap(UICore::Ins().CurrentPopup()->GetObject().Name() + "/Confirm");
        }
    }

    void ExpectSameAfterRelaunch() {
        auto before = AccountState();
        Relaunch();
        Finish();
        // The cards pay out with the login itself.
        for (const auto& award : {VipCardCore::Ins().MonthCardAward, VipCardCore::Ins().FinalCardAward}) {
            // The expected state is raised by what the cards granted during the relaunch. An item
            // not held before is created at 0 and then gets its count.
            for (const protos::PropItem& item : award) before[fmt::format("item {}", item.id())] += item.count();
        }
        EXPECT_THAT(AccountState(), testing::ContainerEq(before));
    }

    static int GoodsPaidBy(RewardType payment, int purchaseType) {
        for (const MallConfig& goods : Rows().TbMallConfig.DataList()) {
            if (goods.Cost.RewardType == payment && goods.PurchaseType == purchaseType) return goods.ID;
        }
        Fail("no such goods");
    }

    // The cast is to a reference, so it throws if the current platform is not the desktop one.
    // Tests set the outcome of payments and advertisements through this script before they start
    // one.
    static DesktopBridge::Script& Platform() { return dynamic_cast<DesktopBridge&>(PlatformBridge::Current()).script; }
};

TEST_F(ManagersTest, ANewLoginFindsWhatEveryManagerHeld) {
    LogInWith([](server::Account& account) {
        account.GiveItem(ItemId::Gold, 9000);
        account.GiveItem(ItemId::ArmorMaterial, 500);
        for (int piece = 0; piece < 3; ++piece) account.GiveArmor(kHelmet);
    });
    // Short enough for the advertisement to end within the 0.4 seconds that `Finish` first lets
    // pass.
    Platform().adSeconds = 0.1f;
    ArmorCore& armor = ArmorCore::Ins();
    // A copy of the list, so the indices below keep naming the same three pieces after the second
    // one has been taken apart.
    const auto helmets = armor.ArmorDatasByType(1);
    const FormulaConfig& pills = Rows().TbFormulaConfig.Get(1);

    // The order matters: the pistol is owned before a round is fired from it, the ingredients are
    // picked up before they are combined, and the second helmet is upgraded before it is
    // decomposed. Moving a step can leave a later one without what it works on.
    const std::function<void()> steps[] = {
        [] { WeaponCore::Ins().GetWeapon(WeaponId::TutorialPistol, true); },
        [] { Bag().PickUpProp(1, kPistolRounds, 20, {}); },
        [] { WeaponCore::Ins().WeaponSlot(WeaponType::Pistol)->ReduceMagazine(); },
        [] { WeaponCore::Ins().GetWeapon(kSecondPistol, true); },
        [] { WeaponCore::Ins().EquipWeapon(WeaponCore::Ins().GetWeaponData(kSecondPistol), true); },
        [] { Bag().PickUpProp(2, ItemId::Pill, 1, {}); },
        [&] {
            for (const RewardObj& cost : pills.MakeCost) Bag().PickUpProp(3, cost.RewardID, cost.RewardNum, {});
        },
        [&] { SynthesisCore::Ins().SynthesisItem(pills); },
        [&] { armor.EquipArmor(helmets[0]->Id); },
        [&] { armor.UpgradeArmor(helmets[0]->Id); },
        [&] { armor.UpgradeArmor(helmets[1]->Id); },
        [&] { armor.DecomposeArmors({helmets[1]->Id}); },
        [&] { armor.LockArmor(helmets[2]->Id); },
        [&] { armor.UnLockGrid(2); },
        [] { MallCore::Ins().FreeGet(GoodsId::FreeGift); },
        [] { MallCore::Ins().GoldGet(GoodsPaidBy(RewardType::Item, 3)); },
        [] { MallCore::Ins().ADGet(GoodsPaidBy(RewardType::AD, 1)); },
        [] { MallCore::Ins().CreateOrder(GoodsPaidBy(RewardType::Purchases, 4)); },
        [] { MallCore::Ins().CreateOrder(GoodsId::MonthCard); },
        [] { MallCore::Ins().CreateOrder(GoodsId::LifeCard); },
        [] { MallCore::Ins().CreateOrder(GoodsId::AdvancedPass); },
        [] { MallCore::Ins().ClaimAllByType(2); },
        [] { SignInCore::Ins().SignIn(); },
    };
    for (const auto& step : steps) {
        const auto before = AccountState();
        step();
        Finish();
        // A step that did nothing would also survive the relaunch, so each one has to prove that
        // it altered the snapshot. The difference of the two addresses is the step's index,
        // counted from 0.
        EXPECT_NE(AccountState(), before) << "step " << &step - steps << " changed nothing";
    }
    // Mail is kept out of the steps because opening the window changes nothing in the snapshot. It
    // has to come first, as the list must be filled before its last letter can be taken.
    MailCore::Ins().OpenMailUI();
    Finish();
    const int gold = Bag().GetItemNum(ItemId::Gold);
    MailCore::Ins().GetMailAttach(MailCore::Ins().MailList().back().id());
    Finish();
    EXPECT_GT(Bag().GetItemNum(ItemId::Gold), gold);

    ExpectSameAfterRelaunch();
}

TEST_F(ManagersTest, RefusalsChangeNothingAndLeaveNothingLocked) {
    LogInWith([](server::Account& account) {
        account.GiveWeapon(WeaponId::TutorialPistol);
        account.GiveWeapon(kSecondPistol);
        account.GiveItem(kPistolRounds, 20);
        account.GiveArmor(kHelmet);
    });
    // The gift is taken and the mail fetched before the snapshot, so a refused refresh of the shop
    // or the mail that wiped what the client held would be noticed.
    MallCore::Ins().FreeGet(GoodsId::FreeGift);
    MailCore::Ins().OpenMailUI();
    Finish();
    const auto before = AccountState();
    const auto pistol = WeaponCore::Ins().WeaponSlot(WeaponType::Pistol);
    const int helmet = ArmorCore::Ins().ArmorDatasByType(1).at(0)->Id;
    std::vector<bool> answers;
    // Only the pick-up and the limit request receive this callback, so exactly two answers are
    // expected, both false. A missing or doubled call would change that list.
    const auto note = Action<bool>::Unowned([&](bool agreed) { answers.push_back(agreed); });

    // The command must be the one its call sends. Otherwise the refusal would stay armed and the
    // call would be carried out.
    const std::pair<int, std::function<void()>> requests[] = {
        {Cmd::EquipWeapon, [&] { WeaponCore::Ins().EquipWeapon(pistol, true); }},
        {Cmd::AddProp, [&] { Bag().PickUpProp(1, kPistolRounds, 5, note); }},
        {Cmd::PropLimitUp, [&] { Bag().RequestAddItemLimit(kPistolRounds, note); }},
        {Cmd::LockArmor, [&] { ArmorCore::Ins().LockArmor(helmet); }},
        {Cmd::ArmorConversion, [&] { ArmorCore::Ins().DecomposeArmors({helmet}); }},
        {Cmd::ShopInfo, [] { MallCore::Ins().OpenMallUI(); }},
        {Cmd::GetMailList, [] { MailCore::Ins().OpenMailUI(); }},
        {Cmd::SignIn, [] { SignInCore::Ins().SignIn(); }},
    };
    for (const auto& [id, request] : requests) {
        server.RefuseNext(id, ErrCode::ParamException);
        request();
        Finish();
        EXPECT_EQ(AccountState(), before) << id;
        // A lock taken for the request must be released on refusal too, or the interface would
        // stay blocked.
        EXPECT_FALSE(UILocker::IsUILocked()) << id;
    }
    EXPECT_THAT(answers, testing::ElementsAre(false, false));
    EXPECT_FALSE(MailCore::Ins().MailList().empty());
}

TEST_F(ManagersTest, OverlappingDecompositionsEachRemoveTheirOwnPieces) {
    LogInWith([](server::Account& account) {
        account.GiveArmor(kHelmet);
        account.GiveArmor(kHelmet);
    });
    const auto helmets = ArmorCore::Ins().ArmorDatasByType(1);
    // Read beforehand, because the piece is gone once its decomposition has succeeded.
    const int promised = ArmorCore::Ins().GetDecomposeReturnCount(helmets[1]->Id);
    server.RefuseNext(Cmd::ArmorConversion, ErrCode::ParamException);

    // Both requests go out before any reply is handled. The first is refused and the second
    // granted, so helmet 0 stays and helmet 1 goes; a client that remembered just the latest
    // request would mix them up.
    for (const auto& piece : helmets) ArmorCore::Ins().DecomposeArmors({piece->Id});
    Finish();

    EXPECT_THAT(ArmorCore::Ins().ArmorDatasByType(1), testing::ElementsAre(helmets[0]));
    // The account began without material, so the total is the return for one piece, not two.
    EXPECT_EQ(Bag().GetItemNum(ItemId::ArmorMaterial), promised);
}

TEST_F(ManagersTest, APaymentThatWasNeverReportedIsGrantedOnceAtTheNextLogin) {
    LogInWith([](server::Account&) {});
    const int coins = GoodsPaidBy(RewardType::Purchases, 4);
    Platform().losePayment = true;
    MallCore::Ins().CreateOrder(coins);
    Finish();
    // The order went through on the platform, but its result was lost, so the client has been
    // granted nothing so far.
    EXPECT_EQ(Bag().GetItemNum(ItemId::Gold), 0);

    Relaunch();
    Finish();
    EXPECT_GT(Bag().GetItemNum(ItemId::Gold), 0);
    EXPECT_EQ(MallCore::Ins().GetMallData(coins)->curBuyCnt, 1);
    // This second relaunch shows that the payment was settled for good: a repeated grant would
    // raise the gold and the purchase count above the snapshot.
    ExpectSameAfterRelaunch();
}

TEST_F(ManagersTest, AnAdvertisementThatBreaksOffGrantsNothing) {
    LogInWith([](server::Account&) {});
    Platform().adResult = "2";
    MallCore::Ins().ADGet(GoodsPaidBy(RewardType::AD, 1));
    // Time is advanced in two halves so that the screenshot falls between them.
    Advance(2);
    Screenshot("advertisement");
    Advance(2);
    EXPECT_EQ(server.Count(Cmd::GoodsBuy), 0);
    // The button can be reached again, so neither the advertisement nor a lock is left covering
    // the start window.
    EXPECT_TRUE(touch.CanReach("StartUI/Play"));
}

TEST_F(ManagersTest, ALoginSkipsWhatTheTablesDoNotKnowAndLeavesThePillLimitAsSent) {
    LogInWith([](server::Account&) {});
    // A hand-written reply mixes ids that the tables lack with valid ones. The places listed below
    // name the parts of the login expected to complain, while the pill entry, the pill talent and
    // the 9 slots must still take effect.
    protos::LoginResp login;
    login.set_errcode(ErrCode::Success);
    login.set_uid(7);
    for (const int id : {99'999'999, ItemId::Pill}) {
        protos::PropItem& item = *login.add_props();
        item.set_id(id);
        item.set_limit(5);
    }
    login.add_talent(1);
    login.add_talent(kPillTalent);
    login.add_weapons()->set_weaponupid(1);
    login.add_armors()->set_armorid(1);
    login.add_armorcellcount(9);
    login.add_proplist(99'999);
    for (const char* place : {"the bag", "talents", "weapons", "adding armour", "armour slots", "formulas"})
        ExpectError(place);

    // Logging in twice shows that the limit is replaced, not added to. The scripted reply is used
    // up by one login, so it is armed again in each round.
    for (int round = 0; round < 2; ++round) {
        server.ReplyNext(Cmd::Login, login);
        LogIn();
        EXPECT_EQ(Bag().GetItem(ItemId::Pill)->curLimit, 5);
    }
    EXPECT_EQ(ArmorCore::Ins().UnlockedSlots(1), 9);
    // The 5 sent by the server already includes the talent. Resetting takes its share away and
    // activating it brings back exactly 5; a login that added the share itself would have ended
    // above 5.
    TalentCore::Ins().OnResetTalentLv();
    EXPECT_LT(Bag().GetItem(ItemId::Pill)->curLimit, 5);
    TalentCore::Ins().OnActiveTalent(kPillTalent);
    EXPECT_EQ(Bag().GetItem(ItemId::Pill)->curLimit, 5);
}

TEST_F(ManagersTest, RedDotsFollowCountsAndReplies) {
    LogInWith([](server::Account&) {});
    RedPointCore& dots = RedPointCore::Ins();
    const auto badge = SceneObject::Create("Badge");
    // One badge listens to two red points and shows while either is open, which is why the map
    // event further down can light it again.
    dots.RegisterRedPoint(badge, {E_RedPoint::WeaponTen, E_RedPoint::MapSecondFloor});

    // Nine tickets open the dot for one draw but not the one for ten, which the tenth ticket
    // opens.
    Bag().AddItemLocal(ItemId::DrawTicket, 9);
    EXPECT_TRUE(dots.CheckIsOpen(E_RedPoint::WeaponOne));
    EXPECT_FALSE(badge->IsActiveSelf());
    Bag().AddItemLocal(ItemId::DrawTicket, 1);
    EXPECT_TRUE(badge->IsActiveSelf());
    dots.CloseRedPoint(E_RedPoint::WeaponTen);
    // The count goes from 10 to 12, but a dot that was closed at ten stays closed.
    Bag().AddItemLocal(ItemId::DrawTicket, 2);
    EXPECT_FALSE(badge->IsActiveSelf());

    // One update names two items: the map opens the badge's other red point, and the pill opens
    // the one for new formulas.
    EventTool::Send(EventKey::OnRedDotsUpdate, {ItemId::FirstMap + 1, ItemId::Pill});
    EXPECT_TRUE(badge->IsActiveSelf());
    EXPECT_TRUE(dots.CheckIsOpen(E_RedPoint::FormulaNew));
}

TEST_F(ManagersTest, AOnceOnlyTrackingPointIsReportedOncePerInstallation) {
    Boot();
    const auto& rows = Rows().TbTrackConfig.DataList();
    const int once = std::find_if(rows.rbegin(), rows.rend(), [](auto& row) { return !row.Record; })->TrackID;
    const int always = std::ranges::find(rows, true, &TrackConfig::Record)->TrackID;
    TrackCore::Ins().Tracking(once);
    Relaunch();
    // Forgets the first report, so the one request counted below must come from after the
    // relaunch.
    server.ForgetRequests();

    TrackCore::Ins().Tracking(once);
    // The point already reported is dropped from the pair and the other one still goes out.
    TrackCore::Ins().Tracking({once, always});
    Settle();

    const auto reports = server.Requests(Cmd::EventData);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0].points(), testing::ElementsAre(always));
}

TEST_F(ManagersTest, ALikeCountsOnTheCachedBoardAndThePassIsFetched) {
    // Not the board that the window opens on, which it fetches by itself.
    constexpr int kBoard = 1002;
    LogInWith([](server::Account&) {});
    RankCore& ranks = RankCore::Ins();
    ranks.OpenRankUI();
    BattlePassCore::Ins().RefreshBattlePassUI();
    Finish();
    EXPECT_FALSE(BattlePassCore::Ins().Tasks.empty());
    EXPECT_TRUE(ranks.IsRankOpen(RankCore::kStoryBoards));
    EXPECT_TRUE(ranks.GetRankRewards(kBoard, 1));
    EXPECT_FALSE(ranks.GetRankRewards(kBoard, 1'000'000));

    protos::RankResp board;
    board.set_errcode(ErrCode::Success);
    // The board's one row belongs to the player, so liking it concerns both that row and the
    // player's own entry. The message carries the id as text.
    board.add_ranklist()->set_uid(std::to_string(Core::Ins().Uid()));
    protos::AppreciationResp liked;
    liked.set_errcode(ErrCode::Success);
    // Replies are queued before anything is requested. There is one for the board, as the second
    // fetch is meant to be served from what is cached.
    server.ReplyNext(Cmd::Rank, board);
    server.ReplyNext(Cmd::Appreciation, liked);
    // Overwrites the scripted board with whatever is delivered, so the final checks look at what
    // the client handed out.
    const auto keep = Action<const protos::RankResp&>::Unowned([&](const protos::RankResp& got) { board = got; });
    ranks.GetRankData(kBoard, keep);
    Finish();
    ranks.OnClickThumbUp(kBoard, Core::Ins().Uid());
    Finish();
    // Nothing is awaited after this call, so the cached board has to be delivered before it
    // returns.
    ranks.GetRankData(kBoard, keep);

    // One like counts once in the player's own entry and once in the row, which makes 2.
    EXPECT_EQ(board.self().appreciation() + board.ranklist(0).appreciation(), 2);
    EXPECT_EQ(ranks.GetThumbUpTarget(kBoard), Core::Ins().Uid());
}

}  // namespace
}  // namespace nf
