/*
 * Runs one tutorial from its trigger to its recorded end. A trigger event carrying the tutorial's
 * name reaches GetEvent, StartTeach makes this the current tutorial in TeachCore, and NextStep
 * takes steps off the queue until an empty queue leads to FinishTeach. The save answers with
 * CloseTeach or AbandonTeach; both undo the run through ReleaseAll and then offer the waiting list
 * its turn. Of the two, only CloseTeach stops listening, so an abandoned tutorial can be triggered
 * again.
 */
#include "ingame_ui/tutorials/TeachBase.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "framework/AssetMgr.h"
#include "framework/EventTool.h"
#include "framework/ExtendUtil.h"
#include "framework/ResPath.h"
#include "framework/TimeTools.h"
#include "ingame_ui/tutorials/TeachCore.h"
#include "ingame_ui/tutorials/TeachMaskUI.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"

namespace nf {

bool TeachBase::IsFinish() const {
    return TeachCore::Ins().IsTeachComplete(teachName());
}

void TeachBase::InitTeach() {
    if (IsFinish()) return;
    StepQueue.clear();
    RegisterTriggerEvent();
}

void TeachBase::RegisterTriggerEvent() {
    EventTool::Reg(EventKey::TeachEvent, {this, &TeachBase::GetEvent});
}

void TeachBase::UnRegisterTriggerEvent() {
    EventTool::UnReg(EventKey::TeachEvent, {this, &TeachBase::GetEvent});
}

void TeachBase::GetEvent(const std::string& name) {
    if (!IsFinish() && name == TeachNameText(teachName())) StartTeach();
}

bool TeachBase::CanStart() const {
    if (const PlayerCharacterCtrl* ctrl = PlayerCore::Ins().PlayerCtrl().Get(); ctrl && ctrl->IsInTimeline()) {
        return false;
    }
    return !IsFinish() && !TeachCore::Ins().CurTeaching();
}

void TeachBase::StartTeach() {
    if (!CanStart()) return;
    // Becoming current comes before the first step, because from here on CanStart refuses every
    // other tutorial. The template is loaded before NextStep, since steps reach into its children.
    TeachCore::Ins().SetCurTeaching(this);
    if (PlayerCharacterCtrl* ctrl = PlayerCore::Ins().PlayerCtrl().Get()) ctrl->StopSprinting();
    PlayerCore::Ins().MoveInput({0, 0});
    isRunning = true;
    LoadUITemplate();
    RegisterStep();
    NextStep();
    EventTool::Send(EventKey::OnTeachStart, teachName());
}

void TeachBase::NextStep() {
    // With two steps queued, the third call lands here and finishes.
    if (StepQueue.empty()) {
        FinishTeach();
        return;
    }
    // The step is moved out and popped before it runs, because it may call NextStep itself or end
    // the run, which clears the queue under it.
    const Action<> step = std::move(StepQueue.front());
    StepQueue.pop_front();
    try {
        step();
    } catch (...) {
        // A step that cannot run must not leave the game held behind the mask.
        AbandonTeach();
        throw;
    }
}

bool TeachBase::BeginFinish() {
    // The exchange returns the old flag: the first call sees false and gets true, later calls get
    // false until ReleaseAll resets it. A timer and a press in the same run thus save once.
    return !std::exchange(finishing, true);
}

void TeachBase::FinishTeach() {
    if (!BeginFinish()) return;
    // Until the reply the tutorial stays current, and the save's own hold keeps the game still.
    TeachCore::Ins().SaveOneTeach(static_cast<int>(teachName()), {this, &TeachBase::CloseTeach},
                                  {this, &TeachBase::AbandonTeach});
}

void TeachBase::CloseTeach() {
    UnRegisterTriggerEvent();
    // Released before the event goes out, so that a tutorial started by a listener is not refused
    // because this one is still current.
    ReleaseAll();
    EventTool::Send(EventKey::OnTeachComplete, teachName());
    LetTheNextIn();
}

void TeachBase::AbandonTeach() {
    ReleaseAll();
    LetTheNextIn();
}

void TeachBase::ReleaseAll() {
    isRunning = false;
    finishing = false;
    StopStepTask();
    StepQueue.clear();
    // Cleared only while it points here, so that this release cannot displace another tutorial
    // that has become current.
    if (TeachCore::Ins().CurTeaching().Get() == this) TeachCore::Ins().SetCurTeaching({});
    if (teachUITemplate) teachUITemplate->GetObject().DestroyNow();
    teachUITemplate = {};
    if (movedTarget) ReturnTeachParent(*movedTarget);
    if (const Handle<TeachMaskUI> mask = TeachMaskUI::Instance()) {
        // Closing the mask does not reset its touch flag, so a step that let touches through would
        // otherwise pass that on to the next mask.
        mask->OpenMaskRaycastTarget();
        mask->CloseMask();
    }
    Resume();
}

void TeachBase::SetCovered(bool covered) {
    if (!teachUITemplate) return;
    const Handle<TeachMaskUI> mask = TeachMaskUI::Instance();
    // Covered, unpaused and with a mask that lets touches through, the prompt is hidden; if one of
    // the three fails, it is shown.
    const bool letsPlayOn = !paused && mask && !mask->TakesTouches();
    teachUITemplate->GetObject().SetActive(!(covered && letsPlayOn));
}

void TeachBase::LetTheNextIn() {
    // A lesson that came while this one ran has waited for it, after whatever this one's end brings at once.
    if (TeachCore::Ins().IsGameUIOpen() && !TeachCore::Ins().IsLoadingUIOpen()) TeachCore::Ins().TryTeach();
}

void TeachBase::LoadUITemplate() {
    // A popup tutorial gets no template, so Child, Hand and ShowTemplate, which dereference it
    // unchecked, are not for it.
    if (teachType() == TeachType::Popup) return;
    const Handle<TeachMaskUI> mask = TeachMaskUI::Instance();
    const Handle<SceneObject> prompt = AssetMgr::LoadObjectSync(
        fmt::format(fmt::runtime(ResPath::TeachTemplatePath), TeachNameText(teachName())), mask->GetObject());
    ExtendUtil::SetParentZero(prompt, mask->GetObject());
    teachUITemplate = &UiRect::Of(*prompt);
}

void TeachBase::Pause() {
    if (std::exchange(paused, true)) return;
    TimeTools::Pause(this);
}

void TeachBase::Resume() {
    // Continues only a pause that this tutorial took, which lets ReleaseAll call it whether or not
    // a step has paused.
    if (!std::exchange(paused, false)) return;
    TimeTools::Continue(this);
}

void TeachBase::StartStepTask(Task task) {
    StopStepTask();
    stepTask = Scheduler::Start(std::move(task), TaskStage::PerFrame);
}

void TeachBase::StopStepTask() {
    if (stepTask) Scheduler::Stop(std::exchange(stepTask, 0));
}

void TeachBase::AddTeachCanvas(SceneObject& target, bool canClick, int order) {
    const Handle<SortOverride> sort = target.GetOrAddComponent<SortOverride>();
    sort->order = order;
    sort->takesTouches = canClick;
}

void TeachBase::RemoveTeachCanvas(SceneObject& target) {
    if (const Handle<SortOverride> sort = target.GetComponent<SortOverride>()) sort->DestroyComponent();
}

void TeachBase::SetTeachParent(SceneObject& target, SceneObject& parent) {
    // There is room to remember one former place, so an earlier target goes home before its parent
    // and index are overwritten.
    if (movedTarget) ReturnTeachParent(*movedTarget);
    movedTarget = &target;
    partTemp = target.Parent();
    childIndex = target.SiblingIndex();
    target.SetParent(&parent);
    target.SetSiblingIndex(0);
}

void TeachBase::ReturnTeachParent(SceneObject& target) {
    if (movedTarget.Get() != &target) return;
    movedTarget = {};
    if (!partTemp) return;
    target.SetParent(std::exchange(partTemp, {}));
    target.SetSiblingIndex(childIndex);
}

void TeachBase::SetHandPos(SceneObject& hand, const SceneObject& target) {
    UiRect::Of(hand).SetAnchoredPosition(UiRect::Of(target).AnchoredPosition());
}

SceneObject& TeachBase::Child(int index) const {
    return *teachUITemplate->GetObject().ChildAt(index);
}

SceneObject& TeachBase::Hand(int index) const {
    return *Child(index).ChildAt(0);
}

void TeachBase::ShowChild(int index, bool shown) const {
    Child(index).SetActive(shown);
}

void TeachBase::ShowTemplate() const {
    teachUITemplate->GetObject().SetActive(true);
}

}  // namespace nf
