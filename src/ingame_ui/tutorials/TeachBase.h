// What every tutorial shares: the start with its refusals, a queue of steps run one after another, the prompt
// template, the pause, the ways of lifting a control above the mask, and the recording of its end on the server.
#pragma once

#include <deque>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Task.h"
#include "ingame_ui/tutorials/TeachName.h"

namespace nf {

class SceneObject;
class UiRect;

/// A tutorial runs once for each account: it is made at every login, listens for its trigger until it is done, and
/// holds at most one pause of its own.
class TeachBase : public Object {
public:
    /// Every control that a step lifts above the mask is drawn at this order.
    static constexpr int kTeachCanvasOrder = 9999;

    virtual TeachType teachType() const { return TeachType::Text; }
    virtual TeachName teachName() const { return TeachName::xxxxx; }
    virtual bool IsFinish() const;
    /// A finished tutorial does not even listen.
    virtual void InitTeach();
    /// Empties the queue; overrides call it first and then enqueue their steps.
    virtual void RegisterStep() { StepQueue.clear(); }
    virtual void RegisterTriggerEvent();
    virtual void UnRegisterTriggerEvent();
    /// Hears the trigger with a tutorial's name.
    virtual void GetEvent(const std::string& name);
    /// Does nothing at all if it is refused.
    virtual void StartTeach();
    /// Records the tutorial, and closes it once the server has agreed.
    virtual void FinishTeach();
    virtual void LoadUITemplate();

    /// Runs the next step, or finishes when none is left.
    void NextStep();
    /// Holds the game still, once however often it is called.
    void Pause();
    void Resume();
    bool IsRunning() const { return isRunning; }
    bool IsPaused() const { return paused; }
    const Handle<UiRect>& TeachUITemplate() const { return teachUITemplate; }
    /// While an overlay that holds the game is up (the weapon wheel), a tutorial that lets play go on under a
    /// see-through mask is not drawn over it, and comes back when it goes; one that holds the game, as the wheel's own
    /// lesson does, stays in front.
    void SetCovered(bool covered);

    // Lifting a control above the mask.
    /// Draws it above the mask and, with `canClick`, lets it take touches there.
    static void AddTeachCanvas(SceneObject& target, bool canClick, int order = kTeachCanvasOrder);
    static void RemoveTeachCanvas(SceneObject& target);
    /// Moves it to the front of the mask's children, under the prompt, remembering where it was. One at a time.
    void SetTeachParent(SceneObject& target, SceneObject& parent);
    /// Puts it back where it was, at its former sibling index.
    void ReturnTeachParent(SceneObject& target);
    /// Gives the hand the target's anchored position; prompts are laid out so that this puts one on the other.
    static void SetHandPos(SceneObject& hand, const SceneObject& target);

protected:
    /// The refusals of a start: a cutscene, being finished, or another tutorial current.
    bool CanStart() const;
    /// False if the finish has begun already, by a timer or a press.
    bool BeginFinish();
    /// What a finish does once the save is accepted: stops listening, and takes the prompt and the mask away.
    void CloseTeach();
    /// Where a save is refused: the tutorial ends unrecorded, and waits for its trigger again.
    void AbandonTeach();
    /// Starts a step that waits, in the default stage, so that its seconds are game seconds.
    void StartStepTask(Task task);
    void StopStepTask();

    /// Child N of the prompt template, and its first child, the hand.
    SceneObject& Child(int index) const;
    SceneObject& Hand(int index) const;
    void ShowChild(int index, bool shown) const;
    /// Also activates the template itself.
    void ShowTemplate() const;

    std::deque<Action<>> StepQueue;

private:
    void ReleaseAll();
    /// Gives a lesson that waited for this one its turn, if the display is there for it.
    void LetTheNextIn();

    Handle<UiRect> teachUITemplate;
    bool isRunning = false;
    bool paused = false;
    bool finishing = false;
    Handle<SceneObject> movedTarget, partTemp;
    int childIndex = 0;
    TaskHandle stepTask = 0;
};

}  // namespace nf
