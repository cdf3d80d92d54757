/*
 * Checks how drops come into the world, from the account at login or through GenDrop, and that at
 * most twenty lie there at once.
 */
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"
#include "level/LevelCore.h"
#include "level/props/DropReward.h"
#include "protocol/Cmd.h"
#include "protocol/Messages.h"
#include "server/rules/Account.h"
#include "support/GameTest.h"

namespace nf {
namespace {

constexpr int kHerb = 50303;

// Builds one herb as the server would send it; without a place it lies at the origin.
protos::DropItem Drop(int uuid, Vector3 at = {}) {
    protos::DropItem drop;
    drop.set_uuid(uuid);
    drop.set_propid(kHerb);
    drop.set_propnum(1);
    drop.set_x(at.x);
    drop.set_y(at.y);
    drop.set_z(at.z);
    return drop;
}

/// The drops that lie in the world now.
std::vector<Handle<DropReward>> Lying() {
    std::vector<Handle<DropReward>> lying;
    for (const Handle<DropReward>& drop : Scenes::FindAll<DropReward>()) {
        // Inactive objects are skipped, so a drop that was put away rather than destroyed does not
        // count as lying.
        if (drop->GetObject().IsActiveInHierarchy()) lying.push_back(drop);
    }
    return lying;
}

class DropsTest : public GameTest {};

TEST_F(DropsTest, TheLoginsDropsLieStillWhereTheyWereLeft) {
    // The drops must be in the account before LogIn, which is what brings them into the world.
    server.Arrange(kAccount, [](server::Account& account) {
        *account.state.mutable_run()->add_drops() = Drop(7, {3, 0.2f, 4});
        *account.state.mutable_run()->add_drops() = Drop(8, {5, 0.2f, 4});
    });
    LogIn();

    const auto lying = Lying();
    ASSERT_EQ(lying.size(), 2u);
    EXPECT_EQ(lying[0]->Uuid(), 7);
    EXPECT_EQ(lying[0]->GetTransform().Position(), Vector3(3, 0.2f, 4));
    EXPECT_TRUE(lying[0]->CanInteract());
}

TEST_F(DropsTest, TheTwentyFirstDropPushesOutTheOldestAndAnUnknownOneIsNotAskedFor) {
    LogIn();
    // Ids 1 to 21 arrive in order, one over the limit of twenty, so 1 is the oldest and has to go.
    for (int uuid = 1; uuid <= 21; ++uuid) LevelCore::Ins().GenDrop(Drop(uuid), {0, 1, 0});

    const auto lying = Lying();
    ASSERT_EQ(lying.size(), 20u);
    EXPECT_TRUE(std::ranges::none_of(lying, [](const auto& drop) { return drop->Uuid() == 1; }));

    bool told = false;
    // Picking up the vanished drop neither reaches the server nor calls back, even after Settle.
    LevelCore::Ins().PickUpDrop(1, Action<bool>::Unowned([&](bool) { told = true; }));
    Settle();
    EXPECT_EQ(server.Count(Cmd::PickUpDrop.id), 0);
    EXPECT_FALSE(told);
}

}  // namespace
}  // namespace nf
