// The prompt before an action that costs a rewarded advertisement: a message, confirm and cancel, and with a second
// argument a way to the shop's gift packs instead.
#pragma once

#include "framework/ui/UIPopupView.h"

namespace nf {

class Text;
class UIBtnBase;
class UILabel;

class CommonADPopup : public UIPopupView {
public:
    static constexpr const char* kName = "CommonADPopup";
    /// The page of the shop that the gift button opens.
    static constexpr int kGiftTab = 6;

    void Describe(Fields& fields) override;
    void OnInit() override;
    /// Each button shows exactly when its action is given.
    void OnRefresh(const UIPopup& request) override;
    /// Only a confirm button, without an action.
    void OnRefresh(const UIArgs& args) override;

    const Handle<UIBtnBase>& ConfirmBtn() const { return confirmBtn; }
    /// For an offer that costs nothing this time: the given title, and no advertisement's mark on the confirm button.
    /// Until the next opening.
    void ShowAsFree(int titleTextId);

private:
    void OnClickConfirm();
    void OnClickCancel();
    void OnClickGift();
    void Show(const UIArgs& args, const std::string& confirmText, const std::string& cancelText);
    UILabel& TitleLabel() const;

    Handle<Text> titleText, contentText, confirmTxt, cancelTxt;
    Handle<UIBtnBase> confirmBtn, cancelBtn, giftBtn;
    Handle<SceneObject> giftNode, adIcon;
    /// The title's text as the template gives it: the offer of an advertisement.
    int adTitleId = 0;

    Action<> confirmCallback, cancelCallback;
};

}  // namespace nf
