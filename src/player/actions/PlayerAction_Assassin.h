// A silent kill of an enemy that has not noticed the player, played as a cutscene. Nothing interrupts it but a return
// to idle; what is pressed meanwhile waits for its end.
#pragma once

#include "player/actions/PlayerActionBase.h"

namespace nf {

class PlayerAction_Assassin : public PlayerActionBase {
public:
    explicit PlayerAction_Assassin(PlayerInstance& owner);

    /// The share of the target's maximum hit points that the blow deals at least.
    float MinAssDmg() const { return minAssDmg; }

private:
    Task Run(PlayerActionArgs args) override;

    float minAssDmg;
};

}  // namespace nf
