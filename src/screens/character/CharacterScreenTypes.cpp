/*
 * Puts the component classes of the character screens into the engine's type registry in one call.
 * Templates name these classes, so it has to run before the first such template is built.
 */
#include "screens/character/CharacterScreenTypes.h"

#include "engine/core/Types.h"
#include "screens/character/BagUI.h"
#include "screens/character/PlayerUI.h"
#include "screens/character/PlayerUIToggle.h"
#include "screens/character/RadarChart.h"
#include "screens/character/TalentNode.h"
#include "screens/character/UIDragCalls.h"
#include "screens/character/WeaponPreviewPopUp.h"

namespace nf {

void RegisterCharacterScreenTypes() {
    Types::Register<PlayerUIToggle>();
    Types::Register<PlayerUI, PlayerNode, DisableAni, RadarChart, UIDragCalls>();
    Types::Register<BagItem, BagNode>();
    Types::Register<TalentItem, TalentTypeNode, TalentNode, TalentActive>();
    Types::Register<WeaponPreviewPopUp>();
}

}  // namespace nf
