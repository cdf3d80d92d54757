#include "player/PlayerCore.h"

#include "player/PlayerInstance.h"

namespace nf {

Task PlayerCore::Init() {
    co_await NextFrame();
}

void PlayerCore::OnUpdate(float) {}

Handle<PlayerCharacterCtrl> PlayerCore::PlayerCtrl() const {
    const PlayerInstance* instance = player.Get();
    return instance ? instance->CharacterCtrl() : nullptr;
}

bool PlayerCore::IsPlayerDead() const {
    return player && attributes && attributes->GetHPPercent() <= 0;
}

void PlayerCore::MoveInput(Vector2 direction) {
    moveDir = direction;
}

}  // namespace nf
