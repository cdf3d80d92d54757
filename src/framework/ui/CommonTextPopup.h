// A message, its one argument, with a confirm button and, if the request has a cancel action, a cancel button.
#pragma once

#include "framework/ui/UIPopupView.h"

namespace nf {

class Text;
class UIBtnBase;

class CommonTextPopup : public UIPopupView {
public:
    void Describe(Fields& fields) override;
    void OnInit() override;
    void OnRefresh(const UIPopup& request) override;
    void OnRefresh(const UIArgs& args) override;

private:
    void Show(const UIPopup& request);

    Handle<Text> contentText, confirmLabel, cancelLabel;
    Handle<UIBtnBase> confirmBtn, cancelBtn;

    Action<> confirm, cancel;
};

}  // namespace nf
