// Draws a template, a scene or a model of the baked package into a PNG file, with no display.
#include <cstdio>

#include "app/AppTypes.h"
#include "engine/core/Files.h"
#include "engine/host/Host.h"
#include "engine/host/Screen.h"
#include "engine/host/Window.h"
#include "engine/render/Frustum.h"
#include "engine/render/Graphics.h"
#include "engine/render/Model.h"
#include "engine/render/RenderScene.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

namespace nf {
namespace {

constexpr const char* kUsage = R"(usage: view SUBJECT[+SUBJECT...] OUT.png [VIEW...] [SETTING...]
  SUBJECT  the asset path of a template or model, a scene's name, or a template written out as {...}
           Each of several gets a picture of its own.
  VIEW     X,Y,Z,YAW[,PITCH]  from that place
           YAW[,PITCH]        looking that way at the whole subject: 180 is its front, 0,89 its plan
           own                through the subject's own cameras
           Several views make a sheet. The default is four sides of one subject, or one of each.
  SETTING  time=SECONDS (run first)  step=SECONDS (run between pictures)  fov=DEGREES  size=WIDTH,HEIGHT
           quality=0..2  gain=FACTOR (brightens the picture)
)";

// Simulated time advances in whole steps of this length, however long a picture takes to draw.
constexpr float kFrame = 1.0f / 60;
constexpr float kSubjectSpacing = 500;
constexpr float kFramingFieldOfView = 30;
constexpr float kFramingMargin = 1.05f;

/// No numbers stand for the subject's own cameras.
using View = std::vector<float>;

// Keeps empty pieces: "a,,b" gives three and an empty text gives one, so callers can count on a
// first piece.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces(1);
    for (const char c : text) c == separator ? void(pieces.emplace_back()) : pieces.back().push_back(c);
    return pieces;
}

// An empty piece makes std::stof throw, so "1,,2" is refused rather than read as two numbers.
std::vector<float> ReadNumbers(const std::string& text) {
    std::vector<float> numbers;
    for (const std::string& piece : Split(text, ',')) {
        numbers.push_back(Within(text + " is no list of numbers", [&] { return std::stof(piece); }));
    }
    return numbers;
}

// Needs at least two arguments, which main checks before building it. A subject that starts with a
// brace is kept whole, since a plus sign inside it is not a separator.
struct Request {
    explicit Request(const std::vector<std::string>& arguments)
        : subjects(arguments[0].starts_with('{') ? std::vector{arguments[0]} : Split(arguments[0], '+')),
          output(arguments[1]) {
        for (const std::string& argument : std::span(arguments).subspan(2)) {
            const size_t equals = argument.find('=');
            if (equals == argument.npos) {
                views.push_back(argument == "own" ? View() : ReadNumbers(argument));
            } else if (const auto setting = settings.find(argument.substr(0, equals)); setting != settings.end()) {
                // The new list replaces the default entirely, so size needs both of its numbers:
                // after size=800, Get("size", 1) throws.
                setting->second = ReadNumbers(argument.substr(equals + 1));
            } else {
                Fail("unknown setting {}", argument);
            }
        }
        if (views.empty()) views = {{215, 15}, {180, 0}, {90, 0}, {35, 35}};
        // Several subjects share the first view, given or default, which makes one picture of
        // each.
        if (subjects.size() > 1) views.resize(1);
    }

    float Get(const std::string& setting, size_t index = 0) const { return settings.at(setting).at(index); }

    std::vector<std::string> subjects;
    std::string output;
    std::vector<View> views;
    // These keys are also the list of accepted settings; a name that is not here fails in the
    // constructor.
    std::map<std::string, std::vector<float>> settings{{"time", {0}},    {"step", {0}}, {"fov", {55}},
                                                       {"quality", {1}}, {"gain", {1}}, {"size", {1280, 720}}};
};

// Tries the readings in order: a written-out template, a template's path, a scene's name, and last
// a model, which is wrapped in a small template. "Foo" as a scene means Scenes/Foo/Foo.
Handle<SceneObject> Instantiate(const std::string& subject, Vector3 position) {
    const std::string scene = fmt::format("Scenes/{0}/{0}", subject);
    const auto source = subject.starts_with('{')            ? Template::Parse(subject)
                        : Assets::Exists<Template>(subject) ? Assets::Load<Template>(subject)
                        : Assets::Exists<Template>(scene)
                            ? Assets::Load<Template>(scene)
                            : Template::Parse(Json::Map({{"model", Json::String(subject)}}).Dump());
    const Handle<SceneObject> holder = SceneObject::Create("Subject");
    holder->GetTransform().SetPosition(position);
    source->Instantiate(holder);
    return holder;
}

// Joins the world boxes of the renderers below the subject. Without a renderer it returns a cube
// of side 2 around the world's origin.
Bounds BoundsOf(const SceneObject& subject) {
    std::optional<Bounds> all;
    for (const auto& renderer : subject.GetComponentsInChildren<Renderer>()) {
        Geometry geometry;
        renderer->Build({}, geometry);
        // A skin's own bounds are generous; its mesh frames it more closely.
        const Bounds one =
            geometry.mesh ? TransformBounds(geometry.mesh->GetBounds(), geometry.placement) : renderer->WorldBounds();
        // Starting from the first box, not an empty one at the origin, keeps the origin out of the
        // result.
        all = Enclose(all.value_or(one), one);
    }
    return all.value_or(Bounds{Vector3(-1), Vector3(1)});
}

// Sets up the subjects and a camera once, then MakeSheet alternates between aiming, capturing and
// running the engine. It keeps references to the engine and the request, so both must outlive it.
class Studio {
public:
    Studio(Engine& engine, const Request& request) : engine(engine), request(request) {
        for (const std::string& subject : request.subjects) {
            subjects.push_back(Instantiate(subject, -kUp * (kSubjectSpacing * subjects.size())));
        }
        // Must follow the loop above, because the subjects may bring an atmosphere or volume. The
        // lamp sits on the camera's object and so turns with each view.
        if (RenderScene::Get().atmospheres.empty() && RenderScene::Get().volumes.empty()) {
            lamp = camera->GetObject().AddComponent<Light>();
            lamp->kind = LightKind::Directional;
            lamp->intensity = 0.55f;
        }
        // No camera of a subject can have a higher order than this one; Aim disables it for the
        // subject's own view.
        camera->order = std::numeric_limits<int>::max();
        camera->background = Color::Hex(0x30343A);
        Graphics::SetQuality(QualityLevel(request.Get("quality")));
    }

    Bitmap MakeSheet() {
        const int count = subjects.size() * request.views.size();
        // Five pictures take 3 columns and 2 rows, leaving one cell unpainted. The cast matters: 5
        // / 3 in integers would give a single row.
        const int columns = CeilToInt(std::sqrt(count)), rows = CeilToInt(double(count) / columns);
        // A sheet is half as wide again as a single picture.
        const float scale = std::min(1.5f / columns, 1.0f);
        // With the default size, 2 columns scale by 0.75 to cells of 960 by 540, and one column
        // stays at full size.
        Screen::Resize(request.Get("size", 0) * scale, request.Get("size", 1) * scale);
        Bitmap sheet(Screen::Width() * columns, Screen::Height() * rows);
        // Even time=0 runs two frames before the first capture.
        Run(std::max(request.Get("time"), 2 * kFrame));
        for (int i = 0; i < count; ++i) {
            // The view changes fastest: all views of one subject come before the next subject.
            Aim(request.views[i % request.views.size()], *subjects[i / request.views.size()]);
            sheet.Paste(Graphics::Capture(), i % columns * Screen::Width(), i / columns * Screen::Height());
            Run(request.Get("step"));
        }
        const float gain = request.Get("gain");
        // Clamping comes before the conversion to a byte: 200 at gain 2 becomes 255 and does not
        // overflow.
        for (uint8_t& channel : sheet.pixels) channel = std::clamp(channel * gain, 0.0f, 255.0f);
        return sheet;
    }

private:
    // Rounds to whole frames: 0.1 seconds is 6 ticks, and less than half a frame is none.
    void Run(float seconds) {
        for (int frames = RoundToInt(seconds / kFrame); frames > 0; --frames) engine.Tick(kFrame);
    }

    // The count of numbers picks the mode: none for the subject's own cameras, one or two for a
    // framed view, three or more for a fixed place. Missing angles count as 0.
    void Aim(const View& view, const SceneObject& subject) {
        camera->SetEnabled(!view.empty());
        if (view.empty()) return;
        const bool placed = view.size() >= 3;
        const auto number = [&](size_t index) { return index < view.size() ? view[index] : 0; };
        const size_t yaw = placed ? 3 : 0;
        Transform& eye = camera->GetTransform();
        // The rotation has to be set before Frame, which measures the subject along the camera's
        // axes.
        eye.SetEuler({number(yaw + 1), number(yaw), 0});
        camera->clear = placed && !lamp ? CameraClear::Fog : CameraClear::Color;
        camera->fieldOfView = placed ? request.Get("fov") : kFramingFieldOfView;
        camera->postProcessing = placed;
        if (placed) {
            eye.SetPosition({view[0], view[1], view[2]});
        } else {
            Frame(BoundsOf(subject));
        }
    }

    /// Backs away from the box until all of it is in view.
    void Frame(const Bounds& bounds) {
        Transform& eye = camera->GetTransform();
        // The inverse rotation brings the box into the camera's axes, so x and y are its extent on
        // screen and z its depth.
        const Vector3 half =
            TransformBounds(bounds, glm::mat4_cast(glm::conjugate(eye.Rotation()))).Size() * (kFramingMargin / 2);
        // Dividing the width by the aspect lets one vertical angle serve both directions. A cube
        // of side 2 seen face on has half extents of 1.05, giving 1.05 + 1.05 / tan(15°), about
        // 4.97. The 0.01 keeps the distance above zero for a box without size.
        const float distance = half.z + std::max({half.y, half.x / camera->Aspect(), 0.01f}) /
                                            std::tan(kFramingFieldOfView * kDegToRad / 2);
        eye.SetPosition(bounds.Center() - eye.Forward() * distance);
        // Both clip planes scale with the distance, so tiny and huge subjects get the same depth
        // ratio of 150.
        camera->nearClip = distance / 50;
        camera->farClip = distance * 3;
    }

    Engine& engine;
    const Request& request;
    std::vector<Handle<SceneObject>> subjects;
    // Created before the constructor's body runs, which already uses it.
    Handle<Camera> camera = SceneObject::Create("View")->AddComponent<Camera>();
    // Stays null when the subjects bring an atmosphere or volume; Aim then clears placed views
    // with fog.
    Handle<Light> lamp;
};

void Draw(const Request& request) {
    Window::EnsureOffscreen();
    // The clock starts at zero and moves by the ticks of Run. The Studio below is a temporary, so
    // it is gone before the engine is.
    Engine engine({.packageDir = InstalledPackageDir(), .steppedClockStart = 0});
    ReplaceFile(std::filesystem::absolute(request.output), Studio(engine, request).MakeSheet().EncodePng(),
                Durability::Cached);
}

}  // namespace
}  // namespace nf

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs(nf::kUsage, stderr);
        return 2;
    }
    nf::RegisterAppTypes();
    // The request is parsed inside the guard, so a bad argument ends like a failed drawing, with
    // exit code 1; too few arguments give 2.
    return nf::Guarded("view", [&] { nf::Draw(nf::Request({argv + 1, argv + argc})); }) ? 0 : 1;
}
