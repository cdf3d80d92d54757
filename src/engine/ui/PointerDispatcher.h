// Turns each frame's touches into the events of Pointer.h.
#pragma once

#include <map>

#include "engine/ui/Pointer.h"

namespace nf {

class PointerDispatcher {
public:
    void Dispatch();

private:
    struct Finger {
        PointerEvent event;
        Handle<SceneObject> pressed, clickable;
        std::vector<Handle<SceneObject>> hovered;  ///< The hit object and its ancestors.
    };

    static void Press(Finger& finger);
    static void Move(Finger& finger, Vector2 position);
    static void Lift(Finger& finger, bool mayClick);
    static void Hover(Finger& finger, Handle<SceneObject> hit);

    std::map<int, Finger> fingers;
};

}  // namespace nf
