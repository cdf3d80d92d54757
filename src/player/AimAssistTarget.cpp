#include "player/AimAssistTarget.h"

#include "engine/core/Fields.h"

namespace nf {

void AimAssistTarget::Describe(Fields& fields) {
    Component::Describe(fields);
}

void AimAssistTarget::Validate() {}

void AimAssistTarget::OnEnabled() {}

void AimAssistTarget::OnDisabled() {}

}  // namespace nf
