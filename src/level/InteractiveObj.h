// Where some headers look for InteractiveObj; it lives with the points.
#pragma once

#include "level/points/InteractiveObj.h"
