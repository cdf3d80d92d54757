// The fixture of the toolkit's tests: a canvas on a screen of its reference size, so that units are pixels.
#pragma once

#include "engine/host/Screen.h"
#include "engine/ui/Layout.h"
#include "support/EngineTest.h"

namespace nf {

inline auto IsNear(Vector2 expected) {
    return testing::Truly([expected](Vector2 actual) { return glm::distance(actual, expected) < 0.01f; });
}

class UiTest : public EngineTest {
protected:
    UiTest() { Screen::Resize(1920, 1080); }

    /// Puts a list of objects, written as in a template, on a new canvas.
    void Show(std::string_view children) {
        canvas = Spawn(fmt::format(R"({{"UiRect": {{}}, "Canvas": {{}}, "children": [{}]}})", children));
        Step();
    }

    template <class T = UiRect>
    T& Get(std::string_view name) const {
        return *canvas->FindDescendant(name)->GetComponent<T>();
    }

    /// Left, bottom, right, top.
    std::array<int, 4> Box(std::string_view name) const {
        Layout::RebuildNow();
        const Rect box = Get(name).ScreenRect();
        return {RoundToInt(box.min.x), RoundToInt(box.min.y), RoundToInt(box.max.x), RoundToInt(box.max.y)};
    }

    Handle<SceneObject> canvas;
};

}  // namespace nf
