#include "engine/host/Window.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <sched.h>

#include <cstdlib>
#include <string>

#include "engine/core/Failure.h"
#include "engine/host/Screen.h"

#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>

// Mesa's software renderer leaks some of the code that it compiles, and D-Bus, which SDL opens, its own tables.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:_dri.so\nleak:libgallium\nleak:libLLVM\nleak:libdbus\n";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
#endif

namespace nf {
namespace {

constexpr glm::ivec2 kSmallestSize{640, 360};

/// Mesa's software renderer draws on as many threads of its own as the process may use cores, and the thread that
/// calls GL turns the draw calls into binned triangles on top of them. Handed part of a frame while the caller still
/// has the rest to bin, they would all share the cores with it; one fewer leaves the caller a core of its own. Whoever
/// sets the number in the environment keeps it.
void LeaveACoreToTheCaller() {
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof(cores), &cores) != 0 || CPU_COUNT(&cores) < 3) return;
    setenv("LP_NUM_THREADS", std::to_string(CPU_COUNT(&cores) - 1).c_str(), 0);
}

}  // namespace

Window::Video::Video(Kind kind) {
    if (kind == Kind::Offscreen) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // Nothing will read the quit event that SDL would turn an interrupt into.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    } else if (!SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("XDG_RUNTIME_DIR")) {
        // No Wayland compositor can be reached, and asking for one would only complain of it on the console. A
        // driver that the user names still wins.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    LeaveACoreToTheCaller();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("there is no display to open a window on ({})", SDL_GetError());

    // Without a display SDL falls back on drivers that show nothing, and the game would run unseen.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Fail("there is no display to open a window on");
    }
}

Window::Video::~Video() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Window::Window(const std::string& title, Kind kind)
    : video(kind), window(nullptr, SDL_DestroyWindow), context(nullptr, SDL_GL_DeleteContext) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Screen::kDefaultWidth,
                                  Screen::kDefaultHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE));
    if (window) context.reset(SDL_GL_CreateContext(window.get()));
    if (!context) Fail("OpenGL ES 3.0 is not available ({})", SDL_GetError());
    SDL_SetWindowMinimumSize(window.get(), kSmallestSize.x, kSmallestSize.y);
    // Adaptive where the driver has it: a late frame tears rather than waiting for the next refresh.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
}

Window::~Window() {
#if __has_feature(address_sanitizer)
    // In place of the check at exit: once the driver is unloaded, its own memory looks leaked.
    __lsan_do_leak_check();
#endif
}

void Window::EnsureOffscreen() {
    // Never closed: textures may outlive any engine.
    [[maybe_unused]] static const Window* const window = new Window("offscreen", Kind::Offscreen);
}

glm::ivec2 Window::Size() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(window.get(), &size.x, &size.y);
    return size;
}

bool Window::IsMinimised() const {
    return SDL_GetWindowFlags(window.get()) & SDL_WINDOW_MINIMIZED;
}

void Window::Submit() {
    glFlush();
}

void Window::Present() {
    SDL_GL_SwapWindow(window.get());
}

}  // namespace nf
