/*
 * Carries SDL events into InputFeed and the game's wishes from Input back to SDL. ApplyRequests()
 * compares those wishes with what was last applied and calls SDL only on a change; Translate()
 * sorts events to the feed, turning window coordinates into screen pixels on the way. Sizes are
 * read afresh for each conversion, so a resized window or a new resolution counts from the next
 * event.
 */
#include "engine/host/SdlInput.h"

#include <SDL.h>

#include "engine/host/Screen.h"
#include "engine/input/Input.h"

namespace nf {
namespace {

std::optional<Key> KeyAt(SDL_Scancode code) {
    // Works by position in the two enumerations, so Key must begin with A to Z in order:
    // SDL_SCANCODE_C is 2 past A and becomes Key value 2.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return static_cast<Key>(code - SDL_SCANCODE_A);
    switch (code) {
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT: return Key::Shift;
        default: return std::nullopt;
    }
}

std::string ClipboardText() {
    const std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

// Reads the key's symbol, where KeyAt() reads its place on the board, so that Ctrl+V follows the
// keyboard layout.
std::optional<TextEdit> EditFor(const SDL_Keysym& key) {
    using enum TextEdit::Kind;
    if (key.sym == SDLK_v && (key.mod & KMOD_CTRL)) return TextEdit{Insert, ClipboardText()};
    switch (key.sym) {
        case SDLK_BACKSPACE: return TextEdit{Backspace};
        case SDLK_DELETE: return TextEdit{Delete};
        case SDLK_LEFT: return TextEdit{Left};
        case SDLK_RIGHT: return TextEdit{Right};
        case SDLK_HOME: return TextEdit{Home};
        case SDLK_END: return TextEdit{End};
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return TextEdit{Submit};
        default: return std::nullopt;
    }
}

void TranslateKey(const SDL_KeyboardEvent& event) {
    const bool down = event.type == SDL_KEYDOWN;
    // Fed first, so that a release still arrives while text is being typed.
    if (const auto key = KeyAt(event.keysym.scancode)) InputFeed::SetKey(*key, down);
    // While the input method composes, the editing keys are its own.
    if (!down || !Input::TextArea() || !Input::Composition().empty()) return;
    if (auto edit = EditFor(event.keysym)) InputFeed::Edit(std::move(*edit));
}

}  // namespace

SdlInput::SdlInput(SDL_Window* window) : window(window) {
    // Otherwise every touch would also arrive as a mouse click, and so as a second finger.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SDL may begin with text input on, and ApplyRequests() would not stop it, since textArea
    // starts out empty.
    SDL_StopTextInput();
}

SdlInput::~SdlInput() {
    if (gyroscopeId >= 0) SDL_SensorClose(SDL_SensorFromInstanceID(gyroscopeId));
}

void SdlInput::ApplyRequests() {
    if (std::exchange(mouseCaptured, Input::IsMouseCaptured()) != Input::IsMouseCaptured()) {
        SDL_SetRelativeMouseMode(mouseCaptured ? SDL_TRUE : SDL_FALSE);
    }
    if (std::exchange(textArea, Input::TextArea()) != textArea) ApplyTextArea();
    // Marked as wanted before the attempt, so a device without a gyroscope is searched once, not
    // every frame.
    if (Input::IsGyroscopeEnabled() && !std::exchange(gyroscopeWanted, true)) OpenGyroscope();
}

void SdlInput::ApplyTextArea() {
    if (!textArea) return SDL_StopTextInput();
    const Vector2 toWindow = WindowSize() / Vector2(Screen::Size());
    // The top edge comes from max.y, as y turns over: in a window 360 high showing 720 pixels, a
    // max.y of 160 gives 360 - 80 = 280.
    const glm::ivec2 topLeft(textArea->min.x * toWindow.x, WindowSize().y - textArea->max.y * toWindow.y);
    const glm::ivec2 size(textArea->Size() * toWindow);
    SDL_Rect area{topLeft.x, topLeft.y, size.x, size.y};
    SDL_SetTextInputRect(&area);
    SDL_StartTextInput();
}

void SdlInput::OpenGyroscope() {
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    for (int i = 0; i < SDL_NumSensors() && gyroscopeId < 0; ++i) {
        // A sensor that fails to open is passed over and the next one tried.
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_GYRO && SDL_SensorOpen(i)) {
            gyroscopeId = SDL_SensorGetDeviceInstanceID(i);
        }
    }
}

void SdlInput::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: TranslateFinger(event); break;
        case SDL_MOUSEMOTION:
            // In the resolution's pixels, as the position is.
            InputFeed::MoveMouse(ToScreen({event.motion.x, event.motion.y}),
                                 Vector2(event.motion.xrel, -event.motion.yrel) * Screen::Size() / WindowSize());
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT) break;
            InputFeed::SetMouseButton(event.button.button == SDL_BUTTON_LEFT ? Key::MouseLeft : Key::MouseRight,
                                      event.type == SDL_MOUSEBUTTONDOWN, ToScreen({event.button.x, event.button.y}));
            break;
        case SDL_MOUSEWHEEL: InputFeed::TurnWheel(event.wheel.preciseY); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: TranslateKey(event.key); break;
        case SDL_TEXTINPUT: InputFeed::Edit({.text = event.text.text}); break;
        case SDL_TEXTEDITING: InputFeed::Compose(event.edit.text); break;
        case SDL_SENSORUPDATE:
            if (event.sensor.which != gyroscopeId) break;
            InputFeed::SetRotationRate({event.sensor.data[0], event.sensor.data[1], event.sensor.data[2]});
            break;
        case SDL_WINDOWEVENT:
            // Keys let go while another window has the focus send no event here, so they would
            // stay down.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) InputFeed::ReleaseAll();
            break;
        default: break;
    }
}

void SdlInput::TranslateFinger(const SDL_Event& event) const {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    // A touch pad reports fingers too, but it works the mouse.
    if (SDL_GetTouchDeviceType(finger.touchId) > SDL_TOUCH_DEVICE_DIRECT) return;
    // SDL gives fingers as fractions of the window from 0 to 1; ToScreen() wants window
    // coordinates.
    const Vector2 position = ToScreen(Vector2(finger.x, finger.y) * WindowSize());
    if (event.type == SDL_FINGERDOWN) return InputFeed::FingerDown(finger.fingerId, position);
    // A lifted finger is moved first, so that its last position is known before it goes up.
    InputFeed::FingerMove(finger.fingerId, position);
    if (event.type == SDL_FINGERUP) InputFeed::FingerUp(finger.fingerId);
}

Vector2 SdlInput::WindowSize() const {
    glm::ivec2 size;
    SDL_GetWindowSize(window, &size.x, &size.y);
    // At least 1 each way, since callers divide by it.
    return glm::max(size, 1);
}

Vector2 SdlInput::ToScreen(Vector2 inWindow) const {
    // In a 640 by 360 window showing 1280 by 720 pixels, the point (160, 90) is a quarter across
    // and down, which gives (320, 540).
    const Vector2 fraction = inWindow / WindowSize();
    return Vector2(fraction.x, 1 - fraction.y) * Vector2(Screen::Size());
}

}  // namespace nf
