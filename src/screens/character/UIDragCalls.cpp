/*
 * Runs the bindings listed in its fields, in their order, when a drag begins or ends; the
 * pointer's data is not passed on.
 */
#include "screens/character/UIDragCalls.h"

namespace nf {

void UIDragCalls::Describe(Fields& fields) {
    UiComponent::Describe(fields);
    fields.Optional("beginDrag", beginDrag);
    fields.Optional("endDrag", endDrag);
}

void UIDragCalls::Validate() {
    UiComponent::Validate();
    for (const Binding& call : beginDrag) call.Validate();
    // An empty list passes, and that end of the drag then does nothing.
    for (const Binding& call : endDrag) call.Validate();
}

void UIDragCalls::OnBeginDrag(const PointerEvent&) {
    for (const Binding& call : beginDrag) call.Invoke();
}

void UIDragCalls::OnEndDrag(const PointerEvent&) {
    for (const Binding& call : endDrag) call.Invoke();
}

}  // namespace nf
