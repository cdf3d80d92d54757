// The bag, as a locked thing in the level opens it: the item that it wants, with a button that uses it there. The
// tabs of everything carried are not shown.
#pragma once

#include "framework/ui/UIWindowView.h"

namespace nf {

class GearBase;
class Image;
class Text;
class UIBtnBase;

class BagUI : public UIWindowView {
public:
    static constexpr const char* kName = "BagUI";

    void Describe(Fields& fields) override;
    void OnInit() override;
    /// (the gear that wants an item), or nothing.
    void OnRefresh(const UIArgs& args) override;
    void OnExit() override;

private:
    void OnClickUse();

    Handle<UIBtnBase> backBtn, useBtn;
    Handle<Text> nameTxt, descTxt;
    Handle<Image> iconImg;
    /// The thing that opened the bag; it stays until another opens it.
    Handle<GearBase> matchGear;
};

}  // namespace nf
