/*
 * A tab button that learns its number and owner in Init. Its owner hears of a tap only while the
 * tab is not chosen, and marks the choice by calling OnSelect, which swaps underNode.
 */
#include "screens/character/PlayerUIToggle.h"

#include "engine/core/Fields.h"
#include "engine/scene/SceneObject.h"

namespace nf {

void PlayerUIToggle::Describe(Fields& fields) {
    SelectableUIItem::Describe(fields);
    fields.Optional("underNode", underNode);
}

void PlayerUIToggle::Init(int idx, Handle<IUIItemContainer> container) {
    index = idx;
    SetOwner(std::move(container));
}

void PlayerUIToggle::OnClickSelfBtn() {
    if (IsSelected()) return;
    SelectableUIItem::OnClickSelfBtn();
}

void PlayerUIToggle::OnSelect(bool enable) {
    SelectableUIItem::OnSelect(enable);
    if (underNode) underNode->SetActive(!enable);
}

}  // namespace nf
