#include "framework/ui/UIWindowView.h"

#include "engine/core/Fields.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"

namespace nf {

void UIWindowView::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("PauseGame", pauseGame);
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

}  // namespace nf
