// The building kit: floors, ceilings, walls with their openings and frames, stairs. Each adds what is seen and what
// is collided with.
#pragma once

#include "bake/rooms/Plan.h"

namespace nf::bake {

/// Builds every room's floor, ceiling and walls. An opening is cut through both rooms that it joins.
void AddShells(Plan& plan, const Library& library);

/// A flight that begins at `place` and climbs along its z axis. Feet meet a smooth ramp.
void AddStairs(Room& room, Vector3 size, const Matrix& place, const Coating& coating, const Library& library);
/// A block to walk on; `place` is the middle of its underside.
void AddDeck(Room& room, Vector3 size, const Matrix& place, const Coating& coating, const Library& library);

}  // namespace nf::bake
