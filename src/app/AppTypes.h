// Registers every class that the game's templates and data files can name.
#pragma once

namespace nf {

/// Harmless to call again.
void RegisterAppTypes();

}  // namespace nf
