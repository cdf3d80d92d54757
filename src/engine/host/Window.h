// The window and its OpenGL ES 3 context. It must outlive whatever has been drawn with it.
#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <string>

struct SDL_Window;

namespace nf {

class Window {
public:
    enum class Kind {
        Shown,
        Offscreen,  ///< Needs no display: for tests and tools.
    };

    /// Throws, saying what is missing, if there is no display or no GL.
    Window(const std::string& title, Kind kind);
    ~Window();

    /// Gives the process an offscreen context, if it has none from an earlier call, and keeps it to the end.
    static void EnsureOffscreen();

    SDL_Window* Native() const { return window.get(); }
    /// In pixels.
    glm::ivec2 Size() const;
    bool IsMinimised() const;
    /// Hands the frame drawn so far to the renderer, which goes on drawing it while the caller does other work, such as
    /// the next frame's tick; a software renderer otherwise starts only when the frame is presented.
    void Submit();
    /// Shows the frame that has been drawn, once the renderer has finished it.
    void Present();

private:
    struct Video {
        explicit Video(Kind kind);
        Video(const Video&) = delete;
        ~Video();
    };

    Video video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window;
    std::unique_ptr<void, void (*)(void*)> context;
};

}  // namespace nf
