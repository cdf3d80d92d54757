#include "ingame_ui/GameUI.h"

#include "engine/core/Fields.h"
#include "ingame_ui/GameUIControls.h"
#include "ingame_ui/GameUIMenu.h"
#include "ingame_ui/GameUIObjective.h"
#include "ingame_ui/GameUIPrompts.h"

namespace nf {

void GameUI::Describe(Fields& fields) {
    UIWindowView::Describe(fields);
    fields.Optional("controls", controls);
    fields.Optional("menu", menu);
    fields.Optional("objective", objective);
    fields.Optional("prompts", prompts);
    fields.Optional("TopBtns", TopBtns);
    fields.Optional("CtrlBtns", CtrlBtns);
    fields.Optional("CtrlFuncBtns", CtrlFuncBtns);
    fields.Optional("TopBtnOnlySetting", TopBtnOnlySetting);
}

void GameUI::OnInit() {}

void GameUI::OnRefresh(const UIArgs&) {}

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
