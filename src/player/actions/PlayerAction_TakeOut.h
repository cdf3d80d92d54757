// Drawing the gun after a change of weapon or a revival.
#pragma once

#include "player/actions/PlayerActionBase.h"

namespace nf {

/// Plays the draw, with its sound once the game runs.
class PlayerAction_TakeOut : public PlayerActionBase {
public:
    explicit PlayerAction_TakeOut(PlayerInstance& owner) : PlayerActionBase(owner, PlayerAction::TakeOut, 1) {}

    bool CanEnter() const override;

protected:
    Task Run(PlayerActionArgs args) override;
};

}  // namespace nf
