#include "ingame_ui/GameUIObjective.h"

#include "engine/core/Fields.h"
#include "framework/ui/UIBtnBase.h"

namespace nf {

void GameUIObjective::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("helpBtn", helpBtn);
}

}  // namespace nf
