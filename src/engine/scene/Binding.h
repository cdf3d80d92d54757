// A call that a template wires up by name: {"target": "Door", "method": "Open"}.
#pragma once

#include <string>

#include "engine/core/Fields.h"
#include "engine/scene/SceneObject.h"

namespace nf {

/// The target's components offer their methods with Fields::Method().
struct Binding {
    void Describe(Fields& fields);

    /// Does nothing once the target is gone.
    void Invoke() const;
    /// For the holder's Validate(): throws unless the target has the method.
    void Validate() const;

    Handle<SceneObject> target;
    std::string method;
    std::string argument;
};

}  // namespace nf
