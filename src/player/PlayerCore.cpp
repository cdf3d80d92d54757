// The first steps of the player manager: the body that the level needs, spawned, found and moved.
#include "player/PlayerCore.h"
#include "engine/scene/Transform.h"

#include "engine/physics/CharacterMover.h"
#include "framework/AssetMgr.h"
#include "framework/Core.h"

namespace nf {
namespace {

constexpr const char* kPlayerTemplate = "Prefab/Player/Player";
/// Far above the world, where no enemy sees and no trigger meets.
constexpr Vector3 kNowhere{0, 100, 0};

struct PlayerBody {
    Handle<SceneObject> root;
};

Handle<SceneObject> Body() {
    return Engine::Get<PlayerBody>().root;
}

}  // namespace

Task PlayerCore::Init() {
    co_await NextFrame();
}

void PlayerCore::OnUpdate(float) {}

Task PlayerCore::LoadPlayerTemplate_EnterGame() {
    if (Body()) co_return;
    const auto arrived = std::make_shared<bool>(false);
    AssetMgr::LoadObjectAsync(kPlayerTemplate, {}, {this, [arrived](Handle<SceneObject> made) {
                                                        *arrived = true;
                                                        if (!made) return;
                                                        Core::AddDontDestroy(*made);
                                                        Engine::Get<PlayerBody>().root = made;
                                                    }});
    co_await Until([arrived] { return *arrived; });
}

Vector3 PlayerCore::PlayerPosition() const {
    const Handle<SceneObject> body = Body();
    return body ? body->GetTransform().Position() : Vector3();
}

Vector3 PlayerCore::GetPlayerPos() const {
    const Handle<SceneObject> body = Body();
    return body ? body->GetTransform().Position() : kNowhere;
}

void PlayerCore::PlayerTransport(Vector3 position, Quaternion rotation) {
    const Handle<SceneObject> body = Body();
    if (!body) return;
    if (const Handle<CharacterMover> mover = body->GetComponent<CharacterMover>()) {
        mover->SetVelocity({});
        mover->ClearForces();
    }
    body->GetTransform().SetPosition(position);
    body->GetTransform().SetRotation(rotation);
}

}  // namespace nf
