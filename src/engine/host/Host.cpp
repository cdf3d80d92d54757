#include "engine/host/Host.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/host/Device.h"
#include "engine/host/Screen.h"
#include "engine/host/SdlInput.h"
#include "engine/host/Window.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scenes.h"

namespace nf {
namespace {

using Clock = std::chrono::steady_clock;

/// Takes over a path that SDL allocated.
std::filesystem::path AdoptPath(char* path, const char* what) {
    const std::unique_ptr<char, decltype(&SDL_free)> owned(path, SDL_free);
    if (!owned) Fail("cannot find {} ({})", what, SDL_GetError());
    return owned.get();
}

EngineSettings FindSettings(const std::string& name) {
    const std::filesystem::path package = InstalledPackageDir();
    if (!std::filesystem::is_directory(package)) Fail("the content package {} is missing", package.string());
    std::random_device entropy;
    return {.packageDir = package,
            .userDir = AdoptPath(SDL_GetPrefPath("", name.c_str()), "a folder for the user's files"),
            .seed = uint64_t(entropy()) << 32 | entropy()};
}

class MainLoop {
public:
    MainLoop(Window& window, Engine& engine) : window(window), engine(engine), input(window.Native()) {}

    int Run() {
        // Whether the last frame drawn is still to be shown: it is then being drawn by the renderer's threads.
        bool drawing = false;
        for (Clock::time_point previous = Clock::now(); !engine.ExitStatus();) {
            Guarded("window events", [&] { PumpEvents(); });
            const Clock::time_point now = Clock::now();
            engine.Tick(std::chrono::duration<float>(now - std::exchange(previous, now)).count());
            if (std::exchange(drawing, false)) window.Present();
            if (!window.IsMinimised()) {
                Guarded("drawing", Graphics::Draw);
                window.Submit();
                drawing = true;
            }
            // With time to spare before the next frame, the frame is shown at once. Without, the next tick runs while
            // a software renderer's threads draw it, and it is shown after that tick: the frame takes the longer of
            // the two, not both.
            if (drawing && HasTimeToSpare()) {
                window.Present();
                drawing = false;
            }
            WaitForNextFrame();
        }
        return *engine.ExitStatus();
    }

private:
    void PumpEvents() {
        if (Screen::IsKeptAwake() == bool(SDL_IsScreenSaverEnabled())) {
            Screen::IsKeptAwake() ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
        }
        input.ApplyRequests();
        for (SDL_Event event; SDL_PollEvent(&event);) {
            if (event.type == SDL_QUIT) Engine::Quit();
            if (event.type == SDL_WINDOWEVENT) OnWindowEvent(event.window);
            input.Translate(event);
        }
    }

    void OnWindowEvent(const SDL_WindowEvent& event) {
        switch (event.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: Screen::Resize(window.Size().x, window.Size().y); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: SetPaused(true); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: SetPaused(false); break;
        }
    }

    void SetPaused(bool value) {
        if (std::exchange(paused, value) != value) Scenes::NotifyPause(value);
    }

    /// Whether the next frame is due only after a wait.
    bool HasTimeToSpare() const {
        const std::optional<Clock::duration> period = FramePeriod();
        return period && deadline + *period > Clock::now();
    }

    void WaitForNextFrame() {
        const std::optional<Clock::duration> period = FramePeriod();
        if (!period) {
            deadline = Clock::now();
            return;
        }
        // Counted from the last deadline, so that oversleeping does not add up; a slow frame is not made up for.
        deadline = std::max(deadline + *period, Clock::now());
        std::this_thread::sleep_until(deadline);
    }

    /// None when frames follow one another as fast as they can.
    static std::optional<Clock::duration> FramePeriod() {
        const int rate = Screen::TargetFrameRate();
        if (rate <= 0 || Screen::IsUnpaced()) return std::nullopt;
        return Clock::duration(std::chrono::seconds(1)) / rate;
    }

    Window& window;
    Engine& engine;
    SdlInput input;
    Clock::time_point deadline;
    bool paused = false;
};

}  // namespace

void RestartWithLargePages(char** argv) {
    constexpr const char* kSettings = "GLIBC_TUNABLES";
    if (std::getenv(kSettings) || setenv(kSettings, "glibc.malloc.hugetlb=1", 0) != 0) return;
    execv("/proc/self/exe", argv);
    unsetenv(kSettings);
}

std::filesystem::path InstalledPackageDir() {
    return AdoptPath(SDL_GetBasePath(), "the program's folder") / "package";
}

int RunHost(const std::string& name, const std::function<void()>& start) {
    int status = EXIT_FAILURE;
    Guarded(name + " cannot start", [&] {
        const EngineSettings settings = FindSettings(name);
        Window window(name, Window::Kind::Shown);
        Engine engine(settings);
        Device::Get().Detect();
        Screen::Resize(window.Size().x, window.Size().y);
        start();
        status = MainLoop(window, engine).Run();
    });
    SDL_Quit();
    return status;
}

}  // namespace nf
