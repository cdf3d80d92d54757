/*
 * Exercises the server's rules for weapons, draws, talents and armour by sending requests and then
 * reading the account back through a fresh login. Costs come from the same tables the server uses,
 * and the tests often give exactly what a step costs, so that the next step must fail for want of
 * material. Refused requests are placed between accepted ones, and the later steps depend on the
 * refusals having changed nothing.
 */
#include "server/ServerTest.h"

namespace nf::server {
namespace {

using ServerEquipmentTest = ServerTest;

TEST_F(ServerEquipmentTest, WeaponLevelsArePaidAndRefundedAndPartsPricedByTheirNumber) {
    ada.Do(Cmd::AddWeapon, "WeaponId: {}", kPistol);
    const int first = WeaponLevelId(kPistol, 1);
    const auto& levels = tables.TbWeaponUpConfig;
    // Level rows have consecutive IDs, so first + 1 is level 2. The sum pays for going from level
    // 1 to 2 and from 2 to 3, with nothing over.
    const int price = levels[first].Cost[0].RewardNum + levels[first + 1].Cost[0].RewardNum;
    Give(kWeaponMaterial, price);
    ada.Do(Cmd::WeaponUp, "WeaponUpId: {}", first);
    // The ID names the level being left. The weapon is now at level 2, so a repeat of the first
    // request no longer matches and cannot charge twice.
    EXPECT_EQ(ada.Try(Cmd::WeaponUp, "WeaponUpId: {}", first), ErrCode::ParamException);
    ada.Do(Cmd::WeaponUp, "WeaponUpId: {}", first + 1);
    EXPECT_EQ(ada.Try(Cmd::WeaponUp, "WeaponUpId: {}", first + 2), ErrCode::PropNotEnough);
    // Adding a weapon already owned must neither make a second copy nor disturb its level: the
    // reset below still starts from level 3, and the login lists one weapon.
    ada.Do(Cmd::AddWeapon, "WeaponId: {}", kPistol);
    EXPECT_EQ(CountOf(ada.Do(Cmd::WeaponReset, "WeaponUpId: {}", first + 2).props(), kWeaponMaterial), price);

    const auto parts = catalog().PartsOf(kPistol);
    // The cost is read from the first part but spent on the last. That works only if the price
    // goes by how many parts have been raised.
    const RewardObj& cost = tables.TbWeaponPartUpConfig[parts.front()->ID].Cost[0];
    Give(cost.RewardID, cost.RewardNum);
    ada.Do(Cmd::PartUp, "PartId: {}", parts.back()->ID);
    EXPECT_EQ(ada.Try(Cmd::PartUp, "PartId: {}", parts.back()->ID), ErrCode::ExceedLimit);
    const protos::LoginResp login = ada.Login();
    ASSERT_EQ(login.weapons_size(), 1);
    EXPECT_EQ(login.weapons(0).weaponupid(), first);
    EXPECT_EQ(login.weapons(0).parts().rbegin()->isupd(), 1);
    EXPECT_EQ(CountOf(login.props(), cost.RewardID), 0);
}

TEST_F(ServerEquipmentTest, DrawsKeepTheirGuaranteesAndConvertDuplicates) {
    const WeaponPoolConfig& pool = tables.TbWeaponPoolConfig[1];
    constexpr int kRounds = 20;
    Give(kDrawTickets, 3);
    // Coins stand in for missing tickets at 100 each. If ten draws cost 10 tickets, 20 rounds need
    // 200, so 3 tickets and 19,700 coins pay for them exactly and the single draw at the end is
    // refused.
    Give(kCoins, (kRounds * pool.Draw10Cost.RewardNum - 3) * 100);

    std::set<int> owned;
    std::map<int, int64_t> bag;
    // These count the draws left until a guarantee falls due. With a guarantee of 10, nine misses
    // bring the count to 1 and the tenth draw must reset it; reaching 0 would mean a broken
    // promise.
    int epicIn = pool.Guarantee3, legendaryIn = pool.Guarantee4;
    for (int round = 0; round < kRounds; ++round) {
        const auto draw = ada.Do(Cmd::WeaponLottery, "Type: 2");
        ASSERT_EQ(draw.weapon_size(), 10);
        for (const auto& drawn : draw.weapon()) {
            // insert reports true for a weapon not seen before. A new weapon must bring no items,
            // and a duplicate must bring some.
            EXPECT_EQ(drawn.prop().empty(), owned.insert(drawn.weaponid()).second);
            for (const auto& stack : drawn.prop()) bag[stack.id()] += stack.count();
            const int quality = tables.TbWeaponConfig[drawn.weaponid()].WeaponQuality;
            epicIn = quality >= 3 ? pool.Guarantee3 : epicIn - 1;
            // A quality of 4 resets both counts, since it also satisfies the lower guarantee.
            legendaryIn = quality >= 4 ? pool.Guarantee4 : legendaryIn - 1;
            ASSERT_GT(std::min(epicIn, legendaryIn), 0);
        }
        EXPECT_EQ(draw.guarantee3times(), epicIn);
    }
    const protos::LoginResp login = ada.Login();
    EXPECT_EQ(login.guarantee4times(), legendaryIn);
    EXPECT_EQ(login.weapons_size(), std::ssize(owned));
    // Holds for the entire bag because tickets and coins were spent to nothing, leaving what
    // duplicates were turned into.
    for (const auto& stack : login.props()) EXPECT_EQ(stack.count(), bag[stack.id()]) << stack.id();
    EXPECT_EQ(ada.Try(Cmd::WeaponLottery, "Type: 1"), ErrCode::PropNotEnough);
}

TEST_F(ServerEquipmentTest, TalentsNeedTheirPrerequisitesAndAResetUndoesThem) {
    Give(kTalentPoints, 1000);
    const int limit = ada.Login().props(0).limit();
    // There are points enough, so the refusal is about the missing prerequisites.
    EXPECT_EQ(ada.Try(Cmd::TalentUp, "TalentId: {}", kPillLimitTalent), ErrCode::ParamException);
    std::vector<int> path = {kPillLimitTalent};
    // Follows the first prerequisite back to a talent that has none, putting each one in front. If
    // A needs B and B needs C, the path grows from {A} to {B, A} to {C, B, A}, the order in which
    // they can be learnt.
    while (!tables.TbTalentConfig[path[0]].PreTalent.empty()) {
        path.insert(path.begin(), tables.TbTalentConfig[path[0]].PreTalent[0]);
    }
    for (const int id : path) ada.Do(Cmd::TalentUp, "TalentId: {}", id);
    EXPECT_THAT(ada.Login().talent(), testing::ElementsAreArray(path));
    EXPECT_GT(ada.Login().props(0).limit(), limit);
    EXPECT_LT(ada.Held(kTalentPoints), 1000);

    ada.Do(Cmd::TalentReset);
    EXPECT_EQ(ada.Login().props(0).limit(), limit);
    EXPECT_EQ(ada.Held(kTalentPoints), 1000);
}

TEST_F(ServerEquipmentTest, ArmorIsWornLockedUpgradedAndDecomposed) {
    const ArmorConfig& config = tables.TbArmorConfig[kHelmet];
    const protos::ArmorItem piece = ada.Do(Cmd::AddArmor, "Id: {}", kHelmet).armor();
    EXPECT_GT(piece.mainvalue(), 0);
    EXPECT_NE(piece.entry1(), piece.entry2());
    const int id = piece.id(), other = ada.Do(Cmd::AddArmor, "Type: 1 Quality: 2").armor().id();

    ada.Do(Cmd::UseArmor, "UniqueId: {}", id);
    // One worn piece makes the whole batch fail. The other piece must survive that, as it is put
    // on next.
    EXPECT_EQ(ada.Try(Cmd::ArmorConversion, "UniqueId: [{}, {}]", other, id), ErrCode::ParamException);
    // Wearing the other piece takes the first one off, so the next refusal comes from the lock
    // alone.
    EXPECT_EQ(ada.Do(Cmd::UseArmor, "UniqueId: {}", other).uniqueid(), other);
    ada.Do(Cmd::LockArmor, "UniqueId: {}", id);
    EXPECT_EQ(ada.Try(Cmd::ArmorConversion, "UniqueId: {}", id), ErrCode::ParamException);
    ada.Do(Cmd::UnLockArmor, "UniqueId: {}", id);

    const RewardObj& cost = catalog().ArmorLevel(config.ArmorQuality, 1)->MakeCost[0];
    Give(cost.RewardID, cost.RewardNum);
    ada.Do(Cmd::ArmorUp, "UniqueId: {}", id);
    // The same ID twice in one request is refused; otherwise one piece could be paid for twice.
    EXPECT_EQ(ada.Try(Cmd::ArmorConversion, "UniqueId: [{0}, {0}]", id), ErrCode::ParamException);
    ada.Do(Cmd::ArmorConversion, "UniqueId: {}", id);
    // Decomposing returns the fixed yield plus a share of what the level cost, with the fraction
    // dropped: a ratio of 0.5 on a cost of 5 would return 2.
    EXPECT_EQ(ada.Held(cost.RewardID),
              config.ArmorConversion[0].RewardNum + static_cast<int>(catalog().armorRefundRatio * cost.RewardNum));

    ada.Do(Cmd::UnloadArmor, "UniqueId: {}", other);
    const int cells = catalog().firstArmorCells, more = ada.Do(Cmd::ArmorCellUnlock, "Type: 2").cellcount();
    const protos::LoginResp login = ada.Login();
    ASSERT_EQ(login.armors_size(), 1);
    EXPECT_EQ(login.armors(0).isuse(), 0);
    EXPECT_GT(more, cells);
    // The counts are listed by armour type, so unlocking for type 2 raises the second and leaves
    // its neighbours alone.
    EXPECT_THAT(login.armorcellcount(), testing::ElementsAre(cells, more, cells));
}

}  // namespace
}  // namespace nf::server
