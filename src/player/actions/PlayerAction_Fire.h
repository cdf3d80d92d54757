// Aiming and shooting with the gun in the hands.
#pragma once

#include "player/actions/PlayerActionBase.h"

namespace nf {

/// Ends the action, and goes back to aiming if aiming is what it interrupted. A Fire that waited starts as the action
/// ends, and is then left alone: asking to aim again would lower the gun.
void EndAndAimAgain(PlayerActionBase& action, PlayerInstance& player);

/// Aims, then shoots by the fire button's events while it is current. Entered to aim only, it waits for a shot.
class PlayerAction_Fire : public PlayerActionBase {
public:
    explicit PlayerAction_Fire(PlayerInstance& owner) : PlayerActionBase(owner, PlayerAction::Fire, 1) {}

    bool CanEnter() const override;
    void Action(bool buttonDown) override;
    void Break() override;
    /// Lowers the gun over one frame.
    void End() override;

protected:
    Task Run(PlayerActionArgs args) override;

private:
    Task Lower();

    /// The button came up, or went down again, before aiming was done.
    bool quickUp = false;
};

}  // namespace nf
