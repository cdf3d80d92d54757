/*
 * Keeps the surface's size, the set resolution and the pacing wishes in one state object obtained
 * from the engine. Sizes read back as the resolution once one is set, and as the surface's before
 * that; the other settings are only stored here, for the host to poll.
 */
#include "engine/host/Screen.h"

#include "engine/core/Engine.h"

namespace nf {
namespace {

struct ScreenState {
    /// The surface's.
    int width = Screen::kDefaultWidth, height = Screen::kDefaultHeight;
    float leftInset = 0, rightInset = 0;
    /// 0 while none has been set.
    int resolutionWidth = 0, resolutionHeight = 0;
    int targetFrameRate = 60;
    bool keptAwake = false;
    bool unpaced = false;
};

ScreenState& State() {
    return Engine::Get<ScreenState>();
}

}  // namespace

int Screen::Width() {
    const ScreenState& state = State();
    return state.resolutionWidth > 0 ? state.resolutionWidth : state.width;
}

int Screen::Height() {
    const ScreenState& state = State();
    return state.resolutionHeight > 0 ? state.resolutionHeight : state.height;
}

Rect Screen::SafeArea() {
    // The strips are measured on the surface.
    const float scale = static_cast<float>(Width()) / State().width;
    // On a surface 2400 wide with a left inset of 100 and a resolution 1200 wide, the scale is 0.5
    // and the area starts at x = 50.
    return {{State().leftInset * scale, 0}, {Width() - State().rightInset * scale, Height()}};
}

void Screen::Resize(int width, int height, float leftInset, float rightInset) {
    ScreenState& state = State();
    // At least 1, because SafeArea() divides by the width and the resolution's new width by the
    // height.
    state.width = std::max(width, 1);
    state.height = std::max(height, 1);
    state.leftInset = leftInset;
    state.rightInset = rightInset;
    if (state.resolutionHeight > 0) {
        // Multiplied before dividing, so that integer division loses less: a height of 720 on a
        // 1000 by 500 surface gives 1440.
        state.resolutionWidth = std::max(state.width * state.resolutionHeight / state.height, 1);
    }
}

Vector2 Screen::SurfaceSize() {
    return {State().width, State().height};
}

void Screen::SetResolution(int width, int height) {
    ScreenState& state = State();
    state.resolutionWidth = std::max(width, 1);
    state.resolutionHeight = std::max(height, 1);
}

int Screen::TargetFrameRate() {
    return State().targetFrameRate;
}

void Screen::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond;
}

bool Screen::IsUnpaced() {
    return State().unpaced;
}

void Screen::SetUnpaced(bool unpaced) {
    State().unpaced = unpaced;
}

bool Screen::IsKeptAwake() {
    return State().keptAwake;
}

void Screen::KeepAwake(bool awake) {
    State().keptAwake = awake;
}

}  // namespace nf
