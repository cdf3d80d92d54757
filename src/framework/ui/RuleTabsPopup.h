// A help popup of two pages, its rules and a second page, each chosen by a tab whose first child shows it chosen and
// whose second shows it not.
#pragma once

#include "framework/ui/UIPopupView.h"

namespace nf {

class UIBtnBase;

class RuleTabsPopup : public UIPopupView {
public:
    void Describe(Fields& fields) override;
    void OnInit() override;

private:
    void ShowPage(bool rules);

    Handle<UIBtnBase> btnClose, ruleBtn, probabiltyBtn;
    Handle<SceneObject> rulePanel, probabiltyPanel;
};

}  // namespace nf
