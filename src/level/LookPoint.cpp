#include "level/LookPoint.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace nf {

bool LookPoint::IsInAngle(float factor) const {
    const Camera* camera = Camera::Main().Get();
    if (!camera) return false;
    const Transform& eye = camera->GetObject().GetTransform();
    return Angle(eye.Forward(), GetObject().GetTransform().Position() - eye.Position()) <= interactiveAngle * factor;
}

}  // namespace nf
