// The fixture of every test that needs an engine: a stepped clock, a fixed seed, no window, and a log in which any
// error that the test did not expect fails it.
#pragma once

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/scene/Template.h"
#include "support/Touches.h"

namespace nf {

/// A folder that is removed with everything in it.
class TempDir {
public:
    TempDir();
    TempDir(const TempDir&) = delete;
    ~TempDir();

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

/// The folder that holds the test program, and the package that the build baked.
std::filesystem::path BuildDir();
std::filesystem::path BakedPackageDir();

/// Matches a function that throws with `text` in its message: EXPECT_THAT([&] { ... }, FailsWith("is missing")).
inline auto FailsWith(const std::string& text) {
    return testing::ThrowsMessage<std::exception>(testing::HasSubstr(text));
}

class EngineTest : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;
    /// A Wednesday, 12:00 UTC.
    static constexpr int64_t kStartTime = 1'767'787'200;

    EngineTest();
    ~EngineTest() override;

    void Step(int frames = 1);
    /// Steps through that much real time.
    void Advance(float seconds);
    /// Steps until the condition holds. False if it has not after `limitSeconds` of real time.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& condition, float limitSeconds = 10);

    /// An instance of a template written out in the test.
    static Handle<SceneObject> Spawn(std::string_view json, Handle<SceneObject> parent = {});

    /// Quits and starts a new engine with the same user folder, at the same moment of the wall clock.
    void Relaunch();
    /// Relaunches on an empty package, which WriteAsset() fills. `file` is an asset path with its extension.
    void UseScratchPackage();
    void WriteAsset(const std::string& file, std::string_view bytes) const;

    /// Error lines that contain the text may be logged from here on, and at least one must be.
    void ExpectError(std::string text);
    /// The same, but none has to be.
    void AllowError(std::string text);
    /// Every line so far, of any level.
    const std::vector<std::string>& LoggedLines() const { return lines; }

    /// Runs after each stepped frame, as a player's reflex: a test may tap whatever comes up. It may step itself; the
    /// frames that it steps run without it.
    std::function<void()> reflex;

    TempDir scratch;
    EngineSettings settings;
    std::optional<Engine> engine;
    Touches touch{[this] { Step(); }};

private:
    struct Expectation {
        std::string text;
        bool met;
    };

    void OnLog(LogLevel level, std::string_view line);

    std::vector<Expectation> expectations;
    std::vector<std::string> lines;
    bool inReflex = false;
};

}  // namespace nf
