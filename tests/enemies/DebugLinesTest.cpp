// The debug lines in a fight: the enemies' view cones, what they hear, and the aim assist's zones, shown only when a
// developer has switched them on.

#include <fstream>

#include <nlohmann/json.hpp>

#include "enemies/EnemyBase.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Canvas.h"
#include "framework/GameInit.h"
#include "level/CameraCore.h"
#include "level/LevelCore.h"
#include "level/LevelIds.h"
#include "level/points/LevelPointKinds.h"
#include "player/AimAssistTarget.h"
#include "player/PlayerAimAssist.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "player/weapons/PlayerWeaponBase.h"
#include "server/rules/Account.h"
#include "services/WeaponData.h"
#include "support/GameTest.h"

namespace nf {
namespace {

constexpr int kPistol = 1010201, kPistolRounds = 50501;
constexpr int kFirstPoint = 900000581, kPoints = 3;
/// A walking dead man.
constexpr int kWalker = 10010;

class DebugLinesTest : public GameTest {
protected:
    static constexpr std::string_view kLevelFile = "LevelPrefabs/90000.object.json";
    static constexpr Vector3 kStand{20, 0, 4};

    DebugLinesTest() {
        std::ifstream baked(BakedPackageDir() / Assets::Locate(std::string(kLevelFile)));
        nlohmann::json level = nlohmann::json::parse(baked);
        for (nlohmann::json& area : level["children"]) {
            if (area["name"] != "Hall") continue;
            for (int n = 0; n < kPoints; ++n) {
                area["children"].push_back({{"name", fmt::format("Watcher{}", n)},
                                            {"position", {20, 0, 8}},
                                            {"LevelPointEnemy", {{"pointId", kFirstPoint + n}}}});
            }
        }
        WriteAsset(std::string(kLevelFile), level.dump());
        server.Arrange(kAccount, [](server::Account& account) {
            account.GiveWeapon(kPistol);
            account.GiveItem(kPistolRounds, 30);
            account.SetRevivePoint(kTestRevivePoint);
            for (const int id : {1,  3,  4,  5,  6,   8,   9,   11,   12,   13,   14,   15,   16,  17,
                                 18, 19, 20, 21, 100, 101, 300, 1000, 1001, 1002, 1003, 1004, 1005}) {
                account.FinishTutorial(id);
            }
        });
    }

    /// Three walkers about the player: one ahead that faces them and draws the aim, two that look elsewhere.
    void Gather() {
        LogIn();
        EnterGame(true);
        PlayerCore::Ins().PlayerTransport(kStand, FromEuler({0, 0, 0}));
        Await("the hands", [] { return Player().IsDoing(PlayerAction::None); });
        const std::pair<Vector3, float> places[kPoints] = {{{20, 0, 11}, 180}, {{15.5f, 0, 10}, 60}, {{25, 0, 9}, 300}};
        for (int n = 0; n < kPoints; ++n) {
            const Handle<LevelPointEnemy> point = LevelCore::Ins().GetEnemy(kFirstPoint + n);
            point->GetTransform().SetPosition(places[n].first);
            point->GetTransform().SetEuler({0, places[n].second, 0});
            point->enemyId = kWalker;
            point->InitLoad(PointStatus::Show);
            point->LoadInstance();
            point->AfterLoadInstance();
            enemies.push_back(point->Instance<EnemyBase>());
        }
        // The walkers' templates carry no target of their own; this one stands at the chest of the first.
        const Handle<SceneObject> chest = SceneObject::Create("Chest");
        chest->SetParent(enemies[0]->GetObject(), Keep::Local);
        chest->GetTransform().SetLocalPosition({0, 1.45f, 0});
        chest->AddComponent<AimAssistTarget>();
        Step(3);
    }

    /// Raises the pistol on to the first walker and fires a round, and stays aimed.
    void Shoot() {
        const int loaded = Player().CurWeapon()->Data().magazine;
        Player().Player_Fire(true);
        Await("the aim", [] { return Player().CurStatus() == PlayerStatus::Aim; });
        Step(2);
        Player().Player_Fire(false);
        Await("the shot", [&] { return Player().CurWeapon()->Data().magazine < loaded; });
        shotFrom = CameraCore::Ins().EvCamera()->GetTransform().Position();
        Step(2);
    }

    static PlayerInstance& Player() { return *PlayerCore::Ins().Player(); }

    /// The fight from above and behind the player, without the interface: the lines follow whichever camera is main.
    static void Overview(const std::string& name) {
        for (const auto& camera : Scenes::FindAll<Camera>()) camera->SetEnabled(false);
        for (const auto& canvas : Scenes::FindAll<Canvas>()) canvas->GetObject().SetActive(false);
        const auto viewer = Spawn(R"({"tag": "MainCamera", "Camera": {"fieldOfView": 70, "cullingMask": [
            "Default", "Water", "Player", "Wall", "Ground", "LevelThing", "Enemy", "EnemyWeapon", "Debris"]}})");
        viewer->GetTransform().SetPosition(kStand + Vector3(0, 5.3f, -3.5f));
        viewer->GetTransform().LookAt(kStand + Vector3(0, 0, 6));
        Screenshot(name);
    }

    static size_t CountLines(const std::function<bool(const DebugLines::Line&)>& which) {
        return std::ranges::count_if(DebugLines::Lines(), which);
    }

    std::vector<Handle<EnemyBase>> enemies;
    Vector3 shotFrom;
};

bool Near(Vector3 a, Vector3 b, float metres = 0.01f) {
    return glm::distance(a, b) < metres;
}

TEST_F(DebugLinesTest, WithTheDevelopersSwitchTheConesTheHearingAndTheAimAssistShowInAFight) {
    Preferences::SetInt(GameInit::kDebugLinesKey, 1);
    Gather();
    ASSERT_TRUE(DebugLines::IsOn());

    // Every cone comes out of its walker's feet, on the floor.
    for (const Handle<EnemyBase>& enemy : enemies) {
        const Vector3 feet = enemy->GetTransform().Position();
        EXPECT_GE(CountLines([&](const auto& line) { return Near(line.from, feet, 0.1f); }), 2u)
            << enemy->GetObject().Name() << " shows no cone";
    }

    Shoot();
    const Handle<AimAssistTarget> target = PlayerCore::Ins().Player()->GetComponent<PlayerAimAssist>()->Target();
    ASSERT_TRUE(target) << "the aim assist took no target";
    // Its pull and its slowing, each a circle of 73 lines about it.
    const Vector3 centre = target->GetTransform().Position();
    for (const float radius : {target->magneticRadius, target->dampingRadius}) {
        EXPECT_EQ(
            CountLines([&](const auto& line) { return std::abs(glm::distance(line.to, centre) - radius) < 1e-3f; }),
            73u)
            << radius;
    }
    // The walkers that look elsewhere heard the shot: a line from each ear to where it was fired.
    EXPECT_GE(CountLines([&](const auto& line) { return Near(line.to, shotFrom); }), 2u);
    // And its reach, 14 m for a pistol, is a ring on the floor below.
    EXPECT_GE(CountLines([&](const auto& line) {
                  return std::abs(line.to.y - 0.05f) < 0.01f &&
                         std::abs(glm::distance(Flat(line.to), Flat(shotFrom)) - 14) < 1e-3f;
              }),
              73u);
    // The player's own view, once the flash has gone, and the whole fight from above.
    Step(6);
    Screenshot("debug_lines_aim");
    Overview("debug_lines_fight");
}

TEST_F(DebugLinesTest, WithoutTheSwitchNothingIsGatheredInTheSameFight) {
    Gather();
    EXPECT_FALSE(DebugLines::IsOn());
    EXPECT_TRUE(DebugLines::Lines().empty());
    Shoot();
    EXPECT_TRUE(PlayerCore::Ins().Player()->GetComponent<PlayerAimAssist>()->Target());
    EXPECT_TRUE(DebugLines::Lines().empty());
}

}  // namespace
}  // namespace nf
