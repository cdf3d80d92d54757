#include "level/points/LevelMessages.h"

namespace nf {

void MessageRegistry::Send(const MsgUnit_Send&, const Handle<LevelPoint>&) {
    // Only the points of a loaded level receive messages, and none register until the level does.
}

}  // namespace nf
