// A stretch of the act, played by touches as the act's journey plays it, while the server delays, drops, repeats,
// garbles and refuses replies: from the hospital's vestibule through the lobby's doors, the pistol on the reception
// desk and its lesson, the lobby's patient with its loot and whatever a kill leaves on the floor, the lantern, the
// records room's door and its rounds, and then a quit and a login again. Whenever the game offers to retry, the player
// taps it. After each step nothing is left locked, paused or waiting without a way on, and the pistol, the rounds and
// the loot are had once, on both sides.
#include "engine/scene/Scenes.h"
#include "framework/Core.h"
#include "framework/HttpMgr.h"
#include "framework/SceneCore.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UIPopupView.h"
#include "level/JourneyTest.h"
#include "level/props/DropReward.h"
#include "server/rules/Account.h"

namespace nf {
namespace {

/// What a patient's kill puts straight into the bag.
constexpr int kScrap = 50101, kFineScrap = 50105;
/// As the floor lays them out in the records room.
constexpr int kRecordsRoundsCount = 12;
/// Done on the street, before the hospital.
constexpr std::array kStreetLessons{
    TeachName::KaiChangTimeline, TeachName::MoveRotateTeach, TeachName::RuningTeach, TeachName::CrouchTeach,
    TeachName::MeleeAttackTeach, TeachName::AssMonsterTeach, TeachName::TipTeach};

class StormyActTest : public JourneyTest, public testing::WithParamInterface<uint64_t> {
protected:
    /// What was picked up from the floor after a kill.
    struct Picked {
        int uuid, itemId, count;
    };

    StormyActTest() {
        // A fault costs the time-out and the wait for the retry, and some come three in a row.
        serverSlack = 60;
        reflex = [this] { RideOutTheLine(); };
    }

    /// Walks to each drop that lies on the floor and picks it up by its button, closing the window of a first find.
    void PickUpDrops() {
        for (int drop = 0; drop < 8; ++drop) {
            const std::vector<Handle<DropReward>> lying = Lying();
            if (lying.empty()) return;
            const Handle<DropReward> next = lying.front();
            const Picked what{next->Uuid(), next->PropId(), next->PropNum()};
            const int64_t clientBefore = Holds(what.itemId), serverBefore = ServerHolds(what.itemId);
            // One thrown onto a table or a cupboard is reached from the floor of its own room, beside it.
            const Vector3 look = next->GetObject().GetComponentInChildren<LookPoint>()->GetTransform().Position();
            WalkInSightOf(look);
            LookAt(look, 3);
            const auto isIt = [&next](const InteractiveObj& thing) {
                return &thing == static_cast<const InteractiveObj*>(next.Get());
            };
            Await("the drop's button", [&] { return static_cast<bool>(UseButtonOf(isIt)); }, 5);
            touch.Tap(TouchTarget(UseButtonOf(isIt)));
            Await("the drop's pick-up", [&] { return !next->GetObject().IsActiveInHierarchy(); }, 5 + serverSlack);
            Step(30);
            if (UICore::Ins().IsUIOpened("ItemDetailUI")) touch.Tap("ItemDetailUI/Back");
            ExpectAWayOn("the drop");
            EXPECT_EQ(Holds(what.itemId) - clientBefore, what.count) << what.itemId;
            EXPECT_EQ(ServerHolds(what.itemId) - serverBefore, what.count) << what.itemId;
            picked.push_back(what);
        }
        Fail("the drops do not run out");
    }
    static std::vector<Handle<DropReward>> Lying() {
        std::vector<Handle<DropReward>> lying;
        for (const Handle<DropReward>& drop : Scenes::FindAll<DropReward>()) {
            if (drop->GetObject().IsActiveInHierarchy() && drop->CanInteract()) lying.push_back(drop);
        }
        return lying;
    }

    /// Of an item, what the player carries; of rounds, those in the bag and in the pistol's magazine.
    static int64_t Holds(int itemId) {
        int64_t held = BagCore::Ins().GetItemNum(itemId);
        const auto gun = WeaponCore::Ins().GetWeaponData(kGun);
        if (itemId == kPistolRounds && gun && gun->Level() > 0) held += gun->magazine;
        return held;
    }
    int64_t ServerHolds(int itemId) {
        int64_t held = 0;
        server.Arrange(kAccount, [&](server::Account& account) {
            held = account.Count(itemId);
            const saved::Weapon* gun = account.FindWeapon(kGun);
            if (itemId == kPistolRounds && gun) held += gun->magazine();
        });
        return held;
    }
    std::map<int, int64_t> ClientWatch() const {
        std::map<int, int64_t> held;
        for (const int id : Watched()) held[id] = Holds(id);
        return held;
    }
    std::map<int, int64_t> ServerWatch() {
        std::map<int, int64_t> held;
        for (const int id : Watched()) held[id] = ServerHolds(id);
        return held;
    }
    std::vector<int> Watched() const {
        std::vector<int> ids{kPistolRounds, ItemId::Pill, kScrap, kFineScrap};
        for (const Picked& each : picked) ids.push_back(each.itemId);
        return ids;
    }

    /// The pistol, once: on the client at its first level, and on the server a single entry that was never won again.
    void ExpectOnePistol() {
        EXPECT_EQ(WeaponCore::Ins().GetWeaponData(kGun)->Level(), 1);
        server.Arrange(kAccount, [](server::Account& account) {
            const auto& weapons = account.state.weapons();
            EXPECT_EQ(std::ranges::count(weapons, kGun, &saved::Weapon::id), 1);
            if (const saved::Weapon* gun = account.FindWeapon(kGun)) {
                EXPECT_EQ(gun->level(), 1);
                EXPECT_EQ(gun->duplicates(), 0);
            }
        });
    }

    void AddMishaps() {
        for (const auto& [kind, count] : server.MishapsSoFar()) mishaps[kind] += count;
    }

    std::vector<Picked> picked;
    std::map<std::string, int> mishaps;
};

TEST_P(StormyActTest, EveryFaultOnTheWayOffersAWayOnAndNothingIsHadTwice) {
    // Garbled replies are logged as they come, the version check's too.
    AllowError("the reply does not parse");
    AllowError("parse error");
    server.Arrange(kAccount, [](server::Account& account) {
        account.SetRevivePoint(kArrival);
        for (const TeachName lesson : kStreetLessons) account.FinishTutorial(static_cast<int>(lesson));
    });
    server.Misbehave({.seed = GetParam(), .delay = 15, .drop = 10, .repeat = 10, .garble = 10, .refuse = 10});

    Boot();
    LogInAndPlay();
    ExpectAWayOn("the hospital");
    EXPECT_LT(Flat(Me(), PlaceOf(kArrival)), 1.0f);

    GoToTheReceptionDesk(false);
    ExpectAWayOn("the reception desk");
    TakeThePistol(false);
    ExpectAWayOn("the pistol");
    ExpectOnePistol();

    // A patient's loot goes straight into the bag, and what it leaves on the floor, if anything, is picked up.
    const std::map<int, int64_t> beforeTheKill = ClientWatch();
    Kill(kLobbyPatient);
    ExpectAWayOn("the first kill");
    EXPECT_EQ(StatusOf(kLobbyPatient), PointStatus::Destroy);
    const std::map<int, int64_t> loot = ClientWatch();
    EXPECT_GT(loot.at(kScrap) + loot.at(kFineScrap), beforeTheKill.at(kScrap) + beforeTheKill.at(kFineScrap));
    EXPECT_EQ(ServerWatch(), loot) << "the kill's loot";
    (void)StepUntil([] { return !Lying().empty(); }, 3);
    PickUpDrops();

    FightTo({18.5f, 0, 10.6f});
    PickUpDrops();
    ExpectAWayOn("the lobby's lantern");
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kLobbySave);
    FightTo(PlaceOf(kRecordsDoor) + Vector3(-1.3f, 0, 0));
    OpenDoor(kRecordsDoor);
    ExpectAWayOn("the records room's door");
    FightTo({31.6f, 0, 8.3f});
    PickUpDrops();
    // Back from wherever the drops were, to the rounds on the table.
    WalkInSightOf(LookPlaceOf(kRecordsRounds));
    const int64_t rounds = Holds(kPistolRounds);
    PickUp(kRecordsRounds);
    ExpectAWayOn("the records room's rounds");
    EXPECT_EQ(Holds(kPistolRounds) - rounds, kRecordsRoundsCount);
    // The pick-up carried the rounds fired since the last request, so both sides count the same.
    const std::map<int, int64_t> held = ClientWatch();
    EXPECT_EQ(ServerWatch(), held);
    ExpectOnePistol();
    server.Arrange(kAccount, [&](server::Account& account) {
        for (const Picked& each : picked) {
            EXPECT_FALSE(std::ranges::any_of(account.state.run().drops(),
                                             [&](const protos::DropItem& drop) { return drop.uuid() == each.uuid; }))
                << "drop " << each.uuid << " is still on the server's floor";
        }
    });

    // Quitting and coming back finds the same state. The faults go on through the login and the way into the level.
    const std::initializer_list<int> kept{kLobbyDoor, kPistol, kLobbyPatient, kRecordsDoor, kRecordsRounds};
    std::map<int, int> statuses;
    for (const int id : kept) statuses[id] = LevelCore::Ins().GetPointStatus(id);
    AddMishaps();
    server.Calm();
    Relaunch();
    server.Misbehave({.seed = GetParam() + 1000, .delay = 15, .drop = 10, .repeat = 10, .garble = 10, .refuse = 10});
    LogInAndPlay();
    ExpectAWayOn("the hospital");
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kLobbySave);
    EXPECT_LT(Flat(Me(), PlaceOf(kLobbySave)), 1.0f);
    for (const int id : kept) EXPECT_EQ(LevelCore::Ins().GetPointStatus(id), statuses[id]) << id;
    EXPECT_EQ(ClientWatch(), held);
    EXPECT_EQ(ServerWatch(), held);
    ExpectOnePistol();
    AddMishaps();
    server.Calm();

    // Proof that the line was rough enough to mean something.
    for (const char* kind : {"delay", "drop", "repeat", "garble", "refuse"}) EXPECT_GT(mishaps[kind], 0) << kind;
    EXPECT_GT(retries, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, StormyActTest, testing::Values(1, 2, 3, 4));

}  // namespace
}  // namespace nf
