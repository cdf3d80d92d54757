#include "engine/host/Screen.h"

#include "engine/core/Engine.h"

namespace nf {
namespace {

struct ScreenState {
    int width = Screen::kDefaultWidth, height = Screen::kDefaultHeight;
    float leftInset = 0, rightInset = 0;
    int renderHeight = 0;
    int targetFrameRate = 60;
    bool keptAwake = false;
    bool unpaced = false;
};

ScreenState& State() {
    return Engine::Get<ScreenState>();
}

}  // namespace

int Screen::Width() {
    return State().width;
}

int Screen::Height() {
    return State().height;
}

Rect Screen::SafeArea() {
    return {{State().leftInset, 0}, {Width() - State().rightInset, Height()}};
}

void Screen::Resize(int width, int height, float leftInset, float rightInset) {
    ScreenState& state = State();
    state.width = std::max(width, 1);
    state.height = std::max(height, 1);
    state.leftInset = leftInset;
    state.rightInset = rightInset;
}

int Screen::RenderHeight() {
    return State().renderHeight;
}

void Screen::SetRenderHeight(int pixels) {
    State().renderHeight = pixels;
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
