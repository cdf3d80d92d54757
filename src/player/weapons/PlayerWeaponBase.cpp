#include "player/weapons/PlayerWeaponBase.h"

#include "engine/core/Fields.h"

namespace nf {

// The weapon's holding in the hands. Its firing cycle is the weapons' own.

void PlayerWeaponBase::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("detailType", detailType);
    fields.Optional("haveEmptyStatus", haveEmptyStatus);
    fields.Optional("rightOrLeftHand", rightOrLeftHand);
}

void PlayerWeaponBase::Validate() {}

void PlayerWeaponBase::Init(std::shared_ptr<WeaponData> record, Handle<PlayerInstance> player) {
    data = std::move(record);
    owner = std::move(player);
}

void PlayerWeaponBase::PreRecycle() {}

WeaponData& PlayerWeaponBase::Data() const {
    if (!data) Fail("the weapon has not been equipped");
    return *data;
}

void PlayerWeaponBase::SingleShoot() {}

bool PlayerWeaponBase::IsShooting() const {
    return false;
}

void PlayerWeaponBase::Shoot(bool) {}

void PlayerWeaponBase::PlayFireAudio() const {}

void PlayerWeaponBase::OnPickUpProp(Handle<PropBase>) {}

void PlayerWeaponBase::OnUpdate(float) {}

}  // namespace nf
