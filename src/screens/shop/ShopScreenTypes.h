// Registers the classes of the shop, card, gift and season pass screens that templates can name.
#pragma once

namespace nf {

void RegisterShopScreenTypes();

}  // namespace nf
