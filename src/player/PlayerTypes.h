// Registers the player's classes for templates.
#pragma once

namespace nf {

void RegisterPlayerTypes();

}  // namespace nf
