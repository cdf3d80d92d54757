#include "player/PlayerCharacterCtrl.h"

#include "engine/core/Fields.h"

namespace nf {

void PlayerCharacterCtrl::Describe(Fields& fields) {
    Component::Describe(fields);
}

void PlayerCharacterCtrl::OnCreated() {
    characterMovement = GetComponent<CharacterMover>();
}

void PlayerCharacterCtrl::OnEnabled() {}

void PlayerCharacterCtrl::OnDisabled() {}

void PlayerCharacterCtrl::OnUpdate(float) {}

void PlayerCharacterCtrl::Crouch(bool pressed) {
    SetCrouching(pressed);
}

void PlayerCharacterCtrl::SetCrouching(bool crouching) {
    isCrouching = crouching;
}

}  // namespace nf
