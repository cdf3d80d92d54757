#include "level/CameraCore.h"

#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"

namespace nf {

Task CameraCore::Camera_EnterGame() {
    evCamera = Scenes::Find<Camera>();
    vmEvCamera = VirtualCamera::Live();
    co_await NextFrame();
}

}  // namespace nf
