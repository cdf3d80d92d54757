// The toolkit's own state: the enabled canvases, and the one walk of them that both drawing and the hit test use.
#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/UiRect.h"

namespace nf {

class UiRenderer;

/// An active rectangle with a graphic or a control, and what it inherits from above. Good until the tree changes.
struct Placed {
    UiRect* rect;
    Rect clip;  ///< In screen pixels.
    int order;
    size_t sequence;  ///< Its place in the walk, which decides within an order.
    float canvasScale;
    float alpha = 1;
    bool touchable = true;
};

class Interface : public System {
public:
    Interface();
    static Interface& Get() { return Engine::Get<Interface>(); }

    void Run(Phase phase) override;
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);

    /// Back to front, with layouts up to date. The list is reused by the next call.
    const std::vector<Placed>& Flatten();

private:
    void FitCanvases();
    void Walk(const SceneObject& object, Placed state);

    std::vector<Handle<Canvas>> canvases;
    std::vector<Placed> flattened;
    Rect screen;
    PointerDispatcher pointers;
    Ref<UiRenderer> renderer;
};

}  // namespace nf
