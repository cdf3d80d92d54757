#include "level/LevelCore.h"

namespace nf {

void LevelCore::PlayerRevive(Action<> callback) {
    // The player stays where the level has them until the level can reload itself.
    if (callback) callback();
}

}  // namespace nf
