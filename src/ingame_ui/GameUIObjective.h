// What the player is to do next: the objective's text, the hint that marks its place, and a challenge's way out.
#pragma once

#include "engine/scene/Component.h"

namespace nf {

class GameUITargetTip;
class LevelPoint;
class Text;
class UIBtnBase;
struct LevelTipUnit;

class GameUIObjective : public Component {
public:
    void Describe(Fields& fields) override;

    void Init();
    void RefreshTarget();
    void RefreshHelpBtn();
    void RefreshChallengeExitBtn();
    void HideMarker();
    /// Moves the marker on to the current tip's target, free of charge.
    void ChallengeNextTip();

    Handle<UIBtnBase> helpBtn;
    Handle<GameUITargetTip> targetTip;
    /// While the hint's tutorial sets it, a hint costs no advertisement.
    bool isHelpTeaching = false;

private:
    void OnClickHelpBtn();
    void OnHintConfirmed();
    /// Empty, after an error line and with the marker hidden, if the level lacks the point.
    Handle<LevelPoint> FindTarget(const LevelTipUnit& tip);
    void MarkCurrentTip();
    void OnClickExitChallengeBtn();
    void LeaveChallenge();

    Handle<SceneObject> targetArea, targetTextEft;
    Handle<Text> targetText;
    Handle<UIBtnBase> exitChallengeBtn, challengeRewardBtn;
};

}  // namespace nf
