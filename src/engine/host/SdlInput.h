// Translates between SDL's devices and the engine's Input.
#pragma once

#include <optional>

#include "engine/core/Maths.h"

struct SDL_Window;
union SDL_Event;

namespace nf {

class SdlInput {
public:
    explicit SdlInput(SDL_Window* window);
    SdlInput(const SdlInput&) = delete;
    ~SdlInput();

    /// Once a frame: carries out what the game asked for (mouse capture, text entry, the gyroscope).
    void ApplyRequests();
    /// For every event of the pump.
    void Translate(const SDL_Event& event);

private:
    /// From window coordinates, y down, to screen pixels, y up.
    Vector2 ToScreen(Vector2 inWindow) const;
    Vector2 WindowSize() const;
    void TranslateFinger(const SDL_Event& event) const;
    void ApplyTextArea();
    void OpenGyroscope();

    SDL_Window* window;
    bool mouseCaptured = false;
    std::optional<Rect> textArea;
    bool gyroscopeWanted = false;
    int gyroscopeId = -1;
};

}  // namespace nf
