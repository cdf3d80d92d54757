/*
 * Follows one finger by its pointer id: the latest press claims the area, and drags or releases
 * from other fingers raise nothing here.
 */
#include "ingame_ui/UISwipeArea.h"

#include "engine/core/Fields.h"

namespace nf {

void UISwipeArea::Describe(Fields& fields) {
    Control::Describe(fields);
    fields.Optional("sensitive", sensitive);
    fields.Optional("dragsAtOnce", dragsAtOnce);
}

void UISwipeArea::ResetPointId() {
    pointId = kNoFinger;
    OnTouchUp();
}

void UISwipeArea::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    pointId = event.pointerId;
    OnTouchDown();
}

void UISwipeArea::OnPointerUp(const PointerEvent& event) {
    Control::OnPointerUp(event);
    // With finger 0 down and then finger 1, pointId is 1, so lifting finger 0 is ignored and the
    // touch ends with finger 1.
    if (event.pointerId != pointId) return;
    pointId = kNoFinger;
    OnTouchUp();
}

void UISwipeArea::OnBeginDrag(const PointerEvent& event) {
    if (event.pointerId == pointId) OnBeginSwipeEvent(event.position);
}

void UISwipeArea::OnDrag(const PointerEvent& event) {
    if (event.pointerId == pointId) OnSwipeEvent(event.delta * sensitive);
}

void UISwipeArea::OnEndDrag(const PointerEvent& event) {
    if (event.pointerId == pointId) OnEndSwipeEvent();
}

void UISwipeArea::OnDisabled() {
    Control::OnDisabled();
    // A finger already let go has raised its OnTouchUp, so none follows here.
    if (pointId == kNoFinger) return;
    pointId = kNoFinger;
    OnTouchUp();
}

}  // namespace nf
