#include "level/points/PointBase.h"

#include "level/points/LevelPoint.h"

namespace nf {

void PointBase::OnProduced(LevelPoint& point) {
    owner = point;
    arg = point.TempArg();
    GetObject().SetActive(true);
}

void PointBase::SetCulled(bool value) {
    culled = value;
    GetObject().SetActive(!value);
}

void PointBase::Send(PointMotion motion) const {
    if (owner) owner->MsgSender().TrySend(motion);
}

}  // namespace nf
