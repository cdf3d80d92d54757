// The actions of the gun in the hands: aiming and shooting, reloading, and drawing it after a change or a revival.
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

/// Refills the magazine in one go, or shell by shell for the shotguns that load so.
class PlayerAction_Reload : public PlayerActionBase {
public:
    explicit PlayerAction_Reload(PlayerInstance& owner) : PlayerActionBase(owner, PlayerAction::Reload, 2) {}

    bool CanEnter() const override;
    void Break() override;

protected:
    Task Run(PlayerActionArgs args) override;
};

class PlayerAction_TakeOut : public PlayerActionBase {
public:
    explicit PlayerAction_TakeOut(PlayerInstance& owner) : PlayerActionBase(owner, PlayerAction::TakeOut, 1) {}

    bool CanEnter() const override;

protected:
    Task Run(PlayerActionArgs args) override;
};

}  // namespace nf
