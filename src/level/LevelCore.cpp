#include "level/LevelCore.h"

namespace nf {

Task LevelCore::Init() {
    co_await NextFrame();
}

void LevelCore::OnUpdate(float) {}

}  // namespace nf
