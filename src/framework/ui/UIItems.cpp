/*
 * Passes a click on a list entry to its owner's OnClickItem(), or drops it when there is no owner.
 */
#include "framework/ui/UIItems.h"

#include "engine/ui/Button.h"
#include "framework/AssetMgr.h"

namespace nf {

void IRecyclableUIItem::Recycle() {
    // The interface is no Component, so the cast looks for one in the full object, and throws
    // std::bad_cast if there is none.
    AssetMgr::RecycleObject(dynamic_cast<Component&>(*this).GetObject());
}

void SelectableUIItem::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("select", select);
}

void SelectableUIItem::Validate() {
    if (!SelfBtn()) Fail("needs a button on its own object");
}

void SelectableUIItem::OnCreated() {
    SelfBtn()->onClick.Add({this, &SelectableUIItem::OnClickSelfBtn});
}

void SelectableUIItem::OnClickSelfBtn() {
    if (owner) owner->OnClickItem(*this);
}

void SelectableUIItem::OnSelect(bool enable) {
    if (select) select->SetActive(enable);
}

Handle<Button> SelectableUIItem::SelfBtn() const {
    return GetComponent<Button>();
}

}  // namespace nf
