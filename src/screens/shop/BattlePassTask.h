// The season pass's daily tasks: their progress, their experience, a claim for each, and the time to the next reset.
// The last task is the super task, which sits in a row of its own and needs the advanced pass.
#pragma once

#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "framework/ui/UIItems.h"

namespace nf {

class Text;
class UIBtnBase;
struct LicenseMissionConfig;

class BattlePassTaskItem : public Component, public IRecyclableUIItem {
public:
    void Describe(Fields& fields) override;
    /// Draws the task at this row's place in the pass's task list.
    void Refresh();
    bool CanClaim() const;

    int Index = 0;

private:
    void OnCreated() override;
    void OnClickGet();

    Handle<Text> txtDesc, txtProgress, txtMax, txtBtnTxt, txtRewardExp;
    Handle<UIBtnBase> btnGet;
    Handle<SceneObject> redPoint, ylqNode;
    const LicenseMissionConfig* cfg = nullptr;
    int taskId = 0;
    int status = 0;
    bool superTask = false;
};

class BattlePassTask : public Component {
public:
    void Describe(Fields& fields) override;
    /// Makes a row for each task but the last, which the super row shows.
    void Build();
    void Refresh();

    /// "Reset in" and the time to the next 00:00 UTC.
    static std::string ResetText(int64_t unixSeconds);

private:
    void OnDisabled() override;
    Task CountDown();

    Handle<SceneObject> taskParent;
    Handle<BattlePassTaskItem> superTaskItem;
    std::vector<Handle<BattlePassTaskItem>> taskItemList;
    Handle<Text> txtCutDown;
    TaskHandle refreshTimeTween = 0;
    bool built = false;
};

}  // namespace nf
