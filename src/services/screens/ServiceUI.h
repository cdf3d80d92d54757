// The popup with the terms of service and the privacy policy, and the label whose links lead to it.
#pragma once

#include "engine/ui/Pointer.h"
#include "framework/ui/UIItems.h"
#include "framework/ui/UIPopupView.h"

namespace nf {

class ScrollView;
class Text;

class ServiceUI : public UIPopupView, public IUIItemContainer {
public:
    static constexpr int kTerms = 0;
    static constexpr int kPrivacy = 1;

    static void Show(int document);

    void Describe(Fields& fields) override;
    void OnInit() override;
    void OnRefresh(const UIArgs& args) override;
    void OnClickItem(SelectableUIItem& item) override;

private:
    std::array<Handle<SelectableUIItem>, 2> toggleList;
    std::array<Handle<SceneObject>, 2> contents;
    Handle<ScrollView> scrollRect;
    Handle<Text> titleText;
};

/// On a text with the links "Service" and "Private".
class ClickFont : public Component, public ClickHandler {
public:
    void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace nf
