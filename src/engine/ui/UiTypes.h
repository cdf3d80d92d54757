// Makes the interface toolkit's components known to templates.
#pragma once

namespace nf {

void RegisterUiTypes();

}  // namespace nf
