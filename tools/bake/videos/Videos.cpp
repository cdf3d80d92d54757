#include "bake/videos/Videos.h"

#include "bake/Bake.h"
#include "config/Tables.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/host/Screen.h"
#include "engine/host/Window.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Template.h"
#include "engine/video/VideoClip.h"
#include "framework/ConfigCheck.h"

namespace nf::bake {
namespace {

/// Small enough that a clip bakes in a second or two, large enough for the popup's screen.
constexpr int kWidth = 480, kHeight = 270, kFramesPerSecond = 24, kKilobitsPerSecond = 700;
constexpr float kFrame = 1.0f / kFramesPerSecond;
constexpr int kShots = 3;

constexpr std::string_view kPopup = "templates/UI/Popup/WeaponPreviewPopUp.json";

/// The hands as the player's view shows them, a little nearer and turned towards the weapon, before a dark wall, lit as
/// the workbench lights its models.
constexpr std::string_view kStage = R"({
  "children": [
    {"name": "Camera", "position": [0.03, 0, -0.05], "rotation": [10, 9, 0],
     "Camera": {"fieldOfView": 42, "nearClip": 0.01, "farClip": 5, "clear": "Color", "background": "#1A1E22"}},
    {"name": "Key", "position": [-0.9, 0.8, -0.3], "Light": {"color": "#FFF0DC", "intensity": 1, "range": 6}},
    {"name": "Fill", "position": [1.2, -0.3, 0.2], "Light": {"color": "#8CA8B0", "intensity": 0.5, "range": 5}},
    {"name": "Hands", "model": "Models/Characters/Hands", "Animator": {}}
  ]
})";

struct Entry {
    int id = 0;
    std::string videoName;
};

std::vector<Entry> EntriesOf(const Json& popup) {
    std::vector<Entry> entries;
    for (const Json& info : popup["WeaponPreviewPopUp"]["previewInfos"].Items()) {
        entries.push_back({static_cast<int>(info["Id"].AsInteger()), info["videoName"].AsString()});
    }
    return entries;
}

/// The player's units for a kind of weapon: the set whose "as" names it.
std::map<std::string, ClipPtr> UnitsFor(Job& job, const std::string& detailType) {
    const auto player = Assets::Load<Template>("Prefab/Player/Player");
    for (const Json& set : player->Tree()["PlayerInstance"]["allAnimUnits"].Items()) {
        if (!set.IsMap()) continue;
        const auto kinds = set["as"].Items();
        if (std::ranges::none_of(kinds, [&](const Json& kind) { return kind.AsString() == detailType; })) continue;

        std::map<std::string, ClipPtr> units;
        const Json list = Json::Parse(job.ReadAsset(set["set"].AsString() + ".json"));
        for (const Json& unit : list["units"].Items()) {
            if (unit.Has("clip")) units[unit["unitName"].AsString()] = AnimationClip::Load(unit["clip"].AsString());
        }
        return units;
    }
    Fail("the player holds no unit set for the kind {}", detailType);
}

/// Plays one unit to its end, a picture a frame.
class Recorder {
public:
    Recorder(Engine& engine, Animator& hands)
        : engine(engine), hands(hands), writer(kWidth, kHeight, kFramesPerSecond, kKilobitsPerSecond) {}

    void Play(const ClipPtr& clip, float fadeSeconds, float seconds, const std::function<void()>& atStart = {}) {
        // Stopped first, so that a unit played twice in a row starts again.
        if (std::exchange(last, clip) == clip) hands.Layer(0).Stop();
        hands.Layer(0).Play(clip, fadeSeconds);
        if (atStart) atStart();
        for (float t = 0; t < seconds - kFrame / 2; t += kFrame) {
            engine.Tick(kFrame);
            writer.Add(Graphics::Capture());
        }
    }

    std::string Finish() { return writer.Finish(); }

private:
    Engine& engine;
    Animator& hands;
    VideoWriter writer;
    ClipPtr last;
};

void Record(Job& job, const Bake& bake, const Entry& entry) {
    Window::EnsureOffscreen();
    Engine engine({.packageDir = bake.PackageDir(), .steppedClockStart = 0});
    Screen::Resize(kWidth, kHeight);

    const WeaponConfig& weapon = ConfigCheck::Rows().TbWeaponConfig.Get(entry.id);
    const auto held = Assets::Load<Template>("Prefab/Weapons/" + weapon.Template);
    const Json& tree = held->Tree();
    // The component that holds the weapon's kind is the gun's family's class, whichever that is.
    Json base;
    for (const auto& [key, value] : tree.Members()) {
        if (value.IsMap() && value.Has("detailType")) base = value;
    }
    if (base.IsNull()) Fail("{}: no component names the weapon's kind", weapon.Template);
    auto units = UnitsFor(job, base["detailType"].AsString());
    for (const char* name : {"TakeOut", "Idle", "Fire", "Reload"}) {
        if (!units.contains(name)) Fail("{}: its units have no {}", weapon.Template, name);
    }

    const auto stage = Template::Parse(kStage, "Stage")->Instantiate();
    const auto hands = stage->Find("Hands");
    const auto grip = hands->FindDescendant("Weapon");
    if (!grip) Fail("the hands have no Weapon bone");
    // Only the model: the weapon's own components want a player to hold it.
    const Json source = job.ReadJson("templates/Prefab/Weapons/" + weapon.Template + ".json");
    if (!source.Has("model")) Fail("{}: the template names no model of its own", weapon.Template);
    const auto gun = Template::Parse(fmt::format(R"({{"model": "{}"}})", source["model"].AsString()), weapon.Template)
                         ->Instantiate(grip);
    const auto muzzle = gun->FindDescendant(base.Has("firePoint") ? base["firePoint"].AsString() : "FirePoint");
    const auto flash = Assets::Load<Template>("Particles/MuzzleFlash");
    Animator& animator = *hands->GetComponent<Animator>();
    animator.Rebind();

    Recorder recorder(engine, animator);
    recorder.Play(units["TakeOut"], 0, units["TakeOut"]->length);
    recorder.Play(units["Idle"], 0.15f, 0.4f);
    for (int shot = 0; shot < kShots; ++shot) {
        recorder.Play(units["Fire"], 0.04f, std::max(units["Fire"]->length, 0.3f), [&] {
            if (muzzle) flash->Instantiate(muzzle);
        });
    }
    recorder.Play(units["Reload"], 0.1f, units["Reload"]->length);
    recorder.Play(units["Idle"], 0.15f, 0.45f);
    job.Write("Video/" + entry.videoName + std::string(VideoClip::kExtension), recorder.Finish());

    for (const std::string& file : Assets::FilesRead()) job.ReadAsset(file);
}

}  // namespace

void BakeVideos(Bake& bake) {
    const std::vector<Entry> entries = EntriesOf(Json::Parse(ReadFile(bake.ContentDir() / kPopup)));
    for (const Entry& entry : entries) {
        // The id is in the name, so that giving the video to another weapon makes it again.
        bake.Add(fmt::format("Video/{} of {}", entry.videoName, entry.id),
                 [&bake, entry](Job& job) { Record(job, bake, entry); });
    }
}

}  // namespace nf::bake
