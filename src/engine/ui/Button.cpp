/*
 * Turns a click into the template's calls, followed by the code's listeners.
 */
#include "engine/ui/Button.h"

namespace nf {

void Button::Describe(Fields& fields) {
    Control::Describe(fields);
    fields.Optional("calls", calls);
}

void Button::Validate() {
    Control::Validate();
    for (const Binding& call : calls) call.Validate();
}

void Button::Click() {
    if (!IsUsable()) return;
    // Keeps the button alive until `onClick` has run, even if a call destroys it.
    const Ref<Button> self = this;
    for (const Binding& call : calls) call.Invoke();
    onClick();
}

}  // namespace nf
