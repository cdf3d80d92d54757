// While the player aims, pulls the view towards the target nearest to the line of aim and slows their own look input
// near it. It lets go when they drag away. PlayerCharacterCtrl applies the results.
#pragma once

#include <array>
#include <deque>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"

namespace nf {

class AimAssistTarget;
class PlayerInstance;
enum class AimAssistMode;

enum class AimAssistState { None, Entering, Enter, Exit = 4 };

class PlayerAimAssist : public Component {
public:
    void Describe(Fields& fields) override;

    /// For the fire button. In the soft mode, no new target is taken while it is held.
    void OnAtkBtnDown() { atkBtnDown = true; }
    void OnAtkBtnUp() { atkBtnDown = false; }

    AimAssistState State() const { return state; }
    void SetState(AimAssistState value) { state = value; }
    const Handle<AimAssistTarget>& Target() const { return target; }
    /// The factor on the player's look input.
    float RotateRate() const { return rotateRate; }
    /// This frame's turn: degrees to the right and upwards.
    Vector2 AimRotateValue() const { return aimRotateValue; }

private:
    struct RotateDeltaInfo {
        double time;
        float delta;  ///< Positive away from the target.
    };
    /// A target near enough to the line of aim to be taken, if it can see the player.
    struct Candidate {
        float distance;
        size_t order;  ///< In the player's list of targets.
    };

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void ReadMode();

    void Step(float dt);
    void Acquire();
    void Hold();
    void CoolDown(float dt);
    Task RampUp();
    void Release(AimAssistState next);
    bool IsDraggedAway();
    void UpdateDamping();
    Vector2 TurnToTarget() const;
    /// Every target's zones as debug lines: its pull (red while held) and, round it, where the look is slowed.
    void ShowZones() const;
    float MaxMagnetic() const;

    /// The strongest pull, as a share of the way per frame, at 30, 45 and 60 frames a second.
    std::array<float, 3> maxMagnetic_Ranges{};
    float maxDamping_Range = 0.1f;
    float enterLerpTime_Range = 0.1f;
    /// The target is let go once the drags away from it in the last `maxExitTime_Range` seconds, scaled by
    /// `dragFactor_Range`, add up to the share `exitDisRate_Range` of the screen's width.
    float dragFactor_Range = 5, maxExitTime_Range = 0.2f, exitDisRate_Range = 0.1f;
    float exitCDTime_Range = 0.2f;

    Handle<PlayerInstance> player;
    AimAssistMode currentMode{};
    AimAssistState state = AimAssistState::None;
    Handle<AimAssistTarget> target;
    Ray eye;
    TaskHandle rampUp = 0;
    float targetMagnetic = 0, currentMagnetic = 0;
    float targetDamping = 1, currentDamping = 1;
    float currentExitCD = 0;
    std::deque<RotateDeltaInfo> deltaInfos;
    std::vector<Candidate> candidates;
    bool atkBtnDown = false;

    float rotateRate = 1;
    Vector2 aimRotateValue;
};

}  // namespace nf
