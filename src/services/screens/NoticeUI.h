// The popup that lists the server's notices. Its argument is a std::vector<protos::NoticeStruct>.
#pragma once

#include "framework/ui/UIItems.h"
#include "framework/ui/UIPopupView.h"

namespace nf {

class Text;

class NoticeUI : public UIPopupView, public IUIItemContainer {
public:
    void Describe(Fields& fields) override;
    void OnRefresh(const UIArgs& args) override;
    void OnExit() override;
    void OnClickItem(SelectableUIItem& item) override;

private:
    struct Notice {
        Handle<SelectableUIItem> toggle;
        std::string body;
    };

    Handle<SceneObject> toggleContent;
    Handle<Text> noticeTxt;
    std::vector<Notice> notices;
};

}  // namespace nf
