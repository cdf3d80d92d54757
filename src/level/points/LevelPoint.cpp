/*
 * Finds a point's area through the LevelArea above it; 0 means there is none.
 */
#include "level/points/LevelPoint.h"

#include "level/TheLevel.h"

namespace nf {

int LevelPoint::AreaId() const {
    const LevelArea* area = GetObject().GetComponentInParent<LevelArea>().Get();
    return area ? area->AreaId() : 0;
}

}  // namespace nf
