#include "player/PlayerCore.h"

#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "framework/LayerTools.h"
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

Task PlayerCore::LoadPlayerTemplate_EnterGame() {
    if (player) co_return;
    // A body that can be seen and struck: a capsule on the player's layer, and a volume that blows land on.
    const Handle<SceneObject> body = SceneObject::Create("Player");
    body->SetLayer(LayerTools::PlayerLayer);
    body->AddComponent<CharacterMover>();
    body->AddComponent<PlayerCharacterCtrl>();
    const Handle<SceneObject> hitVolume = SceneObject::Create("GetHit", body);
    hitVolume->SetLayer(LayerTools::PlayerGetHitLayer);
    const auto capsule = hitVolume->AddComponent<CapsuleCollider>();
    capsule->SetTrigger(true);
    capsule->SetRadius(0.35f);
    capsule->SetHeight(1.75f);
    capsule->SetCenter({0, 0.875f, 0});
    player = body->AddComponent<PlayerInstance>();
    attributes.emplace();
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
