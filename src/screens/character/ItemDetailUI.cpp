/*
 * Shows one item full screen, either a thing from the level that describes itself or a bare model
 * name with two text ids. OnRefresh works out which it was given and passes both kinds to Show;
 * OnExit stops the model and tells the thing, if it still exists.
 */
#include "screens/character/ItemDetailUI.h"

#include "engine/core/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Lang.h"
#include "framework/ui/UI3DShow.h"
#include "framework/ui/UIBtnBase.h"
#include "ingame_ui/tutorials/TeachCore.h"
#include "level/I3DShow.h"
#include "level/props/PropBase.h"

namespace nf {

void ItemDetailUI::Describe(Fields& fields) {
    UIWindowView::Describe(fields);
    fields.Required("backBtn", backBtn);
    fields.Required("descTxt", descTxt);
    fields.Required("nameTxt", nameTxt);
    fields.Required("iconImg", iconImg);
    fields.Optional("hint", hint);
}

void ItemDetailUI::OnInit() {
    backBtn->AddListener({this, &ItemDetailUI::Back});
}

void ItemDetailUI::OnRefresh(const UIArgs& args) {
    prop = nullptr;
    shown = nullptr;
    if (const auto object = args.Find<Handle<Object>>(0)) {
        if (auto* item = dynamic_cast<I3DShow*>(object->Get())) {
            prop = *object;
            shown = item;
            Show(item->ModelName(), item->Desc(), item->Name());
        }
    }
    // Also reached when the handle's object is not an I3DShow; the arguments must then be a model
    // name, a description id and a name id.
    if (!shown) Show(args.Get<std::string>(0), args.Get<int>(1), args.Get<int>(2));
    if (hint) hint->SetActive(!shown || dynamic_cast<PropBase*>(shown));
    UIWindowView::OnRefresh(args);
}

void ItemDetailUI::Show(const std::string& model, int descId, int nameId) {
    iconImg->SetTexture(RenderTextureTools::CommonTexture());
    UI3DShow::Ins().OnShow(model, true);
    descTxt->SetText(Lang::Get(descId));
    nameTxt->SetText(Lang::Get(nameId));
}

void ItemDetailUI::OnExit() {
    UIWindowView::OnExit();
    UI3DShow::Ins().OnClose();
    // Read first: the callback may open another window, which refreshes this one's fields.
    I3DShow* item = prop ? shown : nullptr;
    prop = nullptr;
    shown = nullptr;
    if (item) item->DetailUIExitCallback();
    // A lesson that waited for the window may start now.
    TeachCore::Ins().TryTeach();
}

}  // namespace nf
