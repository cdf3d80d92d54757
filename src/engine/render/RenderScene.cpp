#include "engine/render/RenderScene.h"

#include "engine/core/Time.h"
#include "engine/render/Frustum.h"

namespace nf {

void RenderScene::Run(Phase phase) {
    if (phase != Phase::Cameras) return;
    for (const auto& rig : rigs) rig->Follow(Time::UnscaledDelta());
    UpdateVisibility();
}

void RenderScene::UpdateVisibility() {
    // Kept from frame to frame, so that a frame allocates nothing here.
    views.clear();
    changes.clear();
    for (const auto& camera : cameras) views.emplace_back(camera->cullingMask, Frustum(camera->WorldToClip()));

    // The hooks run afterwards, since they may enable and destroy renderers.
    for (size_t i = 0; i < renderers.size(); ++i) {
        // Fetched ahead: a crowd's renderers lie scattered in memory.
        if (i + 2 < renderers.size()) renderers[i + 2].Prefetch(2 * kCacheLine);
        const Handle<Renderer>& renderer = renderers[i];
        const Bounds bounds = renderer->WorldBounds();
        const int layer = renderer->GetObject().Layer();
        const bool seen = std::ranges::any_of(
            views, [&](const auto& view) { return view.first.Has(layer) && view.second.Touches(bounds); });
        if (seen != renderer->IsVisible()) changes.emplace_back(renderer, seen);
    }
    for (const auto& [renderer, seen] : changes) {
        if (renderer && renderer->IsActiveAndEnabled()) renderer->SetVisible(seen);
    }
    changes.clear();
}

}  // namespace nf
