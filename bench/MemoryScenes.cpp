// The bench's memory: reloads of the levels by turns, the largest scene among them, and then every scene of the story
// drawn room by room.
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
#include "framework/SceneCore.h"
#include "framework/SettingCore.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "ingame_ui/GameUI.h"
#include "ingame_ui/GameUIControls.h"
#include "ingame_ui/UISwipeArea.h"
#include "level/LevelCore.h"
#include "level/LevelIds.h"
#include "level/Transport.h"
#include "level/TransportGears.h"
#include "level/cutscenes/TimelineBase.h"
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

/// A scene of the story, with the floor plan that it extends, the revive point that enters it and the step of the
/// story at which that point leads there. A scene that no lantern leads to is reached from the revive point's scene by
/// a point of the level, as the story reaches it.
struct StoryScene {
    const char* plan;
    int revivePoint;
    int step;
    int reachedAt = 0;
};

/// The wreck's lantern aboard.
constexpr int kWreckInside = 10011520;

/// The story's scenes in the order that it plays them, and home: the street, the hospital's floors, the hospital after
/// its roof came down, the island, the wreck, the pier at dawn where the story ends, and the bedroom.
constexpr StoryScene kStory[] = {{"Scene1", kFirstRevivePoint, kNewAccountStep},
                                 {"Scene2", kHospitalRevivePoint, kNewAccountStep},
                                 {kLargestScene, kLargestLantern, kLargestStep},
                                 {"Scene4", kIslandArrival, kIslandStep},
                                 {"Scene13", kWreckInside, kIslandStep},
                                 {WhiteBackBedroomTrigger_Gear::kEndingScene, kIslandArrival, kIslandStep,
                                  WhiteBackBedroomTrigger_Gear::kEndingPoint},
                                 {"Scene12", kBedroomRevivePoint, kNewAccountStep}};

struct Room {
    std::string name;
    Vector3 middle;  ///< Of its floor.
};

fs::path BakedPlan(std::string_view plan, std::string_view kind) {
    return BakedPackage() / Assets::Locate(fmt::format("Plans/{}.{}", plan, kind));
}

/// The rooms of a floor plan, from the markers that the bake writes beside it. Openings are markers with a size too,
/// but only a wall deep; spots have none.
std::vector<Room> RoomsOf(std::string_view plan) {
    constexpr float kDeeperThanAWall = 0.5f;
    std::ifstream baked(BakedPlan(plan, "markers.json"));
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

/// Megabytes that the bake made of a plan: its meshes, its light grid, its navigation, its markers and its objects.
double BakedMb(std::string_view plan) {
    uintmax_t bytes = 0;
    for (const auto& file : fs::directory_iterator(BakedPlan(plan, "markers.json").parent_path())) {
        const std::string name = file.path().filename().string();
        if (name.starts_with(plan) && name.size() > plan.size() && name[plan.size()] == '.') bytes += file.file_size();
    }
    return double(bytes) / (1024 * 1024);
}

/// The peak of resident memory over a stretch of the run, in megabytes, read from the kernel's peak, which is then set
/// back to what is resident now; the peak of the whole run is kept beside it.
class Peaks {
public:
    double Stretch() {
        const double peak = MemoryMb("VmHWM");
        // A reading that the kernel did not give leaves the whole unmeasured, not at the highest of the others.
        whole = std::isnan(peak) || std::isnan(whole) ? kUnmeasured : std::max(whole, peak);
        std::ofstream("/proc/self/clear_refs") << "5";
        return peak;
    }
    double Whole() {
        Stretch();
        return whole;
    }

private:
    double whole = 0;
};

/// Enters the scene as the story does, or fails.
void Enter(Game& game, const StoryScene& scene) {
    Reload(game, scene.revivePoint);
    if (scene.reachedAt) {
        bool arrived = false;
        Scheduler::Start(
            Transport::Arrive(scene.reachedAt, scene.plan, Action<>::Unowned([&arrived] { arrived = true; })),
            TaskStage::RealTime);
        game.Await(fmt::format("the way to {}", scene.plan), [&arrived] { return arrived && Game::InLevel(); });
        game.Settle();
        for (int frame = 0; frame < 20; ++frame) game.Frame(true);
    }
    if (!SceneCore::Ins().IsCurScene(scene.plan)) {
        const Handle<Scene> shown = SceneCore::Ins().CurScene();
        Fail("the point {} did not lead to {} at step {}, but to {}", scene.revivePoint, scene.plan,
             LevelCore::Ins().levelSaveCache.GetGameProgress(), shown ? shown->Name() : "no scene");
    }
}

struct Toured {
    size_t rooms = 0;
    double enteredMb = 0, heapEnteredMb = 0, afterMb = 0;
    /// The peaks while it was entered, from the scene before it, and while its rooms were drawn.
    double enteringPeakMb = 0, roomsPeakMb = 0;
    /// The cutscenes skipped on the way round its rooms.
    std::string skipped;
};

/// Enters the scene, and stands in each room of its plan in turn, looking all the way round, so that all that the room
/// holds is loaded and drawn. The player is put there, not walked: this measures, it does not play.
Toured Tour(Game& game, const StoryScene& scene, const std::function<int(int)>& setStoryStep, Peaks& peaks) {
    constexpr int kSettleFrames = 4, kTurnFrames = 12;
    setStoryStep(scene.step);
    peaks.Stretch();
    Enter(game, scene);
    malloc_trim(0);
    // The kernel's peak is set back once the allocator has handed back what it held free, so that the rooms' peak
    // starts from what the scene keeps.
    Toured toured{.enteredMb = MemoryMb("VmRSS"), .heapEnteredMb = HeapInUseMb(), .enteringPeakMb = peaks.Stretch()};
    const std::vector<Room> rooms = RoomsOf(scene.plan);
    for (const Room& room : rooms) {
        for (int frame = 0; frame < kSettleFrames + kTurnFrames; ++frame) {
            const float yaw = 360.0f * float(std::max(0, frame - kSettleFrames)) / kTurnFrames;
            KeepPlayerStanding();
            PlayerCore::Ins().PlayerTransport(room.middle, FromEuler({0, yaw, 0}));
            game.Frame(true);
            // A cutscene that the player's coming sets off is skipped, by the game's own skip, so that the tour goes
            // on: the rooms are seen from where the player stands, and no cutscene outlives its scene to end in the
            // next.
            if (const Handle<TimelineBase> playing = TimelineBase::CurPlayingTimeline()) {
                toured.skipped += fmt::format("{}{}", toured.skipped.empty() ? "" : ", ", playing->GetObject().Name());
                TimelineBase::Skip();
            }
        }
    }
    toured.rooms = rooms.size();
    toured.afterMb = MemoryMb("VmRSS");
    toured.roomsPeakMb = peaks.Stretch();
    return toured;
}

}  // namespace

double MeasureMemory(Game& game, const Report& report, GraphicQuality storyQuality,
                     const std::function<int(int)>& setStoryStep) {
    // Reloads, by turns the largest scene, the fight's floor of the hospital, the street, the largest again and the
    // bedroom, each at a step of the story that leads there: the growth is read from the 5th reload, one of the
    // largest, to the 20th reload of the largest after it, with 30 of the others between. Before each reading the
    // renderer is drained of the commands that it kept for the last frames, and memory the allocator holds free but has
    // not yet handed back is returned, so that the figure counts what the game keeps, not the renderer's or the
    // allocator's settling. The heap in use is shown beside it.
    constexpr std::array<std::pair<int, int>, 5> kReloads{{{kLargestLantern, kLargestStep},
                                                           {kFightPoint, kNewAccountStep},
                                                           {kFirstRevivePoint, kNewAccountStep},
                                                           {kLargestLantern, kLargestStep},
                                                           {kBedroomRevivePoint, kNewAccountStep}}};
    const int storyStep = setStoryStep(kNewAccountStep);
    double afterFifth = 0, heapAfterFifth = 0;
    std::string resident, heap;
    constexpr int kFirstReading = 5, kLargestReloadsRead = 20;
    int reload = 1;
    for (int largestSinceFirst = 0; reload <= kFirstReading || largestSinceFirst < kLargestReloadsRead; ++reload) {
        const auto [point, step] = kReloads[size_t(reload) % kReloads.size()];
        if (reload > kFirstReading && point == kLargestLantern) ++largestSinceFirst;
        setStoryStep(step);
        Reload(game, point);
        if (point == kLargestLantern && !SceneCore::Ins().IsCurScene(kLargestScene)) {
            Fail("the lantern {} did not lead to {}", point, kLargestScene);
        }
        FillProbe::Drain();
        malloc_trim(0);
        if (reload == kFirstReading) afterFifth = MemoryMb("VmRSS"), heapAfterFifth = HeapInUseMb();
        resident += fmt::format(" {:.0f}", MemoryMb("VmRSS"));
        heap += fmt::format(" {:.1f}", HeapInUseMb());
    }
    fmt::print("    (resident megabytes after each reload, {} at the 3rd, 5th, 8th, ...:{})\n", kLargestScene,
               resident);
    fmt::print("    (heap megabytes in use after each reload:{})\n", heap);
    fmt::print("    (the heap in use grew by {:.2f} MB from the 5th reload to the {}th, {} of them of {})\n",
               HeapInUseMb() - heapAfterFifth, reload - 1, kLargestReloadsRead, kLargestScene);
    report("rss_growth_mb", MemoryMb("VmRSS") - afterFifth, kNoSamples);

    // The story, drawn room by room, each scene entered from the one before it as the story goes.
    SettingCore::Ins().SetGraphic(storyQuality);
    Peaks peaks;
    fmt::print(
        "    (the peak before the story, over the launch, the largest entered, the fights, the boat and the reloads: "
        "{:.0f} MB)\n",
        peaks.Stretch());
    std::string toured;
    for (const StoryScene& scene : kStory) {
        const Toured figures = Tour(game, scene, setStoryStep, peaks);
        fmt::print(
            "    ({}: {} room{}, {:.1f} MB baked for its plan; once entered {:.0f} MB resident, {:.0f} MB of heap in "
            "use; {:.0f} MB resident after its rooms; the peak {:.0f} MB while it was entered, {:.0f} MB over its "
            "rooms)\n",
            scene.plan, figures.rooms, figures.rooms == 1 ? "" : "s", BakedMb(scene.plan), figures.enteredMb,
            figures.heapEnteredMb, figures.afterMb, figures.enteringPeakMb, figures.roomsPeakMb);
        if (!figures.skipped.empty())
            fmt::print("    (in {} the cutscenes skipped: {})\n", scene.plan, figures.skipped);
        toured += fmt::format("{}{}", toured.empty() ? "" : ", ", scene.plan);
    }
    setStoryStep(storyStep);
    fmt::print(
        "    (the peak covers the fights, the boat, the reloads, the story drawn room by room ({}) and the roof's "
        "fight "
        "that follows)\n",
        toured);
    return peaks.Whole();
}

}  // namespace nf::bench
