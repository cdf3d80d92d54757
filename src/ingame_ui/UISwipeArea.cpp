#include "ingame_ui/UISwipeArea.h"

#include "engine/core/Fields.h"

namespace nf {
namespace {

/// After ResetPointId(): no finger owns the area, and the one that is on it is not taken back until it presses again.
constexpr int kResetFinger = -999;

}  // namespace

void UISwipeArea::Describe(Fields& fields) {
    Control::Describe(fields);
    fields.Optional("sensitive", sensitive);
    fields.Optional("dragsAtOnce", dragsAtOnce);
}

void UISwipeArea::ResetPointId() {
    OnTouchUp();
    pointId = kResetFinger;
}

void UISwipeArea::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    // A second finger takes the area over; the first one's release is then ignored.
    pointId = event.pointerId;
    OnTouchDown();
}

void UISwipeArea::OnPointerUp(const PointerEvent& event) {
    Control::OnPointerUp(event);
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
    // A finger that is held while a mask, a cutscene or another window takes the area away would otherwise keep the
    // trigger down until it happened to be lifted over the same area again.
    if (pointId >= 0) {
        pointId = kNoFinger;
        OnEndSwipeEvent();
        OnTouchUp();
    }
    Control::OnDisabled();
}

}  // namespace nf
