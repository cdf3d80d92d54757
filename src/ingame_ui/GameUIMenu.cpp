#include "ingame_ui/GameUIMenu.h"

#include "engine/core/Fields.h"
#include "framework/ui/UIBtnBase.h"

namespace nf {

void GameUIMenu::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("shopBtn", shopBtn);
}

}  // namespace nf
