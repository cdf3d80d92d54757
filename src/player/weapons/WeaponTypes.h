// Names the weapons' components for templates.
#pragma once

namespace nf {

void RegisterWeaponTypes();

}  // namespace nf
