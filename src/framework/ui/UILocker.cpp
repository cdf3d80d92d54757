/*
 * Keeps the holds in one list and, after each change to it, makes the mask's visibility match, so
 * the mask stays up until the last hold is released.
 */
#include "framework/ui/UILocker.h"

#include "framework/ui/UITools.h"

namespace nf {
namespace {

struct Locks : HoldList {};

void UpdateMask() {
    // Without a mask the list still counts, and IsUILocked() answers from it.
    if (const Handle<SceneObject> mask = UITools::LockerMask()) mask->SetActive(UILocker::IsUILocked());
}

}  // namespace

void UILocker::LockUI(HoldKey key) {
    Engine::Get<Locks>().Take(std::move(key));
    UpdateMask();
}

void UILocker::UnlockUI(const HoldKey& key) {
    Engine::Get<Locks>().Release(key);
    UpdateMask();
}

void UILocker::UnlockUIAll() {
    Engine::Get<Locks>().Clear();
    UpdateMask();
}

bool UILocker::IsUILocked() {
    return Engine::Get<Locks>().IsHeld();
}

}  // namespace nf
