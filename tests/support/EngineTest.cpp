/*
 * Runs an engine inside a gtest fixture and judges its log. The constructor redirects the log to
 * OnLog and then starts the engine from settings; Step ticks it one fixed frame at a time, and the
 * other stepping methods go through Step. OnLog matches error lines against the expectations, and
 * the destructor checks after shutdown that the required ones were met.
 */
#include "support/EngineTest.h"

#include <cstdlib>

#include "engine/core/Files.h"
#include "engine/core/Time.h"

namespace nf {

TempDir::TempDir() {
    std::string pattern = std::filesystem::temp_directory_path() / "nightfloor-XXXXXX";
    if (!mkdtemp(pattern.data())) Fail("cannot make {}", pattern);
    path = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::filesystem::path BuildDir() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

std::filesystem::path BakedPackageDir() {
    return BuildDir() / "package";
}

EngineTest::EngineTest()
    : settings{.packageDir = BakedPackageDir(),
               .userDir = scratch.Path() / "user",
               .seed = 1,
               .steppedClockStart = kStartTime} {
    Log::Redirect([this](LogLevel level, std::string_view line) { OnLog(level, line); });
    engine.emplace(settings);
}

EngineTest::~EngineTest() {
    // Shut down while OnLog still listens, so that errors logged on the way out are judged before
    // the expectations are checked.
    engine.reset();
    Log::Redirect({});
    for (const Expectation& expectation : expectations) {
        EXPECT_TRUE(expectation.met) << "no error was logged with \"" << expectation.text << '"';
    }
}

void EngineTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine->Tick(kFrame);
        if (!reflex || inReflex) continue;
        inReflex = true;
        try {
            reflex();
        } catch (...) {
            // Cleared before the exception goes on, or later steps would run without the reflex.
            inReflex = false;
            throw;
        }
        inReflex = false;
    }
}

void EngineTest::Advance(float seconds) {
    Step(RoundToInt(seconds / kFrame));
}

bool EngineTest::StepUntil(const std::function<bool()>& condition, float limitSeconds) {
    // The condition is tested before any step, so one that already holds costs no frame; the
    // default 10 seconds allow 600 steps.
    for (int frames = RoundToInt(limitSeconds / kFrame); !condition(); --frames) {
        if (frames <= 0) return false;
        Step();
    }
    return true;
}

Handle<SceneObject> EngineTest::Spawn(std::string_view json, Handle<SceneObject> parent) {
    return Template::Parse(json)->Instantiate(parent);
}

void EngineTest::Relaunch() {
    settings.steppedClockStart = Time::UnixSeconds();
    // Another run must not draw the same request ids again.
    ++settings.seed;
    // emplace destroys the old engine before it builds the new one, so the time had to be read
    // first.
    engine.emplace(settings);
}

void EngineTest::UseScratchPackage() {
    settings.packageDir = scratch.Path() / "package";
    Relaunch();
}

void EngineTest::WriteAsset(const std::string& file, std::string_view bytes) const {
    if (settings.packageDir == BakedPackageDir()) Fail("call UseScratchPackage() first");
    ReplaceFile(settings.packageDir / Assets::Locate(file), bytes, Durability::Cached);
}

void EngineTest::ExpectError(std::string text) {
    expectations.push_back({std::move(text), false});
}

void EngineTest::AllowError(std::string text) {
    expectations.push_back({std::move(text), true});
}

void EngineTest::OnLog(LogLevel level, std::string_view line) {
    lines.emplace_back(line);
    if (level != LogLevel::Error) return;
    bool expected = false;
    for (Expectation& expectation : expectations) {
        // No break here: one line can meet several expectations.
        if (line.find(expectation.text) != line.npos) expected = expectation.met = true;
    }
    if (!expected) ADD_FAILURE() << "unexpected error: " << line;
}

}  // namespace nf
