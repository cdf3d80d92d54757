#include "level/points/PointBase.h"

#include "engine/scene/SceneObject.h"
#include "level/points/LevelPoint.h"

namespace nf {

void PointBase::OnProduced(LevelPoint& point) {
    owner = &point;
    arg = point.TempArg() ? point.TempArg() : point.ReadArg();
    arg->Recover_ToIns(point);
}

void PointBase::SetCulled(bool value) {
    if (culled == value) return;
    culled = value;
    GetObject().SetActive(!value);
}

void PointBase::Send(PointMotion motion) const {
    if (owner) owner->MsgSender().TrySend(motion);
}

}  // namespace nf
