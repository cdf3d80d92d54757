// Touches controls as a player would: through the input queue and the real hit test. Each call runs the frames that
// its input takes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/scene/Component.h"

namespace nf {

/// An active interface object: by the end of its path ("BagUI/Close"), or the object or a component of it. Names may
/// be left out of a path, so "BagUI/Close" also finds "UIRoot/Under/BagUI/Header/Close".
class TouchTarget {
public:
    TouchTarget(const char* path) : path(path) {}
    TouchTarget(std::string path) : path(std::move(path)) {}
    TouchTarget(Handle<SceneObject> object) : object(std::move(object)) {}
    template <std::derived_from<Component> T>
    TouchTarget(const Handle<T>& component) : object(component->GetObject()) {}

    /// Empty if there is none, or it is not active.
    Handle<SceneObject> Find() const;
    /// The same, but throws.
    SceneObject& Get() const;

private:
    std::string path;
    Handle<SceneObject> object;
};

/// EngineTest has one, `touch`. Whatever aims at a target throws if that is missing, off the screen or covered.
class Touches {
public:
    explicit Touches(std::function<void()> stepFrame) : stepFrame(std::move(stepFrame)) {}

    void Tap(const TouchTarget& target);
    void TapAt(Vector2 screenPoint);
    /// Presses, moves by that many pixels over a few frames, and lifts.
    void Drag(const TouchTarget& target, Vector2 by);
    /// Taps a text entry, types, and presses Return.
    void Type(const TouchTarget& target, std::string text);

    /// These give a finger, which stays down until it is released.
    int Press(const TouchTarget& target);
    int PressAt(Vector2 screenPoint);
    void MoveTo(int finger, Vector2 screenPoint);
    void MoveBy(int finger, Vector2 pixels);
    void Release(int finger);

    /// Whether a finger could get at it as things stand.
    static bool CanReach(const TouchTarget& target);
    /// A screen point at which a finger meets it: its middle, unless that is covered. Scrolls lists to it if need be.
    static Vector2 PointOn(const TouchTarget& target);

private:
    std::function<void()> stepFrame;
    std::vector<Vector2> positions;  ///< By finger.
};

}  // namespace nf
