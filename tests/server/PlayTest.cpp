/*
 * Sends the messages a game client sends during a run, as the account ada, and checks what the
 * server makes of them. The fixture gives each test its own server with ada already logged in. A
 * test then reports progress, kills, shots, items or challenges in playing order and reads the
 * result from the replies or from another login, whose reply carries the saved state. The order of
 * the messages matters, because most checks depend on totals that earlier lines built up.
 */
#include "server/ServerTest.h"

namespace nf::server {
namespace {

using testing::ElementsAre;

class ServerPlayTest : public ServerTest {
protected:
    // The braces are doubled because fmt formats this string: Shots(3) ends in "BulletNum: 3 }"
    // with single braces. The result must reach a request as an argument and not as its pattern,
    // since Client::Post formats the pattern again and would take single braces for placeholders.
    static std::string Shots(int count) {
        return fmt::format("WeaponBullets {{ WeaponId: {} BulletId: {} BulletNum: {} }}", kPistol, kPistolAmmo, count);
    }

    // The base class is constructed before these members, so tables is already bound when they
    // read it.
    const int magazine = tables.TbWeaponConfig[kPistol].BulletCapacity;
    const int ammoLimit = tables.TbItemConfig[kPistolAmmo].Limit.at(0);
};

TEST_F(ServerPlayTest, ARunIsSavedAndEndsInTheBedroom) {
    constexpr int kKey = 50401;
    ada.Do(Cmd::AddWeapon, "WeaponId: {}", kPistol);
    ada.Do(Cmd::AddProp, "Prop {{ ID: {} Count: 1 }}", kKey);
    // Post runs fmt over the text even when there are no arguments, so literal braces are doubled
    // here too. The save with status 99 must not show up in the first level's entry that the login
    // returns.
    ada.Do(Cmd::ProgressSync, R"(GameProgress: 2 Level {{ Saves {{ pointId: 10010005 status: 2 }}
        Saves {{ pointId: 20010002 status: 99 }} PropUse {{ propId: 50401 useCount: 1 }} }})");
    ada.Do(Cmd::RevivePointSync, "Id: 10011010");
    ada.Do(Cmd::UnlockMap, "Id: 217");
    // Sent twice on purpose: the login below must list task 11 only once.
    for (int i = 0; i < 2; ++i) ada.Do(Cmd::BeginnerTask, "TaskId: 11");
    Kill(ada, "Assassinated: 2 WeaponId: 1010201 " + Shots(3));
    // Both this message and the next add to the run's totals: 1 + 1 deaths and 50 + 40 of pass
    // time, which come back as 2 and 90 when the run ends.
    ada.Do(Cmd::IndexSync, "DeadTimes: 1 PassTimes: 50");
    ada.Do(Cmd::EventData, "Points: 9 DeadTimes: 1 PassTimes: 40");

    protos::LoginResp login = ada.Login();
    EXPECT_EQ(login.level(0).ShortDebugString(),
              "LevelId: 1 Saves { pointId: 10010005 status: 2 } PropUse { propId: 50401 useCount: 1 }");
    EXPECT_EQ(login.gameprogress(), 2);
    EXPECT_EQ(login.revivepoint(), 10011010);
    EXPECT_EQ(login.lastrevivepoint(), 10011003);
    EXPECT_THAT(login.unlockmaplist(), ElementsAre(217));
    EXPECT_THAT(login.beginnertask(), ElementsAre(11));
    EXPECT_EQ(login.giftshowtime(), server->Now());
    // A new game is refused while this run is still open. The same request is accepted at the end
    // of the test, after SyncBackType has closed the run.
    EXPECT_EQ(ada.Try(Cmd::StartNewGame, "Difficulty: 2"), ErrCode::ExceedLimit);

    EXPECT_EQ(ada.Do(Cmd::SyncBackType, "Type: 1 Difficulty: 1").ShortDebugString(),
              "errCode: Success DeadTimes: 2 PassTimes: 90 KillNum: 1 ConsumesBullets: 3");
    // Ending the run clears its saves and takes the key away, while the figures it reached live on
    // in the rank and the user info checked below.
    login = ada.Login();
    EXPECT_EQ(login.level(0).ShortDebugString(), "LevelId: 1");
    EXPECT_EQ(login.gameprogress(), 1);
    EXPECT_EQ(login.backtype(), 1);
    EXPECT_EQ(CountOf(login.props(), kKey), 0);
    EXPECT_EQ(ada.Do(Cmd::Rank, "Type: 2001").self().count(), 90);
    const auto info = ada.Do(Cmd::GetUserInfo, "Uid: {}", login.uid());
    EXPECT_EQ(info.levelinfo(0).mintime(), 90);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces. The one kill counts as a weapon kill and a weak kill, but not as a melee kill.
    EXPECT_THAT((std::array{info.sumkill(), info.weaponkill(), info.weakkill(), info.meleekill()}),
                ElementsAre(1, 1, 1, 0));

    ada.Do(Cmd::StartNewGame, "Difficulty: 2");
    login = ada.Login();
    EXPECT_EQ(login.backtype(), 0);
    EXPECT_EQ(login.revivepoint(), catalog().startPoints[1]);
}

TEST_F(ServerPlayTest, WhatKillsReportAddsUpToTheNextLogin) {
    std::map<int, int64_t> bag;
    std::vector<int> drops;
    protos::LevelDropResp kill;
    int exp = 0;
    // Runs until there are more drops than the 20 a login returns and at least one level has been
    // gained, so that both the cut and the level arithmetic are put to the test.
    while (drops.size() < 25 || kill.curlevel() < 2) {
        kill = Kill(ada);
        exp += kill.gainexp();
        for (const auto& stack : kill.prop()) bag[stack.id()] += stack.count();
        for (const auto& drop : kill.drops()) drops.push_back(drop.uuid());
    }
    // curexp is what remains after paying for the levels gained. At level 3, for example, the Exp
    // of rows 1 and 2 is taken off the sum of all gains.
    for (int level = 1; level < kill.curlevel(); ++level) exp -= tables.TbPlayerUpConfig[level].Exp;
    EXPECT_EQ(kill.curexp(), exp);
    EXPECT_EQ(ada.Login().drops_size(), 20);

    // With at least 25 drops and 20 kept, the oldest is gone and the newest is still there. The
    // newest can then be picked up once and no more.
    EXPECT_NE(ada.Try(Cmd::PickUpDrop, "uuid: {}", drops.front()), ErrCode::Success);
    const auto picked = ada.Do(Cmd::PickUpDrop, "uuid: {}", drops.back());
    if (picked.has_prop()) bag[picked.prop().id()] += picked.prop().count();
    EXPECT_NE(ada.Try(Cmd::PickUpDrop, "uuid: {}", drops.back()), ErrCode::Success);

    const protos::LoginResp login = ada.Login();
    EXPECT_EQ(login.curlevel(), kill.curlevel());
    EXPECT_EQ(login.drops(0).x(), 3);
    EXPECT_GT(bag[kTalentPoints], 0);
    // operator[] gives 0 for an id that no reply reported, so an item that appeared in the
    // inventory unannounced fails here as well.
    for (const auto& stack : login.props()) EXPECT_EQ(stack.count(), bag[stack.id()]) << stack.id();
}

TEST_F(ServerPlayTest, ADifficultyOutsideAnEnemysListTakesItsNearestEntry) {
    const auto expAt = [&](int difficulty) {
        server->Arrange("ada", [&](Account& account) { account.state.mutable_story()->set_difficulty(difficulty); });
        return Kill(ada).gainexp();
    };
    const int entries = static_cast<int>(tables.TbEnemyConfig[10010].ExpPower.size());
    // Without a second entry, and a real difference between the first two, the comparisons below
    // would hold even if the difficulty were ignored.
    ASSERT_GT(entries, 1);
    ASSERT_LT(expAt(1), expAt(2));
    // Difficulties count from 1. If the list had three entries, 0 and -3 would pay like 1, and 7
    // would pay like 3.
    for (const auto& [outside, nearest] : {std::pair{0, 1}, {-3, 1}, {entries + 4, entries}}) {
        EXPECT_EQ(expAt(outside), expAt(nearest)) << outside;
    }
}

TEST_F(ServerPlayTest, AmmunitionKeepsItsTotalThroughUnreportedReloadsAndWeaponChanges) {
    ada.Do(Cmd::AddWeapon, "WeaponId: {}", kPistol);
    const auto pickUp = [&](int count, int shots) {
        return ada.Do(Cmd::AddProp, "Prop {{ ID: {} Count: {} }} {}", kPistolAmmo, count, Shots(shots)).prop().count();
    };
    // The reply gives the amount that was taken in, not the amount asked for, so 1000 comes back
    // as the limit.
    EXPECT_EQ(pickUp(1000, 0), ammoLimit);
    // The game has fired five and reloaded, so its bag has room that the server's lacks.
    EXPECT_EQ(pickUp(5, 5), 5);
    EXPECT_EQ(ada.Login().weapons(0).magazinenum(), magazine);
    EXPECT_EQ(ada.Held(kPistolAmmo), ammoLimit);

    // Two shots more than the magazine holds: it drops to 0 and the bag pays for the other two.
    // Equipping then moves a whole magazine out of the bag, which leaves the limit - 2 - magazine.
    ada.Do(Cmd::BulletSync, "{}", Shots(magazine + 2));
    EXPECT_EQ(ada.Login().weapons(0).magazinenum(), 0);
    const auto refilled = ada.Do(Cmd::EquipWeapon, "WeaponId: {}", kPistol);
    EXPECT_EQ(refilled.info().magazinenum(), magazine);
    EXPECT_EQ(refilled.bagnum(), ammoLimit - 2 - magazine);

    ada.Do(Cmd::AddWeapon, "WeaponId: {}", kOtherPistol);
    // The shot is charged to the first pistol, whose remaining magazine - 1 rounds go back into
    // the bag: limit - 2 - magazine + magazine - 1 = limit - 3.
    EXPECT_EQ(ada.Do(Cmd::EquipWeapon, "WeaponId: {} {}", kOtherPistol, Shots(1)).bagnum(), ammoLimit - 3);
    EXPECT_EQ(ada.Login().weapons(0).magazinenum(), 0);
    server->RefuseNext(Cmd::EquipWeapon, ErrCode::OperationFrequent);
    // Post and not Do, because the reply carries an error. It must still give the bag's true
    // count.
    EXPECT_EQ(ada.Post(Cmd::EquipWeapon, "WeaponId: {}", kOtherPistol).bagnum(), ammoLimit - 3);
}

TEST_F(ServerPlayTest, ItemsAreAnnouncedCraftedUsedAndTheirLimitsRaised) {
    const FormulaConfig& formula = *catalog().FormulaFor(kPill);
    for (const RewardObj& cost : formula.MakeCost) Give(cost.RewardID, cost.RewardNum);
    // The materials are all there, so it is the locked formula that is refused. Receiving the
    // first pill unlocks it, and once it has used up the materials the error changes to
    // PropNotEnough.
    EXPECT_EQ(ada.Try(Cmd::MakeProp, "Id: {}", formula.ID), ErrCode::ParamException);
    EXPECT_THAT(ada.Do(Cmd::AddProp, "Prop {{ ID: 50201 Count: 1 }}").reddots(), testing::Contains(kPill));
    EXPECT_THAT(ada.Post(Cmd::SynthesisUnlockStatus).proplist(), ElementsAre(formula.ID));
    const int64_t made = ada.Do(Cmd::MakeProp, "Id: {}", formula.ID).prop().count();
    EXPECT_EQ(ada.Try(Cmd::MakeProp, "Id: {}", formula.ID), ErrCode::PropNotEnough);
    ada.Do(Cmd::UseProp, "Prop {{ ID: 50201 Count: 1 }}");
    EXPECT_EQ(ada.Held(kPill), made);

    Give(kPistolAmmo, 1);
    // The first raise costs 50 and the second 100, so a balance of exactly 0 shows that each was
    // charged at its own price.
    Give(kCoins, 50 + 100);
    ada.Do(Cmd::PropLimitUp, "PropId: {}", kPistolAmmo);
    EXPECT_EQ(ada.Do(Cmd::PropLimitUp, "PropId: {}", kPistolAmmo).limit(),
              ammoLimit + 2 * tables.TbItemConfig[kPistolAmmo].Limit.at(1));
    EXPECT_EQ(ada.Held(kCoins), 0);

    const int onceOnly = tables.TbMissionSpecialIteamConfig.DataList().at(0).ID;
    ada.Do(Cmd::AddProp, "Prop {{ ID: {} Count: 1 }}", onceOnly);
    EXPECT_EQ(ada.Try(Cmd::AddProp, "Prop {{ ID: {} Count: 1 }}", onceOnly), ErrCode::ExceedLimit);
    EXPECT_TRUE(ada.Login().pickuplimit().contains(onceOnly));
}

TEST_F(ServerPlayTest, ChallengesPayOnceForEachStartAndSweepsNeedTheMonthCard) {
    const int id = tables.TbChallengeConfig.DataList().at(0).ID;
    ada.Do(Cmd::StartChallengeTask);
    EXPECT_EQ(ada.Login().challengetaskstatus(), 1);
    // Refused although the challenge was started, whereas clear() below succeeds. The differences
    // are the login between start and claim, and that ChallengeTaskStatus has not been sent yet.
    EXPECT_EQ(ada.Try(Cmd::ChallengeTaskReward, "TaskId: {}", id), ErrCode::ParamException);
    ada.Do(Cmd::ChallengeTaskStatus, "Type: 2");

    const auto clear = [&] {
        ada.Do(Cmd::StartChallengeTask);
        return ada.Do(Cmd::ChallengeTaskReward, "TaskId: {}", id).props_size();
    };
    // Kept in a variable because the order in which a macro's two arguments are evaluated is not
    // fixed, and the first clear has to be the one that pays more.
    const int firstRewards = clear();
    EXPECT_GT(firstRewards, clear());
    EXPECT_THAT(ada.Login().challengetaskid(), ElementsAre(id));
    EXPECT_EQ(ada.Login().challengetaskstatus(), 0);

    EXPECT_EQ(ada.Try(Cmd::Sweep, "TaskId: {}", id), ErrCode::MonthCardNotFound);
    Buy(kMonthCardGoods);
    for (int i = 0; i < catalog().sweepsPerDay; ++i) ada.Do(Cmd::Sweep, "TaskId: {}", id);
    EXPECT_EQ(ada.Try(Cmd::Sweep, "TaskId: {}", id), ErrCode::ExceedLimit);
    PassDays(1);
    EXPECT_EQ(ada.Login().sweepnum(), 0);
}

}  // namespace
}  // namespace nf::server
