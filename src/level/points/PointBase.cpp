#include "level/points/PointBase.h"

#include "level/points/LevelPoint.h"

namespace nf {

void PointBase::OnProduced(LevelPoint& point) {
    owner = &point;
    arg = point.TempArg();
}

void PointBase::SetCulled(bool value) {
    culled = value;
    GetObject().SetActive(!value);
}

}  // namespace nf
