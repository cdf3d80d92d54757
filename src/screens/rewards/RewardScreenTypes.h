// Registers the classes of the reward screens that templates can name.
#pragma once

namespace nf {

void RegisterRewardScreenTypes();

}  // namespace nf
