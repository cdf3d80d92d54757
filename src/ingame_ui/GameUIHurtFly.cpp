#include "ingame_ui/GameUIHurtFly.h"

#include "engine/core/Fields.h"
#include "engine/ui/Text.h"

namespace nf {

void GameUIHurtFly::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("text", text);
}

void GameUIHurtFly::Show(Vector3 pos, double) {
    worldPos = pos;
}

void GameUIHurtFly::OnUpdate(float) {}

}  // namespace nf
