/*
 * Builds one toggle per notice when shown, keeps it together with its body text, and destroys the
 * toggles on exit. The first notice is selected through OnClickItem, which also handles the choice
 * of another toggle.
 */
#include "services/screens/NoticeUI.h"

#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "framework/AssetMgr.h"
#include "protocol/Messages.h"

namespace nf {

void NoticeUI::Describe(Fields& fields) {
    UIPopupView::Describe(fields);
    fields.Required("toggleContent", toggleContent);
    fields.Required("noticeTxt", noticeTxt);
}

void NoticeUI::OnRefresh(const UIArgs& args) {
    UIPopupView::OnRefresh(args);
    for (const protos::NoticeStruct& notice : args.Get<std::vector<protos::NoticeStruct>>()) {
        const auto toggle = AssetMgr::LoadObjectSync<SelectableUIItem>("UI/NoticeUI/NoticeToggle", toggleContent);
        toggle->SetOwner(this);
        // Inactive labels are included, so a caption that is hidden at load also has the title
        // once it is shown.
        for (const auto& label : toggle->GetObject().GetComponentsInChildren<Text>(Inactive::Include)) {
            label->SetPlainText(notice.title());
        }
        notices.push_back({toggle, notice.body()});
    }
    if (!notices.empty()) OnClickItem(*notices.front().toggle);
}

void NoticeUI::OnExit() {
    UIPopupView::OnExit();
    // The member list is emptied before the toggles are destroyed.
    for (const Notice& notice : std::exchange(notices, {})) notice.toggle->GetObject().DestroyNow();
}

void NoticeUI::OnClickItem(SelectableUIItem& item) {
    for (const Notice& notice : notices) {
        notice.toggle->OnSelect(notice.toggle == &item);
        if (notice.toggle == &item) noticeTxt->SetText(notice.body);
    }
    // Without this a new body would open at the point where the previous one was left scrolled.
    noticeTxt->GetObject().GetComponentInParent<ScrollView>()->SetVerticalPosition(1);
}

}  // namespace nf
