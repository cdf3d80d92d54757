#include "level/LevelCore.h"

#include "level/TheLevel.h"

namespace nf {

Task LevelCore::Init() {
    co_return;
}

void LevelCore::OnUpdate(float) {}

bool LevelCore::IsInChallenge() const {
    return static_cast<bool>(challengeHandler);
}

}  // namespace nf
