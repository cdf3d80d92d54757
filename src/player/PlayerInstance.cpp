#include "player/PlayerInstance.h"

#include "engine/core/Fields.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"
#include "player/ToPlayerDamage.h"
#include "player/actions/PlayerActionBase.h"
#include "player/anim/PlayerAnimModule.h"
#include "player/weapons/PlayerWeaponBase.h"

namespace nf {

void PlayerInstance::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("monsterRayPointsStand", monsterRayPointsStand);
    fields.Optional("monsterRayPointsCrouch", monsterRayPointsCrouch);
    fields.Optional("characterCtrl", characterCtrl);
}

void PlayerInstance::Validate() {}

void PlayerInstance::OnReceiveAnimEvent(AnimUnit& unit, const AnimEvent& event) {
    unit.RunAction(*this, event);
}

std::optional<IPlayerAnimationOwner::HeldWeapon> PlayerInstance::WeaponInHand() const {
    return std::nullopt;
}

void PlayerInstance::OnMeleeStrike(float, int) {}

void PlayerInstance::OnCreated() {
    if (!characterCtrl) characterCtrl = GetComponent<PlayerCharacterCtrl>();
}

void PlayerInstance::OnDestroyed() {}

void PlayerInstance::OnUpdate(float) {}

bool PlayerInstance::IsBanActionStatus() const {
    return false;
}

PlayerHurtResult PlayerInstance::GetDamaged(ToPlayerDamage& damage) {
    PlayerAttr& attr = PlayerCore::Ins().PlayerAttr();
    if (attr.Hp <= 0) return PlayerHurtResult::Ignored;
    attr.ChangeHP(-damage.damage);
    return attr.Hp <= 0 ? PlayerHurtResult::Killed : PlayerHurtResult::Hurt;
}

Vector3 PlayerInstance::GetPlayerRayPoint() const {
    const bool crouching = characterCtrl && characterCtrl->IsCrouching();
    const auto& points = crouching ? monsterRayPointsCrouch : monsterRayPointsStand;
    return points.empty() ? Vector3(0, crouching ? 0.8f : 1.5f, 0) : points.front();
}

void PlayerInstance::PlayVocal(const std::string&) {}

}  // namespace nf
