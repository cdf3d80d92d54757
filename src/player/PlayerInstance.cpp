#include "player/PlayerInstance.h"

namespace nf {

void PlayerInstance::Player_None(float) {}

}  // namespace nf
