// The bench's memory: reloads of the levels by turns, and then the act drawn room by room.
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
#include "bench/Scenes.h"

namespace nf::bench {
namespace {

/// A scene of the act, with the floor plan that it extends and a revive point that enters it.
struct ActScene {
    const char* plan;
    int revivePoint;
};

/// The act: the street, the hospital's first floor, the bedroom.
constexpr ActScene kAct[] = {
    {"Scene1", kFirstRevivePoint}, {"Scene2", kHospitalRevivePoint}, {"Scene12", kBedroomRevivePoint}};

struct Room {
    std::string name;
    Vector3 middle;  ///< Of its floor.
};

/// The rooms of a floor plan, from the markers that the bake writes beside it. Openings are markers with a size too,
/// but only a wall deep; spots have none.
std::vector<Room> RoomsOf(std::string_view plan) {
    constexpr float kDeeperThanAWall = 0.5f;
    std::ifstream baked(BakedPackage() / Assets::Locate(fmt::format("Plans/{}.markers.json", plan)));
    const nlohmann::json markers = nlohmann::json::parse(baked);
    std::vector<Room> rooms;
    for (const auto& [name, marker] : markers.items()) {
        if (marker["size"][2].get<float>() < kDeeperThanAWall) continue;
        const nlohmann::json& at = marker["position"];
        rooms.push_back({name, {at[0].get<float>(), at[1].get<float>(), at[2].get<float>()}});
    }
    if (rooms.empty()) Fail("the plan {} has no rooms", plan);
    return rooms;
}

/// Enters the scene, and stands in each room of its plan in turn, looking all the way round, so that all that the room
/// holds is loaded and drawn. The player is put there, not walked: this measures, it does not play. Returns the rooms.
size_t Tour(Game& game, const ActScene& scene) {
    constexpr int kSettleFrames = 4, kTurnFrames = 12;
    Reload(game, scene.revivePoint);
    const std::vector<Room> rooms = RoomsOf(scene.plan);
    for (const Room& room : rooms) {
        for (int frame = 0; frame < kSettleFrames + kTurnFrames; ++frame) {
            const float yaw = 360.0f * float(std::max(0, frame - kSettleFrames)) / kTurnFrames;
            KeepPlayerStanding();
            PlayerCore::Ins().PlayerTransport(room.middle, FromEuler({0, yaw, 0}));
            game.Frame(true);
        }
    }
    return rooms.size();
}

}  // namespace

void MeasureMemory(Game& game, const Report& report, GraphicQuality actQuality) {
    // Reloads, by turns the act's street, the fight's floor of the hospital and the bedroom.
    // Memory the allocator holds free but has not yet handed back is returned before each reading, so that the
    // figure counts what the game keeps, not the allocator's settling. The heap in use is shown beside it.
    double afterFifth = 0, heapAfterFifth = 0;
    std::string resident, heap;
    for (int reload = 1; reload <= 25; ++reload) {
        // A round of four, so that the 5th and the 25th reload are both of the street.
        Reload(game, std::array{kFightPoint, kFirstRevivePoint, kFightPoint, kBedroomRevivePoint}[reload % 4]);
        malloc_trim(0);
        if (reload == 5) afterFifth = MemoryMb("VmRSS"), heapAfterFifth = HeapInUseMb();
        resident += fmt::format(" {:.0f}", MemoryMb("VmRSS"));
        heap += fmt::format(" {:.1f}", HeapInUseMb());
    }
    fmt::print("    (resident megabytes after each reload:{})\n", resident);
    fmt::print("    (heap megabytes in use after each reload:{})\n", heap);
    fmt::print("    (the heap in use grew by {:.2f} MB from the 5th reload to the 25th)\n",
               HeapInUseMb() - heapAfterFifth);
    report("rss_growth_mb", MemoryMb("VmRSS") - afterFifth, kNoSamples);

    // The act, drawn room by room.
    SettingCore::Ins().SetGraphic(actQuality);
    std::string toured;
    for (const ActScene& scene : kAct) {
        const size_t rooms = Tour(game, scene);
        toured += fmt::format("{}{} ({} room{}, {:.0f} MB resident after)", toured.empty() ? "" : ", ", scene.plan,
                              rooms, rooms == 1 ? "" : "s", MemoryMb("VmRSS"));
    }
    fmt::print("    (the peak covers the fights, the reloads, and the act drawn room by room: {})\n", toured);
    report("peak_rss_mb", MemoryMb("VmHWM"), kNoSamples);
}

}  // namespace nf::bench
