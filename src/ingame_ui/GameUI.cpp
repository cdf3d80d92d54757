#include "ingame_ui/GameUI.h"

namespace nf {

void GameUI::OnlyWalk(bool needSetting) {
    isOnlyWalk = true;
    for (SceneObject* area : {CtrlBtns.Get(), CtrlFuncBtns.Get(), TopBtns.Get()}) {
        if (area) area->SetActive(false);
    }
    if (SceneObject* setting = TopBtnOnlySetting.Get()) setting->SetActive(needSetting);
}

void GameUI::CancelOnlyWalk() {
    isOnlyWalk = false;
    for (SceneObject* area : {CtrlBtns.Get(), CtrlFuncBtns.Get(), TopBtns.Get()}) {
        if (area) area->SetActive(true);
    }
    if (SceneObject* setting = TopBtnOnlySetting.Get()) setting->SetActive(false);
}

}  // namespace nf
