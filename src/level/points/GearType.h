// The kinds of gear that a level can place. The gears keep the list, in level/gears/GearType.h.
#pragma once

#include "level/gears/GearType.h"
