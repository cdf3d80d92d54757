// What the hands do when they do nothing: idle, walk, run, and after a while at rest, relax.
#pragma once

#include "player/actions/PlayerActionBase.h"

namespace nf {

class PlayerAction_None : public PlayerActionBase {
public:
    explicit PlayerAction_None(PlayerInstance& owner) : PlayerActionBase(owner, PlayerAction::None, 0) {}

    void End() override;

private:
    Task Run(PlayerActionArgs args) override;
};

}  // namespace nf
