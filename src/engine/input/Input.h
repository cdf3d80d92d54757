// Fingers, keys, the mouse, typing and the gyroscope. The host and tests report what happens through InputFeed; at the
// start of the next frame it becomes the state that Input shows, which then holds for the whole frame.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/core/Maths.h"

namespace nf {

/// Letters go by their place on a US keyboard.
// clang-format off
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Space, Tab, Escape, Shift, MouseLeft, MouseRight,
};
// clang-format on

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct Touch {
    int finger;  ///< The lowest number from 0 that was free when it came down; it keeps it until it lifts.
    TouchPhase phase;
    Vector2 position;  ///< Screen pixels from the bottom left.
};

/// One step of typing.
struct TextEdit {
    enum class Kind { Insert, Backspace, Delete, Left, Right, Home, End, Submit };

    Kind kind = Kind::Insert;
    std::string text;
};

class Input {
public:
    /// What the fingers did since the last frame, in order. The free mouse's left button is a finger.
    static std::span<const Touch> Touches();
    static int FingerCount();
    /// Whether finger 0 came down this frame, is down, or lifted this frame.
    static bool PrimaryWentDown();
    static bool IsPrimaryHeld();
    static bool PrimaryWentUp();
    /// Where finger 0 or the free mouse last was, and the pixels that finger 0 moved this frame.
    static Vector2 PrimaryPosition();
    static Vector2 PrimaryDelta();
    /// While off, a finger that comes down beside another is ignored until it lifts.
    static void SetMultiTouch(bool enabled);
    static bool IsMultiTouch();

    /// Keys read as released while text is being entered.
    static bool IsHeld(Key key);
    static bool WentDown(Key key);
    static bool WentUp(Key key);

    /// A captured mouse is hidden and is no finger: it gives MouseMotion() and its two keys.
    static void SetMouseCaptured(bool captured);
    static bool IsMouseCaptured();
    /// This frame's motion of the captured mouse, y up.
    static Vector2 MouseMotion();
    /// This frame's notches, positive away from the player.
    static float Wheel();

    /// Opens the on-screen keyboard or input method beside an area of the screen; none closes it.
    static void SetTextArea(std::optional<Rect> area);
    static std::optional<Rect> TextArea();
    static std::span<const TextEdit> TextEdits();
    /// What the input method is still composing.
    static const std::string& Composition();

    static void SetGyroscopeEnabled(bool enabled);
    static bool IsGyroscopeEnabled();
    /// Radians per second about the screen's x, y and z axes. Zero while disabled, or without a gyroscope.
    static Vector3 RotationRate();

    /// Makes input advance before any system that is made after this call.
    static void Start();
};

class InputFeed {
public:
    /// `source` is any number that tells this finger from the others that are down. The mouse uses kMouseSource.
    static constexpr int64_t kMouseSource = -1;
    static void FingerDown(int64_t source, Vector2 position);
    static void FingerMove(int64_t source, Vector2 position);
    static void FingerUp(int64_t source);
    /// Lifts it without a click.
    static void FingerCancel(int64_t source);

    static void SetKey(Key key, bool down);
    static void MoveMouse(Vector2 position, Vector2 motion);
    /// `button` is Key::MouseLeft or Key::MouseRight.
    static void SetMouseButton(Key button, bool down, Vector2 position);
    static void TurnWheel(float notches);

    static void Edit(TextEdit edit);
    static void Compose(std::string text);
    static void SetRotationRate(Vector3 rate);

    /// The window lost the focus: cancels every finger and releases every key.
    static void ReleaseAll();
};

}  // namespace nf
