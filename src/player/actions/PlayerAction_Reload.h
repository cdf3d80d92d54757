// Refilling the gun in the hands.
#pragma once

#include "player/actions/PlayerActionBase.h"

namespace nf {

/// Refills the magazine in one go, or shell by shell for the shotguns that load so.
class PlayerAction_Reload : public PlayerActionBase {
public:
    explicit PlayerAction_Reload(PlayerInstance& owner) : PlayerActionBase(owner, PlayerAction::Reload, 2) {}

    bool CanEnter() const override;
    void Break() override;

protected:
    Task Run(PlayerActionArgs args) override;
};

}  // namespace nf
