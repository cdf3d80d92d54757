#include "ingame_ui/GameUI.h"

namespace nf {

Handle<GameUI> GameUI::Get() {
    // Its window is opened when a level is entered; until the display is there, there is none to find.
    return nullptr;
}

}  // namespace nf
