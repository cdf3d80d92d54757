// Registers the classes of the workshop screens that templates can name.
#pragma once

namespace nf {

void RegisterWorkshopScreenTypes();

}  // namespace nf
