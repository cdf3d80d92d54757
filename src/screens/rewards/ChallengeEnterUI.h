// The choice of a challenge: a difficulty, a challenge of it, its objective, picture and rewards, and the way in,
// or, once it is passed and while the month card runs, a sweep that takes its rewards without playing.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Maths.h"
#include "framework/ui/UIItems.h"
#include "framework/ui/UIWindowView.h"

namespace nf {

class ChallengeRewardItem;
class Image;
class Text;
class UIBtnBase;
struct ChallengeConfig;
struct RewardMissionObj;

/// A difficulty button. It is locked until every challenge of the difficulty below has been passed.
class ChallengeSelectItem : public SelectableUIItem {
public:
    void Describe(Fields& fields) override;

    void Refresh();
    void OnClickSelfBtn() override;
    /// A locked button never shows the marker.
    void OnSelect(bool enable) override;

    int Difficult() const { return challengeDifficult; }
    bool IsLocked() const { return lockObj->IsActiveSelf(); }

private:
    int challengeDifficult = 1;
    Handle<SceneObject> lockObj, finishObj;
};

/// A challenge of the chosen difficulty.
class ChallengeItem : public SelectableUIItem, public IRecyclableUIItem {
public:
    static constexpr Color SelectColor = Color::Hex(0x191B20);
    static constexpr Color UnSelectColor = Color::Hex(0xCACBCC);

    void Describe(Fields& fields) override;

    void Refresh(const ChallengeConfig& row);
    void OnSelect(bool enable) override;
    void Recycle() override;

    const ChallengeConfig* Config() const { return config; }

private:
    Handle<SceneObject> finishObj;
    Handle<Text> nameText;
    const ChallengeConfig* config = nullptr;
};

class ChallengeEnterUI : public UIWindowView, public IUIItemContainer {
public:
    static constexpr const char* kName = "ChallengeEnterUI";

    void Describe(Fields& fields) override;
    void OnInit() override;
    /// Opens on the highest difficulty that is open.
    void OnRefresh(const UIArgs& args) override;
    void OnExit() override;
    void OnClickItem(SelectableUIItem& item) override;

    /// A weight's share of those of its group, as a whole percentage of at least two digits: "05%".
    static std::string Chance(const std::vector<RewardMissionObj>& list, const RewardMissionObj& entry);
    /// The daily limit of sweeps.
    static int SweepLimit();

private:
    void OnClickDifficulty(ChallengeSelectItem& button);
    void RebuildChallenges();
    void OnClickChallenge(ChallengeItem& row);
    void ShowContent(const ChallengeConfig& row);
    void ShowRewards(const ChallengeConfig& row);
    void RefreshSweep();
    const ChallengeConfig* Selected() const;
    void OnClickStart();
    void OnClickSweep();

    std::vector<Handle<ChallengeSelectItem>> selectItems;
    std::vector<Handle<ChallengeItem>> challengeItems;
    Handle<UIBtnBase> startBtn, btnSenior, btnCloseSenior, btnSweep;
    Handle<Text> ChallengeTargetText, taskTitle, sweepText, sweep1Text;
    /// Holds the first-clear cells and their heading, which go once the challenge is passed.
    Handle<SceneObject> firstRewardNode;
    Handle<SceneObject> ChallengeItemContent, seniorPanel, sweepTimeNode, sweepTimeNode1;
    std::vector<Handle<ChallengeRewardItem>> firstRewardItems, normalRewardItems, seniorRewadItems;
    Handle<Image> taskImg;
    std::vector<std::string> imgList;
};

/// Whether the challenge of that id has been passed.
bool IsChallengePassed(int id);

}  // namespace nf
