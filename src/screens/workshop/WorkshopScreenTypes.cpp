/*
 * Registers the workshop's cells, popups, panels, windows and drag handlers with the type registry
 * in one call.
 */
#include "screens/workshop/WorkshopScreenTypes.h"

#include "engine/core/Types.h"
#include "screens/workshop/ArmorDisassemble.h"
#include "screens/workshop/ArmorViews.h"
#include "screens/workshop/SynthesisUI.h"
#include "screens/workshop/WeaponPanel.h"
#include "screens/workshop/WeaponParts.h"
#include "screens/workshop/WeaponToggle.h"
#include "screens/workshop/WorkbenchUI.h"

namespace nf {

void RegisterWorkshopScreenTypes() {
    Types::Register<WeaponToggle>();
    Types::Register<WeaponPartItem>();
    Types::Register<WeaponPartLvUP>();
    // The base panel is registered as well as WeaponNode, because it is used as a component in its
    // own right: WeaponUpUI holds a plain WeaponPanel, while the character window uses the
    // subclass.
    Types::Register<WeaponPanel>();
    Types::Register<WeaponNode>();
    Types::Register<WeaponUpUI>();
    Types::Register<WeaponPreviewDrag>();
    Types::Register<WorkbenchUI>();
    Types::Register<SynthesisUI>();
    Types::Register<UIArmorItem>();
    Types::Register<UIArmorEquipItem>();
    Types::Register<ArmorTipItem>();
    Types::Register<ArmorUIAssistant>();
    Types::Register<ArmorUpUI>();
    Types::Register<ArmorNode>();
    Types::Register<ArmorPreviewDrag>();
    Types::Register<ArmorDisassemble>();
}

}  // namespace nf
