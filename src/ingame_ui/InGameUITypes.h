// Registers the classes of this folder that templates and data files can name.
#pragma once

namespace nf {

void RegisterInGameUITypes();

}  // namespace nf
