/*
 * Shows one of two documents in a shared scroll area. The number given to Show travels as the
 * popup's argument to OnRefresh, which selects the matching toggle through OnClickItem, and that
 * switches marks, contents and title together.
 */
#include "services/screens/ServiceUI.h"

#include "engine/core/Fields.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "framework/Lang.h"
#include "framework/ui/UICore.h"

namespace nf {
namespace {

// Indexed like toggleList and contents, with kTerms first and kPrivacy second, so the order of all
// three must agree.
constexpr std::array kTitleTexts = {119041, 119042};

}  // namespace

void ServiceUI::Show(int document) {
    UICore::Ins().PopupOnly("ServiceUI", {document});
}

void ServiceUI::Describe(Fields& fields) {
    UIPopupView::Describe(fields);
    fields.Required("toggleList", toggleList);
    fields.Required("contents", contents);
    fields.Required("scrollRect", scrollRect);
    fields.Required("titleText", titleText);
}

void ServiceUI::OnInit() {
    for (const auto& toggle : toggleList) toggle->SetOwner(this);
}

void ServiceUI::OnRefresh(const UIArgs& args) {
    UIPopupView::OnRefresh(args);
    // at() throws when the number is neither 0 nor 1.
    OnClickItem(*toggleList.at(args.Get<int>()));
}

void ServiceUI::OnClickItem(SelectableUIItem& item) {
    for (size_t i = 0; i < toggleList.size(); ++i) {
        const bool chosen = toggleList[i] == &item;
        toggleList[i]->OnSelect(chosen);
        contents[i]->SetActive(chosen);
        if (chosen) titleText->SetText(Lang::Get(kTitleTexts[i]));
    }
    scrollRect->SetVerticalPosition(1);
}

void ClickFont::OnPointerClick(const PointerEvent& event) {
    // The link is looked up at the press position; a click on neither link opens nothing.
    const auto link = GetComponent<Text>()->LinkAt(event.pressPosition);
    if (link == "Service") ServiceUI::Show(ServiceUI::kTerms);
    if (link == "Private") ServiceUI::Show(ServiceUI::kPrivacy);
}

}  // namespace nf
