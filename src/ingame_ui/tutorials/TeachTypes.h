// Registers the classes of the tutorials that templates can name.
#pragma once

namespace nf {

void RegisterTeachTypes();

}  // namespace nf
