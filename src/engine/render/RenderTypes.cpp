/*
 * Hands the component classes of the render folder to the type registry in one call, grouped as
 * cameras, lighting, meshes with rooms, and marks with particles.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/Types.h"
#include "engine/render/Camera.h"
#include "engine/render/Lighting.h"
#include "engine/render/Marks.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RoomMap.h"

namespace nf {

void RegisterRenderTypes() {
    Types::Register<Camera, VirtualCamera, CameraRig>();
    Types::Register<Light, LightVolume, Atmosphere>();
    Types::Register<MeshRenderer, SkinnedMeshRenderer, StaticBatch, RoomMap>();
    Types::Register<LineRenderer, Decal, Billboard, ParticleSystem>();
}

}  // namespace nf
