/*
 * Calls a method on another object by names read from data, and turns to the method check only
 * when no component answered.
 */
#include "engine/scene/Binding.h"

namespace nf {

void Binding::Describe(Fields& fields) {
    fields.Required("target", target);
    fields.Required("method", method);
    fields.Optional("argument", argument);
}

void Binding::Invoke() const {
    if (target && !target->CallMethod(method, argument)) Validate();
}

void Binding::Validate() const {
    if (!target->HasMethod(method)) Fail("{} has no method {}", target->Path(), method);
}

}  // namespace nf
