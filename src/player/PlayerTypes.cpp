/*
 * Makes the player's four scene classes known to the type registry, in one explicit call to
 * RegisterPlayerTypes().
 */
#include "player/PlayerTypes.h"

#include "engine/core/Types.h"
#include "player/AimAssistTarget.h"
#include "player/PlayerAimAssist.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerInstance.h"

namespace nf {

void RegisterPlayerTypes() {
    Types::Register<PlayerInstance>();
    Types::Register<PlayerCharacterCtrl>();
    Types::Register<PlayerAimAssist>();
    Types::Register<AimAssistTarget>();
}

}  // namespace nf
