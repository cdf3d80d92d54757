/*
 * Hands both tutorial component classes to the Types registry in a single call.
 */
#include "ingame_ui/tutorials/TeachTypes.h"

#include "engine/core/Types.h"
#include "ingame_ui/tutorials/PopupTeach.h"
#include "ingame_ui/tutorials/TeachMaskUI.h"

namespace nf {

void RegisterTeachTypes() {
    Types::Register<TeachMaskUI, PopupTeachUI>();
}

}  // namespace nf
