// Asks for a rating in stars, and sends a good one on to the store's page.
#pragma once

#include "framework/ui/UIWindowView.h"
#include "services/screens/Choice.h"

namespace nf {

class SuppotUI : public UIWindowView {
public:
    void Describe(Fields& fields) override;
    void OnInit() override;
    void OnRefresh(const UIArgs&) override;

private:
    void Select(int stars);
    void Confirm();

    Choice<int> btns;  ///< By the count of stars.
    Handle<UIBtnBase> btnClose, BtnConfirm1, BtnConfirm2;
    Handle<SceneObject> panel1, panel2;
    std::string applicationId;
    int curSelect = 0;
};

}  // namespace nf
