#include "level/LevelCore.h"

#include "level/TheLevel.h"
#include "level/points/LevelPoint.h"

namespace nf {

Task LevelCore::Init() {
    co_await NextFrame();
}

void LevelCore::OnUpdate(float) {}

Handle<LevelPoint> LevelCore::GetPoint(int pointId) const {
    return curLoadTheLevel ? curLoadTheLevel->GetPoint(pointId) : nullptr;
}

}  // namespace nf
