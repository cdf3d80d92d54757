#include "level/TheLevel.h"

#include "engine/core/Fields.h"
#include "engine/scene/SceneObject.h"
#include "level/points/LevelPoint.h"

namespace nf {

void TheLevel::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("levelType", levelType);
    fields.Required("levelId", levelId);
}

void TheLevel::OnCreated() {
    allPoints = GetObject().GetComponentsInChildren<LevelPoint>(Inactive::Include);
}

void TheLevel::OnUpdate(float dt) {
    for (const Handle<LevelPoint>& point : std::vector(allPoints)) {
        if (point) point->OnPointUpdate(dt);
    }
}

Handle<LevelPoint> TheLevel::GetPoint(int pointId) const {
    for (const Handle<LevelPoint>& point : allPoints) {
        if (point && point->PointId() == pointId) return point;
    }
    return {};
}

}  // namespace nf
