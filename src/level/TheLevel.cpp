#include "level/TheLevel.h"

namespace nf {

Handle<LevelArea> LevelArea::CurArea() {
    // None has loaded until the level loads its areas.
    return nullptr;
}

}  // namespace nf
