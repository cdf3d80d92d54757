// Registers the framework's components.
#pragma once

namespace nf {

void RegisterFrameworkTypes();

}  // namespace nf
