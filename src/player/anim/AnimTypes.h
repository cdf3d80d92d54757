// Registers the animation layer's classes for templates.
#pragma once

namespace nf {

void RegisterAnimTypes();

}  // namespace nf
