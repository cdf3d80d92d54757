#include "level/LevelCore.h"

namespace nf {

void LevelCore::MakeNoise(int, Vector3) {
    // Heard by the enemies of the loaded level; with none loaded, by nobody.
}

}  // namespace nf
