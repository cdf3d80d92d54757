// Makes the gears, props and drops, their argument records and the item detail window known to content.
#pragma once

namespace nf {

void RegisterGearTypes();

}  // namespace nf
