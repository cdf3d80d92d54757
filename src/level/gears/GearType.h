// The gears that a level can place. The enumeration belongs with the level's points, which name it; this header stays
// so that gear code can include it from its own folder.
#pragma once

#include "level/points/GearType.h"
