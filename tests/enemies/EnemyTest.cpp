/*
 * Runs enemies inside a loaded level, with a logged-in player and a server behind them, and checks
 * how they idle, notice, chase, strike, suffer and die. The fixture prepares the level and the
 * account, then logs in; a test has Produce fill a point, places the player, and sets things going
 * with a hit, a noise or plain sight. Game time moves through Step, Advance, Await and Settle, so
 * what a test checks straight after a hit must have happened inside that call. Results come from
 * the enemy's own state, from events, and from the requests and account that the server holds.
 */
#include <fstream>

#include <nlohmann/json.hpp>

#include "config/EnemyRecords.h"
#include "config/Tables.h"
#include "enemies/EnemyBase.h"
#include "enemies/EnemyPart.h"
#include "enemies/modules/EnemyAnimModule.h"
#include "enemies/modules/EnemyBuffModule.h"
#include "enemies/modules/EnemyEyeModule.h"
#include "enemies/modules/EnemyMoveModule.h"
#include "enemies/skills/EnemySkillBase.h"
#include "enemies/states/EnemyStateFight.h"
#include "enemies/states/EnemyStateIdle.h"
#include "engine/core/Types.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Canvas.h"
#include "framework/CfgCore.h"
#include "framework/EventKey.h"
#include "framework/EventTool.h"
#include "framework/TimeTools.h"
#include "level/CameraCore.h"
#include "level/LevelCore.h"
#include "level/gears/Doors.h"
#include "level/points/LevelPointKinds.h"
#include "level/props/DropReward.h"
#include "player/PlayerAttr.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "protocol/Cmd.h"
#include "server/rules/Account.h"
#include "services/BagCore.h"
#include "support/GameTest.h"
#include "support/PhysicsFixture.h"

namespace nf {
namespace {

/// Ids of the weapons whose hits are made here.
constexpr int kPistol = 1010201, kAxe = 1050501;

/// The test level gets empty enemy points in its hall, which the tests fill, and a patrol route.
constexpr int kFirstWard = 900000501, kWards = 24, kPatroller = 900000599;
/// And a door in the doorway from the hall to the passage, which turns a corner further on.
constexpr int kPassageDoor = 900000399;
/// Kinds with skills of their own: the guard charges, the drowned woman leaps.
constexpr int kGuard = 10050, kDrowned = 10023;

// GoogleTest builds a new fixture for each test, so each one writes the level, logs in and counts
// its wards from zero again. Tests therefore cannot hand enemies on to one another.
class EnemyTest : public GameTest {
protected:
    EnemyTest() {
        // The level has to be written before EnterGame below, since the points that Produce looks
        // up by id exist only in this extended copy.
        WriteAsset(std::string(kLevelFile), WardedLevel());
        // A player who has been through every tutorial, so that none stops the game.
        server.Arrange(kAccount, [](server::Account& account) {
            for (const int id : {1,  3,  4,  5,  6,   8,   9,   11,   12,   13,   14,   15,   16,  17,
                                 18, 19, 20, 21, 100, 101, 300, 1000, 1001, 1002, 1003, 1004, 1005}) {
                // Arranged before LogIn, so that the player's very first view of the account
                // already has these finished.
                account.FinishTutorial(id);
            }
        });
        LogIn();
        EnterGame(true);
        // Six metres from the usual enemy place at z = 8. With PlacePlayer's default yaw of 180
        // the player looks along -z, away from it, and an enemy produced with yaw 0 has its back
        // to the player.
        PlacePlayer({20, 0, 2});
        Step();
        // A paused game would make the later waits run out for a reason that has nothing to do
        // with enemies, so the fixture reports it here first.
        EXPECT_FALSE(TimeTools::IsPause());
    }

    static constexpr std::string_view kLevelFile = "LevelPrefabs/90000.object.json";

    /// The baked test level, with the wards added to its hall.
    static std::string WardedLevel() {
        // Reads the level from the baked package, under the same asset name that the constructor
        // writes to. If the file cannot be opened, the parser meets an empty stream and throws,
        // which stops the test in its constructor.
        std::ifstream baked(BakedPackageDir() / Assets::Locate(std::string(kLevelFile)));
        nlohmann::json level = nlohmann::json::parse(baked);
        for (nlohmann::json& area : level["children"]) {
            // The loop holds each area by reference, so the additions change the level itself;
            // areas other than the hall go out as they came in.
            if (area["name"] != "Hall") continue;
            // So that the hall stays loaded while the player is in the passage and round its corner.
            area["with"]["exitSize"] = {64, 12, 34};
            nlohmann::json& points = area["children"];
            points.push_back(
                nlohmann::json::parse(R"({"name": "PassageDoorLeaf", "position": [40, 0, 5.5], "rotation": [0, 90, 0],
                "LevelPointGear": {"pointId": 900000399, "gearType": "YiYuanDoor1_Gear", "initStatus": "Off",
                                   "arg": {"Int2Arg": 220804}}})"));
            // Gives the ids 900000501 to 900000524. The points carry no enemy id; Produce supplies
            // it. The largest user is the test of every kind, which takes 19 of them.
            for (int n = 0; n < kWards; ++n) {
                points.push_back({{"name", fmt::format("Ward{}", n)},
                                  {"position", {20, 0, 8}},
                                  {"LevelPointEnemy", {{"pointId", kFirstWard + n}}}});
            }
            // The stops are relative to the route's own position, so in the world they are (20, 0,
            // 8), (23, 0, 8) and (23, 0, 11). The patrol test waits for those places.
            points.push_back(nlohmann::json::parse(R"({"name": "Route", "position": [20, 0, 8], "PatrolGroup": {
                "points": [{"lPos": [0, 0, 0]}, {"lPos": [3, 0, 0], "stayTime": 1}, {"lPos": [3, 0, 3]}]}})"));
            points.push_back({{"name", "Patroller"},
                              {"position", {20, 0, 8}},
                              {"LevelPointEnemy", {{"pointId", kPatroller}, {"patrolGroup", "Route"}}}});
        }
        return level.dump();
    }

    /// Puts an enemy of that kind at an empty point of the hall, as the area would, facing along +z unless told
    /// otherwise.
    Handle<EnemyBase> Produce(Vector3 at, float yaw = 0, int id = 10010, int pointId = 0) {
        point = LevelCore::Ins().GetEnemy(pointId ? pointId : kFirstWard + points++);
        point->GetTransform().SetPosition(at);
        point->GetTransform().SetEuler({0, yaw, 0});
        point->enemyId = id;
        point->InitLoad(PointStatus::Show);
        point->LoadInstance();
        point->AfterLoadInstance();
        return point->Instance<EnemyBase>();
    }

    // The default yaw looks along -z. Tests in which the player should face an enemy at a larger z
    // pass 0 instead.
    static void PlacePlayer(Vector3 at, float yaw = 180) {
        PlayerCore::Ins().PlayerTransport(at, FromEuler({0, yaw, 0}));
    }

    /// What the player sees of the enemy: from just behind the eyes, without the interface, the start screen's camera
    /// or the player's own hands in the way.
    void Picture(const std::string& name, const EnemyBase& enemy) {
        // Neither the cameras nor the canvases are switched on again, so they stay off for the
        // remainder of the test. A test that needs the game's own view calls Screenshot directly.
        for (const auto& camera : Scenes::FindAll<Camera>()) camera->SetEnabled(false);
        for (const auto& canvas : Scenes::FindAll<Canvas>()) canvas->GetObject().SetActive(false);
        const Vector3 eye = PlayerCore::Ins().GetPlayerPos() + Vector3(0, 1.6f, 0);
        const Vector3 target = enemy.GetTransform().Position() + Vector3(0, 1, 0);
        const auto viewer = Spawn(R"({"Camera": {"fieldOfView": 50, "postProcessing": true, "cullingMask": [
            "Default", "Water", "Player", "Wall", "Ground", "LevelThing", "Enemy", "EnemyWeapon", "Debris"]}})");
        // Steps back 1.5 m along the line from target to eye, then 0.6 m along x. With the player
        // at (20, 0, 3) and the enemy at (20, 0, 8), the eye is at (20, 1.6, 3), the target at
        // (20, 1, 8) and the camera at about (20.6, 1.78, 1.51).
        viewer->GetTransform().SetPosition(eye + Normalized(eye - target) * 1.5f + Vector3(0.6f, 0, 0));
        viewer->GetTransform().LookAt(target);
        Screenshot(name);
        viewer->DestroyNow();
    }

    static float PlayerHp() { return PlayerCore::Ins().PlayerAttr().Hp; }

    // Measured between flattened positions, so that the height of a leaping enemy does not add to
    // the distance.
    static float DistanceToPlayer(const EnemyBase& enemy) {
        return glm::distance(Flat(enemy.GetTransform().Position()), Flat(PlayerCore::Ins().GetPlayerPos()));
    }

    // Strikes through a body zone, so the part's own handling takes place before the enemy is
    // hurt; tests that call OnHurt on the enemy leave the part out. The arguments of Gen are
    // damage, stiffness, fire, ice, electricity and weapon, as the tests of those effects show, so
    // this hit carries plain damage. The zone must exist on the enemy and hold an EnemyPart,
    // because neither lookup is checked.
    static void Hit(EnemyBase& enemy, const char* zone, double damage, int weapon = kPistol) {
        ToEnemyDamage hit = ToEnemyDamage::Gen(damage, 0, 0, 0, 0, weapon);
        enemy.GetObject().FindDescendant(zone)->GetComponent<EnemyPart>()->OnHurt(hit);
    }

    // Looks at animation layer 0. With nothing playing it gives an empty string, so that a
    // comparison fails or a wait goes on instead of reading through a null unit.
    static std::string Playing(const EnemyBase& enemy) {
        const auto unit = enemy.AnimModule->GetCurPlayAnimUnit(0);
        return unit ? unit->Name() : "";
    }

    // Picks the drop requests out of everything the server has received, matching the path against
    // the command id written as text, and decodes them in the order they arrived. Tests call
    // Settle first, so that a request just caused is among them.
    std::vector<protos::LevelDropReq> DropRequests() const {
        std::vector<protos::LevelDropReq> asked;
        for (const auto& request : server.Requests()) {
            if (request.path != std::to_string(Cmd::LevelDrop.id)) continue;
            asked.emplace_back().ParseFromString(request.body);
        }
        return asked;
    }

    Handle<LevelPointEnemy> point;
    // The number of wards used so far, and so the offset of the next one from kFirstWard.
    int points = 0;
};

TEST_F(EnemyTest, StandsOnTheFloorWithItsTableValuesAndMissesAPlayerCrouchingBehindIt) {
    const auto enemy = Produce({20, 0, 8});
    PlayerCore::Ins().PlayerCtrl()->Crouch(true);
    const EnemyConfig& row = CfgCore::Configs().TbEnemyConfig.Get(10010);
    const auto& level = CfgCore::Configs().TbEnemyAttributeConfig.Get(row.DefaultLevel);
    // The factor is narrowed to float before multiplying because the comparison allows a
    // difference of just four units in the last place of a double. Leaving out the cast could
    // round the product differently and fail the test.
    EXPECT_DOUBLE_EQ(enemy->CurHp, row.MonsterHP.at(0) * static_cast<float>(level.HPOr));
    EXPECT_EQ(enemy->EnemyStateEnum(), EnemyState::Idle);

    // Three seconds leave time for alertness to rise, which makes the zero checked below mean that
    // the enemy noticed nothing, not that it had no chance to.
    Advance(3);
    EXPECT_NEAR(enemy->GetTransform().Position().y, 0, 0.05);
    EXPECT_EQ(enemy->SpecialStatus(), EnemySpecialStatus::Idle);
    EXPECT_EQ(Playing(*enemy), "Idle");
    EXPECT_EQ(enemy->CurAlert(), 0);
    Picture("enemy_idle", *enemy);
}

TEST_F(EnemyTest, ATurnStopsWithinItsToleranceAndGoesOnOnlyForATargetBeyondIt) {
    // Facing away from the player, who stands behind it and crouches, so that it stays idle and still.
    PlayerCore::Ins().PlayerCtrl()->Crouch(true);
    const auto enemy = Produce({20, 0, 8});
    EnemyMoveModule& move = *enemy->MoveModule;
    const auto yaw = [&] { return enemy->GetTransform().Euler().y; };
    // The direction +x is yaw 90, and the enemy starts at 0. It counts as turned once it is within
    // 10 degrees, so it should come to rest between 80 and 82; a result nearer to 90 would mean
    // that it went on turning after reaching its tolerance.
    move.SetRotateDir({1, 0, 0});
    Advance(3);
    ASSERT_EQ(enemy->EnemyStateEnum(), EnemyState::Idle);
    EXPECT_TRUE(move.RotateOver());
    EXPECT_GT(yaw(), 80);
    EXPECT_LT(yaw(), 90 - 8) << "it stops at the first frame within 10 degrees";

    // A target that the tolerance already covers starts no turn.
    const float stopped = yaw();
    move.SetRotateDir(FromEuler({0, stopped + 5, 0}) * kForward);
    Advance(1);
    EXPECT_FLOAT_EQ(yaw(), stopped);
    // Forty degrees is well outside the tolerance, so a turn starts and again ends short. From a
    // stop at 81 the target is 121, and the enemy should rest between 111 and 113.
    move.SetRotateDir(FromEuler({0, stopped + 40, 0}) * kForward);
    Advance(3);
    EXPECT_NEAR(yaw(), stopped + 40, 10);
    EXPECT_GT(std::abs(yaw() - (stopped + 40)), 8);
}

TEST_F(EnemyTest, SeesThePlayerRoarsClosesInAndStrikes) {
    const auto enemy = Produce({20, 0, 8}, 180);
    PlacePlayer({20, 0, 3}, 0);
    // Taken before the fight can begin, so that whichever blow lands first shows as a drop.
    const float before = PlayerHp();

    Await("the fight", [&] { return enemy->IsFighting(); }, 10);
    // The roar belongs to an enemy that found the player by itself. One drawn in by a hit skips
    // it, as the test of the neighbour checks.
    EXPECT_EQ(enemy->SpecialStatus(), EnemySpecialStatus::Alert);
    EXPECT_EQ(Playing(*enemy), "Roar");
    Await("the walk", [&] { return Playing(*enemy) == "BattleWalk"; }, 10);
    Advance(0.5f);
    Picture("enemy_walk", *enemy);
    // The prefix takes in each animation whose name begins with Swipe, so the test does not depend
    // on which blow the enemy picks.
    Await("a blow", [&] { return Playing(*enemy).starts_with("Swipe") || Playing(*enemy) == "Smash"; }, 20);
    Advance(0.45f);
    Picture("enemy_attack", *enemy);
    Await("a hurt player", [&] { return PlayerHp() < before; }, 10);
    EXPECT_LT(glm::distance(enemy->GetTransform().Position(), PlayerCore::Ins().GetPlayerPos()), 2.2f);
}

// Each blow's stride carries the walker nearer. A player who stands still facing the way it came must still see every
// blow come: it strikes from in front of him and never presses into him, which would slide it round to his side. Nor
// does it stride in under his view, nor dive under it: its whole head, down to the neck between its shoulders, must
// show above the bottom of the screen when the blow lands, with the player looking level.
TEST_F(EnemyTest, AWalkerComingDownThePassageStrikesFromInFrontOfAStillPlayer) {
    constexpr int kOrderly = 10013;
    const auto enemy = Produce({20.5f, 0, 8}, 180, kOrderly);
    // The sum of both radii is the distance between centres at which the two capsules just touch.
    // Anything less would mean that the walker had pressed into the player.
    const float touching =
        enemy->GetComponent<CharacterMover>()->Radius() + PlayerCore::Ins().PlayerCtrl()->CharacterMovement().Radius();
    const auto neck = enemy->GetObject().FindDescendant("Neck");
    const Camera& view = *CameraCore::Ins().EvCamera();
    PlacePlayer({20, 0, 3}, 0);
    const Vector3 facing(0, 0, 1);
    float before = PlayerHp(), closest = 100;
    int blows = 0;

    // One point of damage starts the fight at once, without the roar, and leaves the enemy
    // practically whole for six blows.
    Hit(*enemy, "ChestZone", 1);
    Await(
        "six blows",
        [&] {
            const Vector3 to = Flat(enemy->GetTransform().Position() - PlayerCore::Ins().GetPlayerPos());
            closest = std::min(closest, glm::length(to));
            // A drop in health since the last poll counts as one blow. Storing the new value keeps
            // the same blow from being counted again, and since the count grows by one at a time,
            // the wait cannot step over six.
            if (PlayerHp() < before) {
                ++blows;
                before = PlayerHp();
                // The angle between the player's forward direction and the direction to the enemy.
                // An offset of 0.5 m sideways and 1 m ahead gives about 27 degrees and passes; 0.6
                // m sideways gives about 31 and fails.
                const float bearing = glm::degrees(std::acos(glm::dot(Normalized(to), facing)));
                EXPECT_LT(bearing, 30) << "blow " << blows << " from " << to.x << ", " << to.z;
                EXPECT_GE(glm::length(to), touching) << "blow " << blows;
                // In viewport coordinates y = 0 is the bottom edge of the screen and z is the
                // depth in front of the camera. Both are checked, because a point behind the
                // camera can also project to a positive y.
                const Vector3 seen = view.WorldToViewportPoint(neck->GetTransform().Position());
                EXPECT_GT(seen.y, 0) << "blow " << blows << " from " << glm::length(to) << " m";
                EXPECT_GT(seen.z, 0) << "blow " << blows;
                if (blows <= 2) Screenshot(fmt::format("enemy_blow_{}", blows));
            }
            return blows == 6;
        },
        30);
    // Covers the approach and the pauses between blows as well, since the distance is sampled at
    // each poll and not just when health drops.
    EXPECT_GE(closest, touching);
    // The neck checks mean something only for a level view; a camera that had tilted down would
    // have kept the neck in sight by itself.
    EXPECT_FLOAT_EQ(PlayerCore::Ins().PlayerCtrl()->PitchInput(), 0);
}

TEST_F(EnemyTest, HearsANoiseAndWalksToIt) {
    const auto enemy = Produce({20, 0, 8});
    // Through the level, as a thrown bottle or a shot makes it.
    LevelCore::Ins().MakeNoise(10002, {24, 0, 10});
    // Checked with no frame in between, so the noise has to reach the enemy within the call to
    // MakeNoise.
    EXPECT_EQ(enemy->SpecialStatus(), EnemySpecialStatus::SeekNoise);
    Await("the noise", [&] { return glm::distance(enemy->GetTransform().Position(), Vector3(24, 0, 10)) < 1; }, 30);
    // Seeking a noise is a special status within the idle state. Reaching the place must not have
    // turned into a fight.
    EXPECT_EQ(enemy->EnemyStateEnum(), EnemyState::Idle);
}

TEST_F(EnemyTest, AHitDrawsItAndItsNeighbourIntoTheFightWithoutARoar) {
    const auto enemy = Produce({20, 0, 8});
    const auto neighbour = Produce({22, 0, 8});
    float told = 0;
    EventTool::Reg(EventKey::OnEnemyHurt,
                   Action<Handle<EnemyBase>, float>::Unowned([&](Handle<EnemyBase>, float share) { told = share; }));

    // All the checks below follow without a frame passing, so damage, event and the call to the
    // neighbour two metres away must happen inside this hit.
    Hit(*enemy, "ChestZone", 30);

    EXPECT_DOUBLE_EQ(enemy->CurHp, enemy->CurHpMax - 30);
    // The event reports the damage as a share of full health, not in points: 30 out of a maximum
    // of 120 would be told as 0.25.
    EXPECT_FLOAT_EQ(told, static_cast<float>(30 / enemy->CurHpMax));
    EXPECT_TRUE(enemy->IsFighting());
    EXPECT_NE(enemy->SpecialStatus(), EnemySpecialStatus::Alert);
    EXPECT_TRUE(neighbour->IsFighting());
}

TEST_F(EnemyTest, GivesUpAPlayerWhoRunsFarAndWalksHomeHealed) {
    const auto enemy = Produce({20, 0, 8}, 180);
    PlacePlayer({20, 0, 4}, 0);
    // Takes some health away, without which the healing checked below would prove nothing.
    Hit(*enemy, "ChestZone", 30);
    Advance(1);
    PlacePlayer({20, 0, -60});
    Step();
    // One frame is enough for the enemy to drop the fight and regain its health, while the walk
    // home still lies ahead. That is why the state is checked at once and the special status is
    // awaited.
    EXPECT_EQ(enemy->EnemyStateEnum(), EnemyState::Idle);
    EXPECT_DOUBLE_EQ(enemy->CurHp, enemy->CurHpMax);
    Await("home", [&] { return enemy->SpecialStatus() == EnemySpecialStatus::Idle; }, 30);
    EXPECT_LT(glm::distance(enemy->GetTransform().Position(), Vector3(20, 0, 8)), 0.9f);
}

TEST_F(EnemyTest, DiesOfAKillingHitAndAsksForItsDropFromWhereItFell) {
    const auto enemy = Produce({20, 0, 8});
    int deaths = 0;
    EventTool::Reg(EventKey::OnEnemyDead, Action<Handle<EnemyBase>>::Unowned([&](Handle<EnemyBase>) { ++deaths; }));

    Hit(*enemy, "ChestZone", 1000);
    // The second hit lands on an enemy that is already dead. It must cause neither another death
    // event nor another drop request, which the two counts below check.
    Hit(*enemy, "ChestZone", 1000);
    Settle();

    EXPECT_TRUE(enemy->IsDead());
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(point->CurStatus(), PointStatus::Destroy);
    EXPECT_EQ(Playing(*enemy), "Dead");
    const auto asked = DropRequests();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].enemyid(), 10010);
    // Zero stands for an ordinary death. Other tests here expect 1 for an assassination and 2 for
    // a killing blow that counts as weak.
    EXPECT_EQ(asked[0].assassinated(), 0);
    EXPECT_NEAR(asked[0].z(), 8, 0.1);
    Advance(1.5f);
    Picture("enemy_dead", *enemy);
}

TEST_F(EnemyTest, AKillLeavesTheServersDropInTheWorldForThePlayerToPickUp) {
    // A run on the first difficulty, whose loot table is the ordinary one.
    server.Arrange(kAccount, [](server::Account& account) { account.state.mutable_story()->set_difficulty(1); });
    // A kill leaves nothing on the floor one time in four: kill until one does.
    std::vector<protos::DropItem> left;
    int level = 0, experience = 0;
    // With one kill in four leaving nothing, six independent kills all stay empty about once in
    // 4096 runs. The loop stops at the first drop, so the drops found belong to a single kill.
    for (int kill = 0; kill < 6 && left.empty(); ++kill) {
        Hit(*Produce({20, 0, 8}), "ChestZone", 1000);
        Settle();
        // Arrange also serves for reading: the drops, level and experience are copied into locals
        // so that the checks can use them outside the callback.
        server.Arrange(kAccount, [&](server::Account& account) {
            left.assign(account.state.run().drops().begin(), account.state.run().drops().end());
            level = account.state.level();
            experience = account.state.exp();
        });
    }
    ASSERT_FALSE(left.empty());
    EXPECT_EQ(PlayerCore::Ins().PlayerAttr().playerLevel, level);
    EXPECT_EQ(PlayerCore::Ins().PlayerAttr().curExp, experience);

    std::vector<Handle<DropReward>> lying = Scenes::FindAll<DropReward>();
    // Earlier kills in the loop left nothing, so the objects lying in the level must match the
    // server's list in number.
    ASSERT_EQ(lying.size(), left.size());
    DropReward& drop = *lying.front();
    EXPECT_EQ(drop.Uuid(), left.front().uuid());
    // A drop cannot be taken while it is still falling, which is why the test waits before it
    // interacts.
    EXPECT_FALSE(drop.CanInteract());
    Await("the drop to lie still", [&] { return drop.CanInteract(); }, 10);
    EXPECT_LT(glm::distance(Flat(drop.GetTransform().Position()), Vector3(20, 0, 8)), 4);

    const int before = BagCore::Ins().GetItemNum(drop.PropId());
    // Kind and count are noted before the pickup, so that the checks after it do not depend on an
    // object that has been put away.
    const int itemId = drop.PropId(), count = drop.PropNum();
    ASSERT_EQ(drop.Interact(), InteractResult::Success);
    // Comes before Settle, while the first pickup may still be waiting for its answer. The drop
    // must refuse by itself, so that a quick second press sends no second request.
    EXPECT_EQ(drop.Interact(), InteractResult::Failed);
    Settle();

    EXPECT_EQ(server.Count(Cmd::PickUpDrop.id), 1);
    EXPECT_FALSE(drop.GetObject().IsActiveInHierarchy());
    EXPECT_EQ(BagCore::Ins().GetItemNum(itemId), before + count);
    server.Arrange(kAccount, [&](server::Account& account) {
        EXPECT_EQ(account.state.run().drops_size(), static_cast<int>(left.size()) - 1);
    });
}

TEST_F(EnemyTest, AKillingBlowOnALegThrowsItOffAndCountsAsWeak) {
    const auto enemy = Produce({20, 0, 8});
    // One blow both kills and takes off the shin. The checks up to Settle run without a frame, so
    // the limb must disappear within the hit itself.
    Hit(*enemy, "ShinLZone", 1000, kAxe);

    EXPECT_TRUE(enemy->IsDead());
    EXPECT_TRUE(enemy->IsWeakDead);
    EXPECT_FALSE(enemy->GetObject().FindDescendant("ShinL")->IsActiveSelf());
    Settle();
    EXPECT_EQ(DropRequests().at(0).assassinated(), 2);
}

TEST_F(EnemyTest, LosesALegToBlowsAndCrawlsOn) {
    const auto enemy = Produce({20, 0, 8}, 180);
    PlacePlayer({20, 0, 4}, 0);
    // Forty blows of 0.5 come to 20 points before any adjustment by the part, less than the 30
    // that this kind survives in other tests. The leg should thus give way while the enemy lives;
    // the limit of 40 ends the loop if it does not.
    for (int blow = 0; blow < 40 && !enemy->ArmLegBroked; ++blow) {
        Hit(*enemy, "ShinRZone", 0.5, kAxe);
        Step();
    }
    ASSERT_TRUE(enemy->ArmLegBroked);
    EXPECT_TRUE(enemy->HasLost(EnemyPartType::Leg, EnemyPartDirection::Right));
    // The mover's capsule shrinks along with the change to crawling, so that its collision matches
    // the lower body.
    EXPECT_FLOAT_EQ(enemy->MoveModule->Mover().Height(), 0.7f);
    Await("the crawl", [&] { return enemy->AnimModule->CurrentAnimGroupName() == "Pa"; }, 5);
    Picture("enemy_crawl", *enemy);
}

TEST_F(EnemyTest, BurnsForAShareOfTheHitThatLitIt) {
    const auto enemy = Produce({20, 0, 8});
    // The large third value makes sure that the hit sets the enemy alight, and no weapon is named.
    ToEnemyDamage flame = ToEnemyDamage::Gen(10, 0, 1000, 0, 0, 0);
    enemy->OnHurt(flame);
    ASSERT_TRUE(enemy->BuffModule->ContainsBuff(EnemyBuffType::Fire));
    // Read after the hit, so that its direct 10 points are already gone and the burn can be
    // measured alone.
    const double lit = enemy->CurHp;

    // Long enough for one tick of the burn but not for two; the check below expects exactly one.
    Advance(0.55f);

    // A tick takes a share of the damage of the hit that lit the fire, here 10, and not of the
    // enemy's health. A share of 0.05 would burn off 0.5 points.
    const float tick = CfgCore::Configs().TbPlayerConfig.Get(1).MonsterBurnDamage * 10;
    EXPECT_NEAR(enemy->CurHp, lit - tick, 1e-3);
}

TEST_F(EnemyTest, FreezesAndAHitAfterTheFirstSecondShattersItToDeathOnce) {
    const auto enemy = Produce({20, 0, 8});
    int deaths = 0;
    EventTool::Reg(EventKey::OnEnemyDead, Action<Handle<EnemyBase>>::Unowned([&](Handle<EnemyBase>) { ++deaths; }));
    enemy->OnHurt(ToEnemyDamage::Gen(1, 0, 0, 1000, 0, 0));
    ASSERT_TRUE(enemy->BuffModule->ContainsBuff(EnemyBuffType::Ice));
    EXPECT_TRUE(enemy->IsPause());

    // Lands in the same moment as the freeze. Within the first second a hit must not break the
    // ice.
    enemy->OnHurt(ToEnemyDamage{.damage = 1});
    EXPECT_TRUE(enemy->BuffModule->ContainsBuff(EnemyBuffType::Ice));

    Advance(1.2f);
    const float share = CfgCore::Configs().TbPlayerConfig.Get(1).MonsterIceDamage;
    // The shattering adds a share of the hit's damage, and this amount kills only with that
    // addition. With 100 health and a share of 0.25, the hit is 81: too little alone, but 81 *
    // 1.25 = 101.25 is enough.
    enemy->OnHurt(ToEnemyDamage{.damage = enemy->CurHp / (1 + share) + 1});

    EXPECT_TRUE(enemy->IsDead());
    // The hit and the shattering both deal damage, yet together they may report just one death.
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(enemy->BuffModule->ContainsBuff(EnemyBuffType::Ice));
    EXPECT_FALSE(enemy->IsPause());
}

TEST_F(EnemyTest, EveryKindOnTheHumanRigSetsUpWithSkillsOfItsOwn) {
    for (const int id : {10010, 10011, 10012, 10013, 10014, 10015, 10016, 10017, 10018, 10020, 10021, 10022, 10023,
                         10024, 10025, 10040, 10050, 10060, 10061}) {
        const std::string_view kind = NameOf(static_cast<EnemyClass>(id));
        SCOPED_TRACE(kind);
        const auto first = Produce({20, 0, 8}, 0, id);
        // A second enemy of the same kind, made straight from the prefab named after it, to
        // compare with the one that the point made.
        const auto second = Spawn(fmt::format(R"({{"extends": "Prefab/Enemy/{}"}})", kind))->GetComponent<EnemyBase>();
        EXPECT_EQ(first->EnemyStateEnum(), EnemyState::Idle);
        EXPECT_GT(first->CurHpMax, 0);
        EXPECT_EQ(NameOf(first->Config().Template), kind);
        // Has to stop the test when the list is empty, because the next line takes its first
        // element.
        ASSERT_FALSE(first->MonsterSkills().empty());
        // Skills carry their own weights and use, so two enemies must not share the same skill
        // objects.
        EXPECT_NE(first->MonsterSkills().front().Get(), second->MonsterSkills().front().Get());
    }
}

TEST_F(EnemyTest, WeighsItsSkillsByHowWellTheyFitAndByHowOftenTheyWereUsed) {
    const auto enemy = Produce({20, 0, 8});
    const auto& skills = enemy->MonsterSkills();
    EnemySkillBase& swipe = *skills.at(1);
    EnemySkillBase& swipeLeft = *skills.at(2);
    EXPECT_TRUE(swipe.IsInRange(1, 45, PathStatus::Complete));
    EXPECT_FALSE(swipe.IsInRange(1, 60, PathStatus::Complete));
    EXPECT_FALSE(swipe.IsInRange(3, 0, PathStatus::Complete));
    // The skill refuses a path that leads only part of the way.
    EXPECT_FALSE(skills.at(0)->IsInRange(5, 0, PathStatus::Partial));

    // At its best distance, and four metres off it: the distance totals 0.5 + 4.
    swipe.UpdateNeeds(swipe.PerfectDistance(), 0);
    swipeLeft.UpdateNeeds(swipeLeft.PerfectDistance() + 4, 0);
    swipe.UpdateWeight(4.5f, 0.5f);
    swipeLeft.UpdateWeight(4.5f, 0.5f);
    EXPECT_NEAR(swipe.CurWeight, 10, 1e-4);
    // Starting from 8, a fifth of the weight is fixed and four fifths shrink with the distance
    // from the best one: 8 * (0.8 * (1 - 4 / 4.5) + 0.2) is about 2.31. At the best distance the
    // bracket is 1, which leaves the other skill its full 10.
    EXPECT_NEAR(swipeLeft.CurWeight, 8 * (0.8f * (1 - 4 / 4.5f) + 0.2f), 1e-4);

    // Breaking off counts as a use and takes the weight from 10 to 7, so that another skill is
    // more likely to come next. After 4.1 seconds outside the pool the full weight is back.
    swipe.OnBreak();
    swipe.UpdateWeight(4.5f, 0.5f);
    EXPECT_NEAR(swipe.CurWeight, 7, 1e-4);
    swipe.OnUpdateEvenNotInPool(4.1f);
    swipe.UpdateWeight(4.5f, 0.5f);
    EXPECT_NEAR(swipe.CurWeight, 10, 1e-4);
}

TEST_F(EnemyTest, NoticesACrouchingPlayerMoreSlowly) {
    const auto watching = Produce({14, 0, 8}, 180);
    PlacePlayer({14, 0, 4}, 0);
    Advance(0.55f);
    const float standing = watching->CurAlert();

    // Both measurements must start from zero alertness and last equally long, or their ratio would
    // say nothing about crouching.
    watching->SetCurAlert(0);
    PlayerCore::Ins().PlayerCtrl()->Crouch(true);
    Advance(0.55f);

    // If the standing value were zero, the check below would compare zero with zero and pass.
    // Otherwise it accepts between 0.3 and 0.5 of the standing value.
    EXPECT_GT(standing, 0);
    EXPECT_NEAR(watching->CurAlert(), standing * 0.4f, standing * 0.1f);
}

TEST_F(EnemyTest, StaggersWhenItsStiffnessFillsUp) {
    const auto enemy = Produce({20, 0, 8}, 180);
    PlacePlayer({20, 0, 4}, 0);
    const float poise = enemy->Config().Stiff.at(0);
    enemy->OnHurt(ToEnemyDamage::Gen(1, poise * 0.5f, 0, 0, 0, 0));
    EXPECT_NE(enemy->SpecialStatus(), EnemySpecialStatus::Stiff);

    Advance(1.5f);
    // Half and then six tenths of the limit make 1.1 of it, so the second hit fills it up,
    // provided that no more than a tenth has drained in 1.5 seconds. Neither is strong enough
    // alone to knock the enemy down, as a single hit of 0.9 does in another test.
    enemy->OnHurt(ToEnemyDamage::Gen(1, poise * 0.6f, 0, 0, 0, 0));

    EXPECT_EQ(enemy->SpecialStatus(), EnemySpecialStatus::Stiff);
    EXPECT_EQ(Playing(*enemy), "Stiff");
    // The stagger uses up what was gathered, so the next one has to be built up from zero.
    EXPECT_EQ(enemy->CurStiff, 0);
}

TEST_F(EnemyTest, AnAssassinationKillsAnOrdinaryOneAndReportsIt) {
    const auto enemy = Produce({20, 0, 8});
    enemy->OnAssassin(1, false);
    EXPECT_EQ(enemy->SpecialStatus(), EnemySpecialStatus::Assassin);
    EXPECT_EQ(Playing(*enemy), "AssDead");
    // Full alertness would normally lead to a fight. During the stab it must not, or the victim
    // would break out of its animation.
    enemy->SetCurAlert(1);
    Step(3);
    EXPECT_EQ(enemy->EnemyStateEnum(), EnemyState::Idle);

    // Ends the stab, and the death comes with it; OnAssassin alone leaves the enemy alive.
    enemy->OnAssassinOver();
    Step(2);
    Settle();

    EXPECT_TRUE(enemy->IsDead());
    EXPECT_EQ(DropRequests().at(0).assassinated(), 1);
}

TEST_F(EnemyTest, PatrolsItsRouteThereAndBack) {
    const auto enemy = Produce({20, 0, 8}, 0, 10010, kPatroller);
    const auto near = [&](Vector3 place) { return glm::distance(enemy->GetTransform().Position(), place) < 0.5f; };

    EXPECT_EQ(enemy->SpecialStatus(), EnemySpecialStatus::Patrol);
    Await("the second stop", [&] { return near({23, 0, 8}); }, 30);
    Await("the third stop", [&] { return near({23, 0, 11}); }, 30);
    // Shows that the route is walked back and not closed into a ring. The straight line from the
    // third stop to the first passes (23, 0, 8) at about 2.1 m, well outside the half metre that
    // counts as near.
    Await("the way back", [&] { return near({23, 0, 8}); }, 30);
    EXPECT_EQ(Playing(*enemy), "Walk");
    Picture("enemy_patrol", *enemy);
}

TEST_F(EnemyTest, RunsToWhereItLastSawAHiddenPlayerRoarsAndGivesUp) {
    const auto enemy = Produce({12, 0, 19});
    PlacePlayer({12, 0, 23});
    Hit(*enemy, "ChestZone", 10);
    // A few frames with the player in plain view, so that the enemy has a last seen place at z =
    // 23 to go to.
    Step(5);
    ASSERT_TRUE(enemy->IsFighting());

    // Behind the pillar of the hall's north side.
    PlacePlayer({12, 0, 28.5f});
    Await("the search", [&] { return enemy->SpecialStatus() == EnemySpecialStatus::LosePlayer; }, 5);
    Await("the roar", [&] { return Playing(*enemy) == "Roar"; }, 15);
    // The enemy must run to where it last saw the player, not to z = 28.5 where he really is.
    EXPECT_LT(glm::distance(Flat(enemy->GetTransform().Position()), Vector3(12, 0, 23)), 1);
    Await("the way home", [&] { return enemy->SpecialStatus() == EnemySpecialStatus::BackToBorn; }, 5);
    EXPECT_EQ(enemy->CurAlert(), 0);
}

// The killing blow closes its own damage window from inside the weapon's touch.
TEST_F(EnemyTest, ABlowThatKillsThePlayerClosesItsWindowSafely) {
    const auto enemy = Produce({20, 0, 4.5f}, 180);
    PlacePlayer({20, 0, 3}, 0);
    // One point of health makes the first blow that lands the killing one.
    PlayerCore::Ins().PlayerAttr().Hp = 1;
    Hit(*enemy, "ChestZone", 1);

    Await("the kill", [] { return PlayerCore::Ins().IsPlayerDead(); }, 20);

    // Lets the remainder of the attack play out after the death, when the end of its damage window
    // would come round again.
    Advance(1);
    EXPECT_TRUE(enemy->IsFighting());
    // Health stops at zero and does not go below it, although the blow was worth more than the
    // point that was left.
    EXPECT_EQ(PlayerCore::Ins().PlayerAttr().Hp, 0);
}

TEST_F(EnemyTest, AHeavyBlowKnocksItDownAwayFromThePlayer) {
    const auto enemy = Produce({20, 0, 8}, 180);
    PlacePlayer({20, 0, 5}, 0);
    const float poise = enemy->Config().Stiff.at(0);
    // Nine tenths of the limit in one hit knocks the enemy down at once, without filling the
    // stiffness up.
    enemy->OnHurt(ToEnemyDamage::Gen(1, poise * 0.9f, 0, 0, 0, 0));

    EXPECT_EQ(enemy->SpecialStatus(), EnemySpecialStatus::StiffDown);
    EXPECT_EQ(Playing(*enemy), "StiffDown");
    Step(10);
    // The player stands at z = 5 and the enemy at 8, so being thrown away from him means a growing
    // z, by more than 0.15 m within ten frames.
    EXPECT_GT(enemy->GetTransform().Position().z, 8.15f);
}

TEST_F(EnemyTest, ElectricityParalysesItUntilTheEffectEnds) {
    const auto enemy = Produce({20, 0, 8}, 180);
    PlacePlayer({20, 0, 5}, 0);
    enemy->OnHurt(ToEnemyDamage::Gen(1, 0, 0, 0, 1000, 0));

    ASSERT_TRUE(enemy->BuffModule->ContainsBuff(EnemyBuffType::Electric));
    EXPECT_EQ(enemy->SpecialStatus(), EnemySpecialStatus::Paralysis);
    // Looks at both sides of the end: for a paralysis of 3 seconds the checks would fall at 2.8
    // and 3.2.
    Advance(CfgCore::Configs().TbPlayerConfig.Get(1).MonsterParalyticTime - 0.2f);
    EXPECT_EQ(enemy->SpecialStatus(), EnemySpecialStatus::Paralysis);
    Advance(0.4f);
    EXPECT_NE(enemy->SpecialStatus(), EnemySpecialStatus::Paralysis);
}

TEST_F(EnemyTest, OpensADoorInItsWayAndChasesThePlayerRoundTheCorner) {
    const Handle<LevelPoint> doorway = LevelCore::Ins().GetPoint(kPassageDoor);
    DoorRotate_Gear& door = *doorway->Instance<DoorRotate_Gear>();
    // The player has come this way: the door has been open, and he has pulled it shut behind him.
    door.On();
    Advance(1.5f);
    door.Off();
    Advance(1.5f);
    // The door must really be shut before the enemy appears, or the wait for it to open would be
    // over at once.
    ASSERT_EQ(doorway->CurStatus(), PointStatus::Off);
    const auto enemy = Produce({34, 0, 5.5f}, 90);
    PlacePlayer({50.5f, 0, 5.5f}, 270);
    const float before = PlayerHp();

    // Hurt from beyond the closed door, so that it seeks the player where he stood when the fight began.
    Hit(*enemy, "ChestZone", 5);
    Await("the door", [&] { return doorway->CurStatus() == PointStatus::On; }, 20);
    // The door stands at x = 40, so the enemy has opened it from its own side and has not pushed
    // through it first.
    EXPECT_LT(enemy->GetTransform().Position().x, 40);
    Await(
        "the sight of the player down the passage",
        [&] { return enemy->GetTransform().Position().x > 42 && !enemy->EyeModule->FightLosePlayer; }, 20);

    // Moves the player out of the straight passage once the enemy has seen him, so that it has to
    // follow round the corner to strike.
    PlacePlayer({50.5f, 0, 12}, 180);
    Await("the corner", [&] { return enemy->GetTransform().Position().z > 8; }, 30);
    Await("a hurt player", [&] { return PlayerHp() < before; }, 20);
    EXPECT_TRUE(enemy->IsFighting());
    EXPECT_LT(DistanceToPlayer(*enemy), 2.2f);
}

TEST_F(EnemyTest, TheGuardChargesFromAFewStridesOffAndLunges) {
    const auto guard = Produce({20, 0, 8}, 180, kGuard);
    PlacePlayer({20, 0, 1.5f}, 0);
    const float before = PlayerHp();
    Hit(*guard, "ChestZone", 1);

    Await("the charge", [&] { return Playing(*guard) == "Rush"; }, 10);
    // Read at the start of the charge, since the distance is already shrinking by the time of the
    // checks.
    const float from = DistanceToPlayer(*guard);
    Advance(0.3f);
    Picture("enemy_rush", *guard);
    Await("the lunge", [&] { return Playing(*guard) == "Lunge"; }, 4);
    EXPECT_GT(from, 5);
    // No frame has passed since the lunge began, so this is the distance at which the charge
    // turned into it.
    EXPECT_LT(DistanceToPlayer(*guard), 2);
    Await("a hurt player", [&] { return PlayerHp() < before; }, 3);
}

// Hurt from the far side of the yard's wall, it neither sees the player nor can go to him straight: it runs round by
// the archway, charges on the yard's side and strikes.
TEST_F(EnemyTest, TheGuardComesRoundByTheArchwayToAPlayerBeyondTheWall) {
    const auto guard = Produce({4, 0, 3}, 270, kGuard);
    PlacePlayer({-3, 0, 3}, 90);
    const float before = PlayerHp();
    Hit(*guard, "ChestZone", 1);

    // The guard starts at x = 4 and the player stands at -3, so a value below -1 means that it has
    // reached his side of the wall.
    Await("the yard", [&] { return guard->GetTransform().Position().x < -1; }, 15);
    Await("a hurt player", [&] { return PlayerHp() < before; }, 10);
}

TEST_F(EnemyTest, TheDrownedWomanLeapsTheLastMetresAndLandsBeforeThePlayer) {
    const auto leaper = Produce({20, 0, 8}, 180, kDrowned);
    PlacePlayer({20, 0, 3}, 0);
    const float before = PlayerHp();
    Hit(*leaper, "ChestZone", 1);

    Await("the leap", [&] { return Playing(*leaper) == "JumpAir"; }, 10);
    const float from = DistanceToPlayer(*leaper);
    float highest = 0;
    Await(
        "the top of the leap",
        [&] {
            // The highest point is updated before the comparison, so the condition stays false
            // during the rise and becomes true once the leaper has sunk 5 cm from its peak.
            highest = std::max(highest, leaper->GetTransform().Position().y);
            return leaper->GetTransform().Position().y < highest - 0.05f;
        },
        2);
    Picture("enemy_leap", *leaper);
    Await("the landing", [&] { return Playing(*leaper) == "JumpLand"; }, 2);
    EXPECT_GT(from, 4);
    EXPECT_GT(highest, 0.5f);
    // Allows 0.6 to 1.2 m: close enough to strike, but not on top of the player.
    EXPECT_NEAR(DistanceToPlayer(*leaper), 0.9f, 0.3f);
    Await("a hurt player", [&] { return PlayerHp() < before; }, 3);
    Advance(1);
    EXPECT_NEAR(leaper->GetTransform().Position().y, 0, 0.05);
}

TEST_F(EnemyTest, ThePlayerAssassinatesOneFromBehindInACutsceneAndItDies) {
    const auto enemy = Produce({20, 0, 8});
    PlacePlayer({20, 0, 6.8f}, 0);
    int shown = 0;
    EventTool::Reg(EventKey::OnShowAssPointUI,
                   Action<Handle<EnemyBase>, float>::Unowned([&](Handle<EnemyBase>, float) { ++shown; }));
    // The player stands 1.2 m behind the enemy's back and faces it. A few frames let the game find
    // the chance and announce it through the event.
    Step(4);
    ASSERT_GT(shown, 0);

    const Handle<PlayerInstance> player = PlayerCore::Ins().Player();
    player->Player_Assassin(enemy);
    Step();
    EXPECT_EQ(enemy->SpecialStatus(), EnemySpecialStatus::Assassin);
    // The stab is the player's action, which the cutscene plays out and which keeps the controls away meanwhile.
    EXPECT_TRUE(player->IsDoing(PlayerAction::Assassin));
    EXPECT_TRUE(player->IsBanActionStatus());
    // Through the cutscene's eyes, which take the player's.
    Advance(1.2f);
    // Taken directly because Picture would switch off the cutscene's camera along with the others.
    Screenshot("enemy_assassinated");
    EXPECT_FALSE(enemy->IsDead());

    Await("the kill", [&] { return enemy->IsDead(); }, 5);
    Settle();
    EXPECT_FALSE(TimeTools::IsPause());
    EXPECT_EQ(DropRequests().at(0).assassinated(), 1);
    // The cutscene must leave the body where the enemy stood and not carry it off.
    EXPECT_NEAR(enemy->GetTransform().Position().z, 8, 0.3);
    EXPECT_TRUE(player->IsDoing(PlayerAction::None));
    EXPECT_FALSE(player->IsBanActionStatus());
}

}  // namespace
}  // namespace nf
