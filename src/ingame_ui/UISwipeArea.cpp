#include "ingame_ui/UISwipeArea.h"

namespace nf {

void UISwipeArea::ResetPointId() {
    pointId = kNoFinger;
    OnTouchUp();
}

}  // namespace nf
