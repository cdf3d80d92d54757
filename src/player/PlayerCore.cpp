#include "player/PlayerCore.h"

#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerInstance.h"

namespace nf {

namespace {

/// Where enemies look while there is nobody to see.
constexpr Vector3 kNobodyThere{0, 100, 0};

}  // namespace

Task PlayerCore::Init() {
    co_return;
}

void PlayerCore::OnUpdate(float) {}

Handle<PlayerCharacterCtrl> PlayerCore::PlayerCtrl() const {
    return player ? player->CharacterCtrl() : nullptr;
}

bool PlayerCore::IsPlayerDead() const {
    return player && attributes && attributes->Hp <= 0;
}

Vector3 PlayerCore::PlayerPosition() const {
    const auto ctrl = PlayerCtrl();
    return ctrl ? ctrl->GetTransform().Position() : Vector3();
}

Vector3 PlayerCore::GetPlayerPos() const {
    const auto ctrl = PlayerCtrl();
    return ctrl ? ctrl->GetTransform().Position() : kNobodyThere;
}

Vector3 PlayerCore::GetPlayerAimPos() const {
    const auto ctrl = PlayerCtrl();
    if (!ctrl) return kNobodyThere;
    return ctrl->GetTransform().Position() + Vector3(0, ctrl->IsCrouching() ? 0.4f : 1.3f, 0);
}

void PlayerCore::SyncDeadAndTimer() {}

}  // namespace nf
