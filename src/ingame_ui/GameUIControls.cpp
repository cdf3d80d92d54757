#include "ingame_ui/GameUIControls.h"

#include "framework/ui/UIBtnBase.h"

namespace nf {

void GameUIControls::ShowCrouchBtn() {
    canShowCrouchBtn = true;
    if (UIBtnBase* crouch = crouchBtn.Get()) crouch->GetObject().SetActive(true);
}

}  // namespace nf
