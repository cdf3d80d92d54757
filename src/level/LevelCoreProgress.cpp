#include "framework/Core.h"
#include "level/LevelCore.h"

namespace nf {

void LevelCore::BackToBedroom(BackMethod method, Action<> callback) {
    // Entering the game again with a way back set loads the bedroom.
    backBedRoomMode = method;
    challengeHandler = nullptr;
    Core::Ins().OnClickEnterGame(false);
    if (callback) callback();
}

}  // namespace nf
