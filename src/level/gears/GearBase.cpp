/*
 * Gives gears their shared behaviour: messages from other points become On(), Off() or Unlock(),
 * and taps and changes are sent on as motions. The status lives in the owning point, not in the
 * gear, and these base methods only announce a change; a derived class must call SetStatus()
 * itself.
 */
#include "level/gears/GearBase.h"

#include "engine/core/Fields.h"
#include "engine/scene/Transform.h"
#include "framework/EventTool.h"
#include "framework/ui/UICore.h"
#include "ingame_ui/GameUI.h"
#include "level/points/LevelPointKinds.h"
#include "services/BagCore.h"

namespace nf {
namespace {

constexpr const char* kBagWindow = "BagUI";

}  // namespace

void GearBase::Describe(Fields& fields) {
    PointBase::Describe(fields);
    fields.Optional("gearType", gearType);
    fields.Optional("AnimatingBanInteract", AnimatingBanInteract);
    fields.Optional("ItemId", itemId);
}

void GearBase::OnProduced(LevelPoint& point) {
    GetTransform().SetPosition(point.GetTransform().Position());
    // Null if the point is of another kind.
    levelPointGear = dynamic_cast<LevelPointGear*>(&point);
    PointBase::OnProduced(point);
}

void GearBase::OnReceiveMessage(const MsgReceiveAction& action, const MsgUnit_Send&, Handle<LevelPoint>) {
    switch (action.action) {
        case PointAction::On: On(); break;
        case PointAction::Off: Off(); break;
        case PointAction::Unlock: Unlock(); break;
        default: break;
    }
}

void GearBase::SetCulled(bool value) {
    value ? CullGear() : UnCullGear();
}

int GearBase::UnitId() const {
    return owner ? owner->PointId() : -1;
}

InteractResult GearBase::Interact() {
    Send(PointMotion::Interact);
    EventTool::Send(EventKey::OnInteractGear, Handle<GearBase>(this));
    return InteractResult::Success;
}

void GearBase::MatchSuccess() {
    // The key has been used: the prompt's "it needs a key" no longer holds.
    if (const Handle<GameUI> hud = GameUI::Get()) hud->HideInteractTips();
}

void GearBase::CullGear() {
    if (culled) return;
    culled = true;
    GetObject().SetActive(false);
}

void GearBase::UnCullGear() {
    if (!culled) return;
    culled = false;
    // Coming back into view must not reveal a gear that is shut away for another reason.
    GetObject().SetActive(!IsShutAway());
}

void GearBase::On() {
    Send(PointMotion::WhenOn);
}

void GearBase::Off() {
    Send(PointMotion::WhenOff);
}

void GearBase::Unlock() {
    Send(PointMotion::WhenUnlock);
}

bool GearBase::IsLocked() const {
    return Status() == PointStatus::Lock;
}

PointStatus GearBase::Status() const {
    // A gear without an owner counts as shown, and so as unlocked; SetStatus() on it does nothing.
    return owner ? owner->CurStatus() : PointStatus::Show;
}

void GearBase::SetStatus(PointStatus status) const {
    if (owner) owner->SetStatus(status);
}

InteractResult GearBase::InteractLockLogic() {
    // ItemId() is virtual, so a door asks for its own key here. The window gets this gear as its
    // argument. The result is InteractTips with or without the key: the tap itself opens nothing.
    if (BagCore::Ins().GetItemNum(ItemId()) >= 1) UICore::Ins().Open(kBagWindow, {Handle<GearBase>(this)});
    return InteractResult::InteractTips;
}

}  // namespace nf
