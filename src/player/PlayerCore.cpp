#include "player/PlayerCore.h"

#include "player/PlayerInstance.h"

namespace nf {

Task PlayerCore::Init() {
    co_await NextFrame();
}

void PlayerCore::OnUpdate(float) {}

void PlayerCore::PlayerTransport(Vector3 position, Quaternion rotation) {
    PlayerInstance* instance = player.Get();
    if (!instance) return;
    instance->GetTransform().SetPosition(position);
    instance->GetTransform().SetRotation(rotation);
}

}  // namespace nf
