// What the player is to do next: the objective's text, the hint that marks its place, and a challenge's way out.
#pragma once

#include "engine/core/Maths.h"
#include "engine/scene/Component.h"

namespace nf {

class LevelPoint;
class PointBase;
class Text;
class UIBtnBase;
struct LevelTipUnit;

/// The marker on the hinted target, held at the screen's edge while the target is off it, with its distance and floor.
class GameUITargetTip : public Component {
public:
    void Describe(Fields& fields) override;

    void SetTarget(const LevelPoint& point, Vector3 offset, int floorLangId);
    void Hide();
    bool IsShown() const { return GetObject().IsActiveSelf(); }
    /// `screenPos` is the projection, in pixels, with its depth.
    virtual bool CheckInScreen(Vector3 worldPos, Vector3& screenPos) const;

private:
    void OnEnabled() override;
    void OnUpdate(float) override;
    void Place();
    void KeepLabelOnScreen();
    /// Lifts the marker above a use or strike button that it would lie over, so that both can be read.
    void KeepClearOfButtons();

    Handle<Text> distanceText;

    /// The hinted point, and its spawned behaviour while its part of the level is loaded.
    Handle<LevelPoint> hinted;
    Handle<PointBase> target;
    int pointId = 0;
    Vector3 screenCentre, screenBounds;
    Vector3 offset;
    int floorLang = 0;
};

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
    void OnHintAd(int adResult);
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
