// A guard held with the defence button. Its first frames are the window of a parry.
#pragma once

#include "player/actions/PlayerActionBase.h"

namespace nf {

class PlayerAction_Defence : public PlayerActionBase {
public:
    enum class DefenceStatus { PreAction, CanParry, CanDefence, EndAction };

    explicit PlayerAction_Defence(PlayerInstance& owner) : PlayerActionBase(owner, PlayerAction::Defence, 5) {}

    bool CanEnter() const override;
    /// A release lowers the guard, once the parry window has closed.
    void Action(bool buttonDown) override;
    void Break() override;

    bool CanParry() const { return defenceStatus == DefenceStatus::CanParry; }
    bool CanDefence() const { return CanParry() || defenceStatus == DefenceStatus::CanDefence; }

protected:
    Task Run(PlayerActionArgs args) override;

private:
    static constexpr auto kGroup = "Defence";

    Task Lower();

    DefenceStatus defenceStatus = DefenceStatus::PreAction;
    TaskHandle endHandle = 0;
};

}  // namespace nf
