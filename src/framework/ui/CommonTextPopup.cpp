/*
 * Fills a message box from a request and runs the action of whichever button is pressed. Both
 * forms of OnRefresh() end in Show(), which replaces both actions and all texts, so nothing from
 * an earlier message remains.
 */
#include "framework/ui/CommonTextPopup.h"

#include "engine/ui/Text.h"
#include "framework/Lang.h"
#include "framework/ui/UIBtnBase.h"

namespace nf {
namespace {

constexpr int kConfirmText = 104030;
constexpr int kCancelText = 101018;

}  // namespace

void CommonTextPopup::Describe(Fields& fields) {
    UIPopupView::Describe(fields);
    fields.Required("contentText", contentText);
    fields.Required("confirmBtn", confirmBtn);
    fields.Required("confirmLabel", confirmLabel);
    fields.Required("cancelBtn", cancelBtn);
    fields.Required("cancelLabel", cancelLabel);
}

void CommonTextPopup::OnInit() {
    // The listeners are added once, and the lambdas read the members when clicked, so they run the
    // actions of the latest request.
    confirmBtn->AddListener({this, [this] { RunAndClose(confirm); }});
    cancelBtn->AddListener({this, [this] { RunAndClose(cancel); }});
}

void CommonTextPopup::OnRefresh(const UIPopup& request) {
    UIPopupView::OnRefresh(request);
    Show(request);
}

void CommonTextPopup::OnRefresh(const UIArgs& args) {
    UIPopupView::OnRefresh(args);
    // A request made from arguments alone has no actions and no labels: the cancel button is
    // hidden and the default confirm text is used.
    Show({.args = args});
}

void CommonTextPopup::Show(const UIPopup& request) {
    confirm = request.confirm;
    cancel = request.cancel;
    cancelBtn->GetObject().SetActive(static_cast<bool>(cancel));
    confirmLabel->SetText(request.confirmText.empty() ? Lang::Get(kConfirmText) : request.confirmText);
    cancelLabel->SetText(request.cancelText.empty() ? Lang::Get(kCancelText) : request.cancelText);
    contentText->SetText(request.args.Get<std::string>());
}

}  // namespace nf
