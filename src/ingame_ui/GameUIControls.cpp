#include "ingame_ui/GameUIControls.h"

#include "engine/core/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "framework/ui/UIBtnBase.h"
#include "ingame_ui/UISwipeArea.h"

namespace nf {

void GameUIControls::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("JoystickRepositionable", JoystickRepositionable);
    fields.Optional("joysticCG", joysticCG);
    fields.Optional("runArea", runArea);
    fields.Optional("rotateArea", rotateArea);
    fields.Optional("attackBtn", attackBtn);
    fields.Optional("meleeBtn", meleeBtn);
    fields.Optional("aimBtn", aimBtn);
    fields.Optional("crouchBtn", crouchBtn);
    fields.Optional("takePillBtn", takePillBtn);
}

void GameUIControls::OnUpdate(float) {}

void GameUIControls::ShowCrouchBtn() {
    canShowCrouchBtn = true;
    if (UIBtnBase* crouch = crouchBtn.Get()) crouch->GetObject().SetActive(true);
}

}  // namespace nf
