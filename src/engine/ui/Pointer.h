// What fingers do to the interface. A component takes part by implementing the handlers that it needs. An event goes
// to the nearest object, from the touched one upwards, with an enabled handler of its kind.
//
// One finger's order is: enter, down, begin-drag, drag..., end-drag, up, click, exit. Drags and the release go to the
// objects found at the press, wherever they have moved to and whatever covers them since.
#pragma once

#include <vector>

#include "engine/core/Maths.h"
#include "engine/scene/Component.h"

namespace nf {

/// Positions are screen pixels.
struct PointerEvent {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;  ///< Since the last event.
    Vector2 pressPosition;
    Handle<SceneObject> hit;      ///< The frontmost object under the finger now.
    Handle<SceneObject> dragged;  ///< The object that takes its drags.
    bool dragging = false;
};

struct PressHandler {
    virtual ~PressHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
};

/// A release over the object that was pressed, unless another object took the finger for a drag.
struct ClickHandler {
    virtual ~ClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent&) = 0;
};

struct DragHandler {
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    /// Otherwise a drag begins once the finger has strayed a few pixels.
    virtual bool DragsAtOnce() const { return false; }
};

/// A held finger came over the object or one of its descendants, or left.
struct HoverHandler {
    virtual ~HoverHandler() = default;
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
};

struct WheelHandler {
    virtual ~WheelHandler() = default;
    virtual void OnWheel(float notches) = 0;
};

class Pointers {
public:
    /// Screen pixels that a finger may stray from where it pressed before it drags. Short of that, its moves go
    /// nowhere, unless its handler drags at once.
    static constexpr float kDragThreshold = 10;

    /// Every touchable object under a screen point, front to back.
    static std::vector<Handle<SceneObject>> HitTest(Vector2 screenPoint);

    /// The nearest object, from `hit` upwards, with an enabled Handler.
    template <class Handler>
    static Handle<SceneObject> FindHandler(Handle<SceneObject> hit) {
        while (hit && HandlersOn<Handler>(*hit).empty()) hit = hit->Parent();
        return hit;
    }

    /// Calls the object's enabled handlers, each inside a failure boundary: Send(object, &ClickHandler::..., event).
    template <class Handler, class Parameter, class Argument>
    static void Send(Handle<SceneObject> object, void (Handler::*hook)(Parameter), const Argument& argument) {
        if (!object) return;
        for (const Ref<Component>& component : HandlersOn<Handler>(*object)) {
            if (!component->IsActiveAndEnabled()) continue;
            Guarded([&] { return component->Label() + " touch"; },
                    [&] { (dynamic_cast<Handler&>(*component).*hook)(argument); });
        }
    }

private:
    template <class Handler>
    static std::vector<Ref<Component>> HandlersOn(const SceneObject& object) {
        std::vector<Ref<Component>> handlers;
        for (const Ref<Component>& component : object.Components()) {
            if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.Get())) {
                handlers.push_back(component);
            }
        }
        return handlers;
    }
};

}  // namespace nf
