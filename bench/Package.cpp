// The bench's package: the baked one, but for the server's address and the test level, made into a fight in the
// hospital's lobby.
#include <SDL.h>
#include <fmt/format.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <numeric>

#include "app/AppTypes.h"
#include "app/DesktopBridge.h"
#include "bench/FillProbe.h"
#include "enemies/EnemyBase.h"
#include "engine/core/Engine.h"
#include "engine/core/Failure.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/host/Device.h"
#include "engine/host/Host.h"
#include "engine/host/Screen.h"
#include "engine/host/Window.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/UiRect.h"
#include "framework/Core.h"
#include "framework/HttpMgr.h"
#include "framework/SettingCore.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "ingame_ui/GameUI.h"
#include "ingame_ui/GameUIControls.h"
#include "ingame_ui/UISwipeArea.h"
#include "level/LevelCore.h"
#include "level/LevelIds.h"
#include "level/points/LevelEnemy.h"
#include "level/points/LevelPointKinds.h"
#include "player/PlayerAttr.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "player/weapons/PlayerWeaponBase.h"
#include "server/GameServer.h"
#include "server/HttpListener.h"
#include "server/handlers/Call.h"
#include "server/rules/Account.h"
#include "services/BagCore.h"
#include "services/LoginCore.h"
#include "services/WeaponCore.h"
#include "services/WeaponData.h"
#include "services/screens/StartUI.h"

#include "bench/Bench.h"

namespace nf::bench {
namespace {

// Builds a package folder on disk that stands in front of the baked one. MakePackage first copies
// the Builtin files with the server's address swapped, then walks down the path to the test level,
// making real folders and linking what lies beside that path. At its end it writes the JSON that
// FightLevel derives from the baked level. The baked package is only read, so the folders that
// lead to the level must be real ones, not links.
constexpr std::string_view kShippedServer = "http://127.0.0.1:47310/";

/// The test level made into the bench's: its one revive point in the hospital's lobby, and empty enemy points there.
std::string FightLevel() {
    std::ifstream baked(BakedPackage() / Assets::Locate(std::string(kBenchLevel)));
    nlohmann::json level = nlohmann::json::parse(baked);
    nlohmann::json areas = nlohmann::json::array();
    // Areas are edited in place and copied into a separate array, so the list being walked is not
    // changed until the loop is over.
    for (nlohmann::json& area : level["children"]) {
        if (area.value("name", "") != "Hall") continue;
        nlohmann::json points = nlohmann::json::array();
        for (nlohmann::json& point : area["children"]) {
            // The key is tested first because indexing a missing one would insert a null, on which
            // value() throws.
            if (!point.contains("LevelPointGear") || point["LevelPointGear"].value("pointId", 0) != kFightPoint) {
                continue;
            }
            point.erase("marker");
            point["position"] = {kFightSpot.x, kFightSpot.y, kFightSpot.z};
            nlohmann::json& arg = point["LevelPointGear"]["arg"];
            // The doubled outer braces make an array of one object, not a bare object.
            arg["scenes"] = {{{"gameProgress", 1}, {"sceneName", "Scene2"}}};
            arg["pos"] = {kFightSpot.x, kFightSpot.y, kFightSpot.z};
            points.push_back(point);
        }
        // The ids run on from kFirstEnemyPoint without gaps: n = 3 gives Enemy3 with the id
        // kFirstEnemyPoint + 3. All share one position, 6 along z from the fight's spot.
        for (int n = 0; n < kMostEnemies; ++n) {
            points.push_back({{"name", fmt::format("Enemy{}", n)},
                              {"position", {kFightSpot.x, 0, kFightSpot.z + 6}},
                              {"LevelPointEnemy", {{"pointId", kFirstEnemyPoint + n}}}});
        }
        // The whole floor, so that a crowd that pushes the player about never takes them out of the fight's area.
        area["with"]["center"] = {26, 1.5, 20};
        area["with"]["size"] = {70, 3, 56};
        // Larger than the size above by 10, 9 and 10.
        area["with"]["exitSize"] = {80, 12, 66};
        area["children"] = points;
        areas.push_back(area);
    }
    if (areas.empty()) Fail("the test level has no hall to fight in");
    level["children"] = areas;
    return level.dump();
}

}  // namespace

// Expects a folder without earlier links, since create_symlink throws when the name is taken.
void MakePackage(const fs::path& package, const std::string& serverUrl) {
    fs::create_directories(package);
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(BakedPackage() / "Builtin")) {
        if (!file.is_regular_file()) continue;
        std::string bytes = ReadFile(file);
        // The search resumes after the inserted address, so a serverUrl that contains the shipped
        // one is not replaced again: a match at 100 with a URL of 22 characters goes on from 122.
        // The closing slash is part of the match, so serverUrl must bring its own.
        for (size_t at = 0; (at = bytes.find(kShippedServer, at)) != bytes.npos; at += serverUrl.size()) {
            bytes.replace(at, kShippedServer.size(), serverUrl);
        }
        // Taken relative to the package's root, so the path keeps its Builtin folder.
        ReplaceFile(package / file.path().lexically_relative(BakedPackage()), bytes, Durability::Cached);
    }
    // Every folder on the way to the level is made real, and its other entries linked.
    fs::path baked = BakedPackage(), place = package;
    const fs::path level = Assets::Locate(std::string(kBenchLevel));
    for (auto name = level.begin(); name != level.end(); ++name) {
        baked /= *name;
        place /= *name;
        // The last name is the level's file: both paths already include it, and stopping here
        // keeps it from being made a folder.
        if (std::next(name) == level.end()) break;
        fs::create_directory(place);
        for (const fs::directory_entry& entry : fs::directory_iterator(baked)) {
            const fs::path next = *std::next(name);
            // The next name on the path is left out, as a link there would lead the later writes
            // into the baked package.
            if (entry.path().filename() != next) fs::create_symlink(entry.path(), place / entry.path().filename());
        }
    }
    ReplaceFile(place, FightLevel(), Durability::Cached);
}

}  // namespace nf::bench
