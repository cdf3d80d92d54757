// The full-screen view of a newly found item: its turning model, its name and its description. A level opens it the
// first time an item is picked up; the argument is what was found, or a model name and two text ids.
#pragma once

#include "framework/ui/UIWindowView.h"

namespace nf {

class I3DShow;
class Image;
class Text;
class UIBtnBase;

class ItemDetailUI : public UIWindowView {
public:
    static constexpr const char* kName = "ItemDetailUI";

    void Describe(Fields& fields) override;
    void OnInit() override;
    /// (an I3DShow) or (model name, description id, name id).
    void OnRefresh(const UIArgs& args) override;
    /// Tells what was shown that the window has closed.
    void OnExit() override;

private:
    void Show(const std::string& model, int descId, int nameId);
    Handle<UIBtnBase> backBtn;
    Handle<Text> descTxt, nameTxt;
    /// "It's in your bag now": said only of what was taken, not of a thing that is only looked at.
    Handle<SceneObject> hint;
    Handle<Image> iconImg;
    /// What opened it, if it was a thing in the level. An Object, so that a handle tells whether it still exists.
    Handle<Object> prop;
    I3DShow* shown = nullptr;
};

}  // namespace nf
