/*
 * Drives a help popup whose two tabs swap two panels. The listeners added in OnInit() send each
 * tab to ShowPage(), which sets both tabs and both panels from one flag, while the close button
 * calls Back().
 */
#include "framework/ui/RuleTabsPopup.h"

#include "engine/core/Fields.h"
#include "engine/scene/SceneObject.h"
#include "framework/ui/UIBtnBase.h"

namespace nf {

void RuleTabsPopup::Describe(Fields& fields) {
    UIPopupView::Describe(fields);
    fields.Required("btnClose", btnClose);
    fields.Required("ruleBtn", ruleBtn);
    fields.Required("probabiltyBtn", probabiltyBtn);
    fields.Required("rulePanel", rulePanel);
    fields.Required("probabiltyPanel", probabiltyPanel);
}

void RuleTabsPopup::OnInit() {
    UIPopupView::OnInit();
    btnClose->AddListener({this, &RuleTabsPopup::Back});
    ruleBtn->AddListener({this, [this] { ShowPage(true); }});
    probabiltyBtn->AddListener({this, [this] { ShowPage(false); }});
}

// Sets every tab and panel on each call, so it does not matter which page was showing.
// ShowPage(false) hides `rulePanel` and shows `probabiltyPanel`.
void RuleTabsPopup::ShowPage(bool rules) {
    const auto look = [](const Handle<UIBtnBase>& button, bool chosen) {
        button->GetObject().ChildAt(0)->SetActive(chosen);
        button->GetObject().ChildAt(1)->SetActive(!chosen);
    };
    look(ruleBtn, rules);
    look(probabiltyBtn, !rules);
    rulePanel->SetActive(rules);
    probabiltyPanel->SetActive(!rules);
}

}  // namespace nf
