#include "framework/ui/UIWindowView.h"

#include "engine/core/Fields.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiRect.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "framework/ui/UITools.h"

namespace nf {

void UIWindowView::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("PauseGame", pauseGame);
    fields.Optional("gainSpot", gainSpot);
    fields.Method("Back", this, &UIWindowView::Back);
}

void UIWindowView::Back() {
    UICore::Ins().Back();
}

void UIWindowView::Lock() {
    UILocker::LockUI(this);
}

void UIWindowView::Unlock() {
    UILocker::UnlockUI(this);
}

void UIWindowView::TakeGainNotices() {
    const Handle<SceneObject> notices = UITools::FlyItemRoot();
    if (!gainSpot || !notices) return;
    UiRect& root = UiRect::Of(*notices);
    const UiRect* layer = root.ParentRect();
    if (!layer) return;
    // Kept once: shown again after another window, the root already stands in the spot.
    if (!noticesHome) noticesHome = Placement{root.AnchorMin(), root.AnchorMax(), root.OffsetMin(), root.OffsetMax()};
    Layout::RebuildNow();
    // From the layer's lower left corner, like the spot's own: both keep their distance from it on any screen.
    const Rect spot = gainSpot->ScreenRect();
    const Vector2 corner = layer->LocalRect().min;
    root.SetAnchors({0, 0}, {0, 0});
    root.SetOffsets(layer->ScreenToLocal(spot.min) - corner, layer->ScreenToLocal(spot.max) - corner);
}

void UIWindowView::ReturnGainNotices() {
    const Handle<SceneObject> notices = UITools::FlyItemRoot();
    if (!noticesHome || !notices) return;
    UiRect& root = UiRect::Of(*notices);
    root.SetAnchors(noticesHome->anchorMin, noticesHome->anchorMax);
    root.SetOffsets(noticesHome->offsetMin, noticesHome->offsetMax);
    noticesHome.reset();
}

}  // namespace nf
