/*
 * Turns the trees under the registered canvases into one list, ordered from back to front. In the
 * input phase it fits the canvases to the screen and dispatches the pointers. Flatten fits them
 * again and rebuilds layouts before it walks, because masks are read from the finished rectangles.
 */
#include "engine/ui/Interface.h"

#include "engine/host/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiRenderer.h"

namespace nf {

Interface::Interface() : renderer(New<UiRenderer>()) {
    Graphics::Overlay().Add({renderer.Get(), &UiRenderer::Draw});
    Input::Start();
}

void Interface::Run(Phase phase) {
    if (phase != Phase::Input) return;
    FitCanvases();
    pointers.Dispatch();
}

void Interface::Add(Canvas& canvas) {
    canvases.emplace_back(canvas);
}

void Interface::Remove(Canvas& canvas) {
    std::erase(canvases, &canvas);
}

void Interface::FitCanvases() {
    for (const Handle<Canvas>& canvas : canvases) canvas->FitScreen();
}

const std::vector<Placed>& Interface::Flatten() {
    FitCanvases();
    Layout::RebuildNow();
    screen = {{}, Screen::Size()};
    flattened.clear();
    for (const Handle<Canvas>& canvas : canvases) {
        Walk(canvas->GetObject(), {.clip = screen, .order = canvas->Order(), .canvasScale = canvas->Scale()});
    }
    // Sequence numbers rise through the walk, so only a drop in order calls for sorting. The pair
    // keeps equal orders in walk order, which the sort alone does not promise.
    if (!std::ranges::is_sorted(flattened, {}, &Placed::order)) {
        std::ranges::sort(flattened, {}, [](const Placed& placed) { return std::pair(placed.order, placed.sequence); });
    }
    return flattened;
}

// The state is passed by value, so what a branch changes reaches its descendants and not its
// siblings. An object without a rectangle passes it on unchanged.
void Interface::Walk(const SceneObject& object, Placed state) {
    if (UiRect* rect = UiRect::Find(object)) {
        const UiRect::Roles& roles = rect->roles;
        // A canvas inside another has a walk of its own.
        if (roles.canvas && state.rect) return;
        state.rect = rect;
        state.sequence = flattened.size();
        if (const SortOverride* sort = roles.sortOverride.Get()) {
            state.order = sort->order;
            // A sort override escapes the masks above it, but still inherits alpha and
            // touchability.
            state.clip = screen;
            state.touchable &= sort->takesTouches;
        }
        if (const CanvasGroup* group = roles.group.Get()) {
            state.alpha *= group->Alpha();
            state.touchable &= group->IsTouchable();
        }
        if (roles.graphic || roles.control) flattened.push_back(state);
        // Narrowed after the push, so a mask clips its descendants and not its own graphic.
        if (roles.mask) {
            const Rect box = rect->ScreenRect();
            state.clip = {glm::max(state.clip.min, box.min), glm::min(state.clip.max, box.max)};
        }
    }
    for (const auto& child : object.ChildrenInPlace()) {
        if (child->IsActiveSelf()) Walk(*child, state);
    }
}

}  // namespace nf
