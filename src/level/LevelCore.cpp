#include "level/LevelCore.h"

#include "level/points/LevelPointArg.h"

namespace nf {

Task LevelCore::Init() {
    co_await NextFrame();
}

void LevelCore::OnUpdate(float) {}

Ref<RevivePoint_Arg> LevelCore::GetReviveParam(int) const {
    // Without a loaded level there is no point to read.
    return nullptr;
}

}  // namespace nf
