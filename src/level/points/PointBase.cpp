/*
 * Ties a pooled instance to the point it now serves, switches its object as culling changes, and
 * passes its motions to the owner's message sender.
 */
#include "level/points/PointBase.h"

#include "level/points/LevelPoint.h"

namespace nf {

void PointBase::OnProduced(LevelPoint& point) {
    owner = point;
    arg = point.TempArg();
    shutAway = false;
    if (arg) arg->Recover_ToIns(point);
}

void PointBase::SetCulled(bool value) {
    if (culled == value) return;
    culled = value;
    GetObject().SetActive(!value && !shutAway);
}

void PointBase::Send(PointMotion motion) const {
    if (owner) owner->MsgSender().TrySend(motion);
}

}  // namespace nf
