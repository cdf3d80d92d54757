/*
 * Runs the built game as a child process in surroundings where it cannot open a window or get a GL
 * context, and checks how it gives up. RunGame returns the exit status and the combined output,
 * which the test searches for a single error line with the expected reason.
 */
#include <sys/wait.h>

#include <cstdio>

#include "support/EngineTest.h"

namespace nf {
namespace {

struct Outcome {
    // Stays -1 when the command could not be started.
    int status = -1;
    std::string output;
};

/// Runs the game with a user folder of its own and with `environment` in front of the command line.
Outcome RunGame(const std::filesystem::path& home, const std::string& environment) {
    // The inherited display variables are removed first, so that just the assignments in
    // `environment` apply. A hang is cut off after 60 seconds and then fails the status check, as
    // timeout reports 124.
    const std::string command = fmt::format(
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_DATA_HOME HOME='{0}' XDG_RUNTIME_DIR='{0}' {1} "
        "timeout 60 '{2}' 2>&1 </dev/null",
        home.string(), environment, (BuildDir() / "nightfloor").string());
    Outcome outcome;
    FILE* output = popen(command.c_str(), "r");
    if (!output) return outcome;
    char buffer[512];
    for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, output)) > 0;) outcome.output.append(buffer, read);
    const int status = pclose(output);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

TEST(HostTest, WithoutADisplayOrGlTheGameSaysSoOnceAndFails) {
    if (!std::filesystem::exists(BuildDir() / "nightfloor")) GTEST_SKIP() << "the game is not built";
    // The offscreen driver needs no display, so the second case gets as far as GL.
    const std::pair<const char*, const char*> cases[] = {
        {"", "there is no display to open a window on"},
        // Mesa finds no driver, as on a machine without GL.
        {"SDL_VIDEODRIVER=offscreen __EGL_VENDOR_LIBRARY_FILENAMES=/nowhere LIBGL_DRIVERS_PATH=/nowhere",
         "OpenGL ES 3.0 is not available"},
    };
    for (const auto& [environment, reason] : cases) {
        const TempDir home;
        const Outcome outcome = RunGame(home.Path(), environment);
        EXPECT_EQ(outcome.status, 1) << outcome.output;
        const std::string expected = fmt::format("error: Nightfloor cannot start: {}", reason);
        EXPECT_THAT(outcome.output, testing::HasSubstr(expected));
        size_t errors = 0;
        for (size_t at = outcome.output.find("error:"); at != std::string::npos;
             at = outcome.output.find("error:", at + 1)) {
            ++errors;
        }
        EXPECT_EQ(errors, 1) << outcome.output;
    }
}

}  // namespace
}  // namespace nf
