// Registers the engine's components, so that templates can name them.
#pragma once

namespace nf {

void RegisterEngineTypes();

}  // namespace nf
