#include "screens/rewards/CommonADPopup.h"

#include "engine/assets/Assets.h"
#include "engine/core/Fields.h"
#include "engine/scene/Template.h"
#include "engine/ui/Text.h"
#include "framework/Lang.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILabel.h"

namespace nf {
namespace {

constexpr int kConfirmText = 104030;
constexpr int kCancelText = 101018;
constexpr const char* kShopWindow = "MallUI";

/// The shop joins the package later than the popups that lead to it.
bool HasShop() {
    return Assets::Exists<Template>(fmt::format("UI/{0}/{0}", kShopWindow));
}

}  // namespace

void CommonADPopup::Describe(Fields& fields) {
    UIPopupView::Describe(fields);
    fields.Required("titleText", titleText);
    fields.Required("contentText", contentText);
    fields.Required("confirmBtn", confirmBtn);
    fields.Required("cancelBtn", cancelBtn);
    fields.Required("giftBtn", giftBtn);
    fields.Required("giftNode", giftNode);
    fields.Required("confirmTxt", confirmTxt);
    fields.Required("cancelTxt", cancelTxt);
    fields.Optional("adIcon", adIcon);
}

void CommonADPopup::OnInit() {
    confirmBtn->AddListener({this, &CommonADPopup::OnClickConfirm});
    cancelBtn->AddListener({this, &CommonADPopup::OnClickCancel});
    giftBtn->AddListener({this, &CommonADPopup::OnClickGift});
}

void CommonADPopup::OnRefresh(const UIPopup& request) {
    UIPopupView::OnRefresh(request);
    confirmCallback = request.confirm;
    cancelCallback = request.cancel;
    confirmBtn->GetObject().SetActive(static_cast<bool>(confirmCallback));
    cancelBtn->GetObject().SetActive(static_cast<bool>(cancelCallback));
    Show(request.args, request.confirmText, request.cancelText);
}

void CommonADPopup::OnRefresh(const UIArgs& args) {
    UIPopupView::OnRefresh(args);
    confirmCallback = {};
    cancelCallback = {};
    confirmBtn->GetObject().SetActive(true);
    cancelBtn->GetObject().SetActive(false);
    Show(args, {}, {});
}

void CommonADPopup::Show(const UIArgs& args, const std::string& confirmText, const std::string& cancelText) {
    // Each opening is an offer that costs an advertisement, until it is said to be free.
    if (adTitleId != 0) TitleLabel().SetLangId(adTitleId);
    if (adIcon) adIcon->SetActive(true);
    giftNode->SetActive(args.Count() > 1 && HasShop());
    confirmTxt->SetText(confirmText.empty() ? Lang::Get(kConfirmText) : confirmText);
    cancelTxt->SetText(cancelText.empty() ? Lang::Get(kCancelText) : cancelText);
    contentText->SetText(args.Get<std::string>());
}

void CommonADPopup::ShowAsFree(int titleTextId) {
    UILabel& title = TitleLabel();
    if (adTitleId == 0) adTitleId = title.LangId();
    title.SetLangId(titleTextId);
    if (adIcon) adIcon->SetActive(false);
}

UILabel& CommonADPopup::TitleLabel() const {
    const Handle<UILabel> label = titleText->GetComponent<UILabel>();
    if (!label) Fail("the title has no UILabel");
    return *label;
}

void CommonADPopup::OnClickConfirm() {
    RunAndClose(confirmCallback);
}

void CommonADPopup::OnClickCancel() {
    RunAndClose(cancelCallback);
}

void CommonADPopup::OnClickGift() {
    RunAndClose({});
    UICore::Ins().Open(kShopWindow, {kGiftTab});
}

}  // namespace nf
