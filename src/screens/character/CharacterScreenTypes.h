// Registers the classes of the character, bag and workshop screens that templates can name.
#pragma once

namespace nf {

void RegisterCharacterScreenTypes();

}  // namespace nf
