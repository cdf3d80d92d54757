// The render folder's own state: everything enabled that takes part in a picture. Each frame it moves the camera rigs
// and works out what is visible, with or without drawing.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Lighting.h"
#include "engine/render/Renderer.h"
#include "engine/render/RoomMap.h"

namespace nf {

class RenderScene : public System {
public:
    static RenderScene& Get() { return Engine::Get<RenderScene>(); }

    void Run(Phase phase) override;

    // Each in the order enabled.
    std::vector<Handle<Renderer>> renderers;
    std::vector<Handle<Camera>> cameras;
    std::vector<Handle<VirtualCamera>> virtualCameras;
    std::vector<Handle<CameraRig>> rigs;
    std::vector<Handle<Light>> lights;
    std::vector<Handle<LightVolume>> volumes;
    std::vector<Handle<Atmosphere>> atmospheres;
    std::vector<Handle<RoomMap>> roomMaps;

    /// For looks alone, so that effects never change the game's chances.
    Random random{Engine::Settings().seed};

private:
    void UpdateVisibility();

    std::vector<std::pair<LayerMask, Frustum>> views;
    std::vector<std::pair<Handle<Renderer>, bool>> changes;
};

}  // namespace nf
