// The melee weapon's strikes: a combo of up to three, with a charged strike once the talent allows it. The weapon is
// hidden except during this action and the guard.
#pragma once

#include "player/actions/PlayerActionBase.h"

namespace nf {

class PlayerAction_Melee : public PlayerActionBase {
public:
    enum class ChargingMode { NotChoice, Charge, Combo };
    enum class MeleeState { None, ATK1, ATK2, ATK3, Charge1, Charge2, Charge3 };

    explicit PlayerAction_Melee(PlayerInstance& owner) : PlayerActionBase(owner, PlayerAction::MeleeAtk, 3) {}

    bool CanEnter() const override;
    void Action(bool buttonDown) override;
    void Break() override;
    void End() override;

    /// Damage taken while the charge is held is reduced by the talent.
    bool IsCharging() const override { return meleeState == MeleeState::Charge1 || meleeState == MeleeState::Charge2; }
    MeleeState CurMeleeState() const { return meleeState; }

protected:
    Task Run(PlayerActionArgs args) override;

private:
    static constexpr auto kGroup = "Melee";

    void Press();
    void Release();
    Handle<AnimUnit> Strike(const char* unitName);
    void PlayerMeleeAudio() const;
    void SpendStamina() const;

    /// Seconds after the last strike before the action ends, and before the combo starts again.
    float exitTime = 0.25f;
    float comboTime = 0.3f;
    /// Seconds the button must be held for a charged strike.
    float chargeTime = 1;
    double btnDownTime = 0;
    double stateEndTime = 0;
    ChargingMode chargingMode = ChargingMode::NotChoice;
    MeleeState meleeState = MeleeState::None;
    Handle<AnimUnit> curUnit;
    /// Of the strike animations.
    float speedAdd = 1;
};

}  // namespace nf
