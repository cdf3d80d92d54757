#include "player/PlayerCore.h"

#include "engine/scene/Transform.h"
#include "player/PlayerInstance.h"

namespace nf {

Task PlayerCore::Init() {
    co_await NextFrame();
}

void PlayerCore::OnUpdate(float) {}

Vector3 PlayerCore::PlayerPosition() const {
    const Component* body = player.Get();
    return body ? body->GetTransform().Position() : Vector3();
}

}  // namespace nf
