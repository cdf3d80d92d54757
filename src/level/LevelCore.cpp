#include "level/LevelCore.h"

#include "level/TheLevel.h"
#include "level/points/LevelPoint.h"

namespace nf {
namespace {

constexpr int kBedroomLevel = 1000;

}  // namespace

Task LevelCore::Init() {
    co_return;
}

void LevelCore::OnUpdate(float) {}

bool LevelCore::IsInBedroom() const {
    const TheLevel* level = curLoadTheLevel.Get();
    return level && level->LevelId() == kBedroomLevel;
}

bool LevelCore::IsInChallenge() const {
    return static_cast<bool>(challengeHandler);
}

Handle<LevelPoint> LevelCore::GetPoint(int pointId) const {
    const TheLevel* level = curLoadTheLevel.Get();
    if (!level) return nullptr;
    for (const Handle<LevelPoint>& point : level->AllPoints()) {
        if (point && point.Get()->PointId() == pointId) return point;
    }
    return nullptr;
}

const LevelTipUnit* LevelCore::GetCurTip() {
    return nullptr;
}

}  // namespace nf
