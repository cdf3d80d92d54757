// Registers the render folder's components.
#pragma once

namespace nf {

void RegisterRenderTypes();

}  // namespace nf
