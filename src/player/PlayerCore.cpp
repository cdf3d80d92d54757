#include "player/PlayerCore.h"

#include "player/PlayerInstance.h"

namespace nf {

Task PlayerCore::Init() {
    co_return;
}

void PlayerCore::OnUpdate(float) {}

void PlayerCore::MoveInput(Vector2 direction) {
    moveDir = direction;
}

void PlayerCore::RotateInput(Vector2 delta) {
    rotateDir = delta;
}

Handle<PlayerBuff> PlayerCore::GetCurBuff(PlayerBuffType type) const {
    for (const Ref<PlayerBuff>& buff : buffs) {
        if (buff->buffType == type && !buff->IsOver()) return buff;
    }
    return nullptr;
}

bool PlayerCore::IsPlayerDead() const {
    const PlayerInstance* instance = player.Get();
    return instance && instance->CurStatus() == PlayerStatus::Dead;
}

Vector3 PlayerCore::PlayerPosition() const {
    const PlayerInstance* instance = player.Get();
    return instance ? instance->GetObject().GetTransform().Position() : Vector3();
}

void PlayerCore::PlayerRevive() {
    if (PlayerInstance* instance = player.Get()) instance->SetCurStatus(PlayerStatus::None);
}

}  // namespace nf
