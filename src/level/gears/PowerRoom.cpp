/*
 * Switches a room between its unpowered and powered looks. The point's status is the only record
 * of which it is: producing the gear, recovering it and each OnAddProgress event read it again and
 * redraw from it. A tap goes through On(), which saves the status, sends the motion, redraws and
 * plays the sound.
 */
#include "level/gears/PowerRoom.h"

#include "engine/core/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"
#include "framework/EventTool.h"
#include "framework/audio/AudioCore.h"
#include "level/TheLevel.h"

namespace nf {
namespace {

constexpr const char* kSwitchSound = "Xiufudianti";
constexpr int kUnpowered = 0, kPowered = 1;

/// A scene that has no such object, as the test hall, has nothing to switch.
void ShowSpecial(int index, bool shown) {
    const Handle<LevelContainer> container = Scenes::Find<LevelContainer>();
    if (container && container->HasSpecialObject(index)) LevelContainer::SpecialObject(index).SetActive(shown);
}

void ShowObject(const Handle<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void DianLiShi_Gear::Describe(Fields& fields) {
    GearBase::Describe(fields);
    fields.Optional("param", param);
    fields.Required("lightOn", lightOn);
    fields.Required("lightOff", lightOff);
    fields.Optional("xingxing", xingxing);
}

void DianLiShi_Gear::OnProduced(LevelPoint& point) {
    GearBase::OnProduced(point);
    // Paired with the UnReg() in OnRecycle(), which names the same method, so a pooled gear does
    // not go on listening.
    EventTool::Reg(EventKey::OnAddProgress, {this, &DianLiShi_Gear::RefreshStatus});
    RefreshStatus();
}

void DianLiShi_Gear::OnRecycle() {
    GearBase::OnRecycle();
    EventTool::UnReg(EventKey::OnAddProgress, {this, &DianLiShi_Gear::RefreshStatus});
}

// The argument is not used; the status is read from the point, as it is for the event.
void DianLiShi_Gear::RecoverInstanceStatus(PointStatus) {
    RefreshStatus();
}

void DianLiShi_Gear::RefreshStatus() {
    const PointStatus status = Status();
    // Any other status, such as Lock or Show, leaves the lamps and the scene as they are.
    if (status == PointStatus::On || status == PointStatus::Off) ShowPowered(status == PointStatus::On);
}

void DianLiShi_Gear::ShowPowered(bool powered) {
    // Powered hides object 0, lightOff and xingxing and shows object 1 and lightOn; unpowered does
    // the reverse.
    ShowSpecial(kUnpowered, !powered);
    ShowSpecial(kPowered, powered);
    ShowObject(lightOn, powered);
    ShowObject(lightOff, !powered);
    ShowObject(xingxing, !powered);
}

InteractResult DianLiShi_Gear::Interact() {
    // On() comes first, so whoever hears of the tap already finds the status On.
    On();
    GearBase::Interact();
    return InteractResult::Success;
}

void DianLiShi_Gear::On() {
    // Saved before the motion's messages, which take the story on and post the level's record with it.
    SetStatus(PointStatus::On);
    GearBase::On();
    ShowPowered(true);
    AudioCore::Ins().Play(kSwitchSound, lightOn->GetTransform().Position());
}

}  // namespace nf
