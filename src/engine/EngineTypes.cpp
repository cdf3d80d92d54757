/*
 * Enters the engine's component types in the Types registry, directly or through the render and UI
 * modules' own functions.
 */
#include "engine/EngineTypes.h"

#include "engine/animation/CutscenePlayer.h"
#include "engine/animation/KeyframePlayer.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Types.h"
#include "engine/navigation/NavSurface.h"
#include "engine/physics/CharacterMover.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Flicker.h"
#include "engine/ui/UiTypes.h"
#include "engine/video/VideoPlayer.h"

namespace nf {

// Has to run before a template that names one of these types is read. A new engine component needs
// an entry here or in RegisterRenderTypes() or RegisterUiTypes().
void RegisterEngineTypes() {
    Types::Register<Flicker>();
    RegisterRenderTypes();
    RegisterUiTypes();
    Types::Register<Animator, CutscenePlayer, KeyframePlayer>();
    Types::Register<BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, RigidBody, CharacterMover>();
    Types::Register<NavSurface, NavObstacle>();
    Types::Register<AudioListener, AudioSource, ReverbZone>();
    Types::Register<VideoPlayer>();
}

}  // namespace nf
