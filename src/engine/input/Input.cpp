/*
 * Gathers device reports as they arrive and shows them to the game one frame at a time. InputFeed
 * changes the live state and adds to `coming`; when the Input phase runs, `coming` becomes
 * `frame`, from which Input reads touches, key edges, motion, wheel and edits. The primary
 * position, the composition and the rotation rate are read from the live state instead. Both
 * classes share the one InputState that Engine hands out. A free mouse's left button takes the
 * same path as a finger, while a captured mouse goes through the key bits and the motion sum.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <bitset>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace nf {
namespace {

using Keys = std::bitset<64>;

/// What happens between two frames.
struct Happenings {
    std::vector<Touch> touches;
    std::vector<TextEdit> edits;
    // A key tapped between two frames sets its bit in both, so the tap is seen although `held`
    // does not show it.
    Keys wentDown, wentUp;
    Vector2 mouseMotion, primaryDelta;
    float wheel = 0;
};

struct InputState : System {
    void Run(Phase phase) override {
        if (phase != Phase::Input) return;
        // Leaving an empty value behind starts the next frame's sums at zero and its lists empty.
        frame = std::exchange(coming, {});
        held = keysDown;
        for (const Touch& touch : frame.touches) {
            if (touch.phase == TouchPhase::Moved) continue;
            const bool began = touch.phase == TouchPhase::Began;
            // Events are replayed in order: Ended then Began for finger 0 within one frame leaves
            // the count unchanged and the primary held.
            fingerCount += began ? 1 : -1;
            if (touch.finger == 0) primaryHeld = began;
        }
    }

    // With numbers 0 and 2 in use this gives 1.
    int FreeFinger() const {
        int id = 0;
        while (std::ranges::any_of(fingers, [&](const auto& entry) { return entry.second.finger == id; })) ++id;
        return id;
    }

    // An unknown source yields an empty node and no event, so a second lift, or the lift of a
    // finger that was ignored, does nothing. The event carries the last position reported for the
    // finger.
    void Lift(int64_t source, TouchPhase phase) {
        const auto lifted = fingers.extract(source);
        if (lifted) coming.touches.push_back({lifted.mapped().finger, phase, lifted.mapped().position});
    }

    bool PrimaryDid(TouchPhase phase) const {
        return std::ranges::any_of(frame.touches, [&](const Touch& t) { return t.finger == 0 && t.phase == phase; });
    }

    // Only the reading is masked. The bits go on following the keys, so one still down when the
    // text area closes reads as held again.
    bool Reads(const Keys& keys, Key key) const { return !textArea && keys[static_cast<size_t>(key)]; }

    // As the devices stand now.
    Happenings coming;
    // Keyed by source. A lifted finger must leave the map at once, or its number would stay taken.
    std::map<int64_t, Touch> fingers;
    Keys keysDown;
    Vector2 primaryPosition;
    std::string composition;
    Vector3 rotationRate;

    // As this frame sees them.
    Happenings frame;
    Keys held;
    int fingerCount = 0;
    bool primaryHeld = false;

    // What the game asked for.
    bool multiTouch = true;
    bool mouseCaptured = false;
    bool gyroscope = false;
    std::optional<Rect> textArea;
};

InputState& State() {
    return Engine::Get<InputState>();
}

}  // namespace

void Input::Start() {
    State();
}

std::span<const Touch> Input::Touches() {
    return State().frame.touches;
}

int Input::FingerCount() {
    return State().fingerCount;
}

bool Input::PrimaryWentDown() {
    return State().PrimaryDid(TouchPhase::Began);
}

bool Input::IsPrimaryHeld() {
    return State().primaryHeld;
}

bool Input::PrimaryWentUp() {
    return State().PrimaryDid(TouchPhase::Ended) || State().PrimaryDid(TouchPhase::Cancelled);
}

Vector2 Input::PrimaryPosition() {
    return State().primaryPosition;
}

Vector2 Input::PrimaryDelta() {
    return State().frame.primaryDelta;
}

void Input::SetMultiTouch(bool enabled) {
    State().multiTouch = enabled;
}

bool Input::IsMultiTouch() {
    return State().multiTouch;
}

bool Input::IsHeld(Key key) {
    return State().Reads(State().held, key);
}

bool Input::WentDown(Key key) {
    return State().Reads(State().frame.wentDown, key);
}

bool Input::WentUp(Key key) {
    return State().Reads(State().frame.wentUp, key);
}

void Input::SetMouseCaptured(bool captured) {
    // The same button is a finger while the mouse is free and a key while it is captured, so its
    // release may arrive by the other route. Lifting both forms at the switch keeps either from
    // staying down.
    if (std::exchange(State().mouseCaptured, captured) == captured) return;
    InputFeed::FingerCancel(InputFeed::kMouseSource);
    InputFeed::SetKey(Key::MouseLeft, false);
    InputFeed::SetKey(Key::MouseRight, false);
}

bool Input::IsMouseCaptured() {
    return State().mouseCaptured;
}

Vector2 Input::MouseMotion() {
    return State().frame.mouseMotion;
}

float Input::Wheel() {
    return State().frame.wheel;
}

void Input::SetTextArea(std::optional<Rect> area) {
    State().textArea = area;
    if (!area) State().composition.clear();
}

std::optional<Rect> Input::TextArea() {
    return State().textArea;
}

std::span<const TextEdit> Input::TextEdits() {
    return State().frame.edits;
}

const std::string& Input::Composition() {
    return State().composition;
}

void Input::SetGyroscopeEnabled(bool enabled) {
    State().gyroscope = enabled;
}

bool Input::IsGyroscopeEnabled() {
    return State().gyroscope;
}

Vector3 Input::RotationRate() {
    return State().gyroscope ? State().rotationRate : Vector3();
}

void InputFeed::FingerDown(int64_t source, Vector2 position) {
    InputState& state = State();
    // A source that comes down twice without lifting has its first press cancelled, which also
    // frees its number before the new one is chosen.
    FingerCancel(source);
    // It is not put in `fingers`, so its later moves and its lift find nothing.
    if (!state.multiTouch && !state.fingers.empty()) return;
    const Touch touch{state.FreeFinger(), TouchPhase::Began, position};
    state.fingers.emplace(source, touch);
    state.coming.touches.push_back(touch);
    if (touch.finger == 0) state.primaryPosition = position;
}

void InputFeed::FingerMove(int64_t source, Vector2 position) {
    InputState& state = State();
    const auto found = state.fingers.find(source);
    if (found == state.fingers.end() || found->second.position == position) return;
    Touch& finger = found->second;
    if (finger.finger == 0) {
        // Summed over the frame: moves of 3 and then 4 pixels give 7, though they end up as one
        // Moved event.
        state.coming.primaryDelta += position - finger.position;
        state.primaryPosition = position;
    }
    finger.position = position;

    // A frame's moves become one, so that a drag's delta is the whole frame's.
    auto& touches = state.coming.touches;
    // Searching from the back finds this finger's latest event. If that is Began, the move has to
    // follow it as an event of its own; merging into a Moved from before a lift would put it in
    // the wrong press.
    const auto last = std::ranges::find(touches.rbegin(), touches.rend(), finger.finger, &Touch::finger);
    if (last != touches.rend() && last->phase == TouchPhase::Moved) {
        last->position = position;
    } else {
        touches.push_back({finger.finger, TouchPhase::Moved, position});
    }
}

void InputFeed::FingerUp(int64_t source) {
    State().Lift(source, TouchPhase::Ended);
}

void InputFeed::FingerCancel(int64_t source) {
    State().Lift(source, TouchPhase::Cancelled);
}

void InputFeed::SetKey(Key key, bool down) {
    InputState& state = State();
    // A key's value is its bit number, so Key must stay within the 64 bits of Keys.
    const auto bit = static_cast<size_t>(key);
    // A repeated report of the same state is dropped, so a key that auto-repeats gives one
    // WentDown.
    if (state.keysDown[bit] == down) return;
    state.keysDown[bit] = down;
    (down ? state.coming.wentDown : state.coming.wentUp)[bit] = true;
}

// A free mouse sets the primary position directly only while no finger is down. Otherwise the move
// counts only if the mouse itself is one of the fingers, so hovering does not pull the position
// away from a touch.
void InputFeed::MoveMouse(Vector2 position, Vector2 motion) {
    InputState& state = State();
    if (state.mouseCaptured) {
        state.coming.mouseMotion += motion;
    } else if (state.fingers.empty()) {
        state.primaryPosition = position;
    } else {
        FingerMove(kMouseSource, position);
    }
}

void InputFeed::SetMouseButton(Key button, bool down, Vector2 position) {
    if (State().mouseCaptured) return SetKey(button, down);
    if (button != Key::MouseLeft) return;
    if (down) return FingerDown(kMouseSource, position);
    // A lift reports the stored position, so the release point has to be stored first.
    FingerMove(kMouseSource, position);
    FingerUp(kMouseSource);
}

void InputFeed::TurnWheel(float notches) {
    State().coming.wheel += notches;
}

void InputFeed::Edit(TextEdit edit) {
    // Committed text or an editing step ends what was being composed, even when no text area is
    // open and the edit itself is dropped.
    State().composition.clear();
    if (State().textArea) State().coming.edits.push_back(std::move(edit));
}

void InputFeed::Compose(std::string text) {
    State().composition = std::move(text);
}

void InputFeed::SetRotationRate(Vector3 rate) {
    State().rotationRate = rate;
}

void InputFeed::ReleaseAll() {
    InputState& state = State();
    while (!state.fingers.empty()) FingerCancel(state.fingers.begin()->first);
    // Added to the releases already gathered, so a key let go earlier in the same frame keeps its
    // WentUp.
    state.coming.wentUp |= std::exchange(state.keysDown, {});
}

}  // namespace nf
