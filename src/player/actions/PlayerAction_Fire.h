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

    /// How it stood when it was last broken off.
    struct Broken {
        bool aiming = false;    ///< Not on its way down.
        bool shotOwed = false;  ///< A tap had come before the aim was up, and its shot had yet to go.
    };

    bool CanEnter() const override;
    /// A tap came while the gun was still coming up to aim, and its single shot goes off once it is.
    bool OwesAShot() const;
    Broken WhenBroken() const { return whenBroken; }
    void Action(bool buttonDown) override;
    void Break() override;
    /// Lowers the gun over one frame.
    void End() override;

protected:
    Task Run(PlayerActionArgs args) override;

private:
    Task Lower();
    /// A tap that came while the gun was still cycling from the last shot fires as soon as it may.
    Task ShootWhenReady();

    /// The button came up, or went down again, before aiming was done.
    bool quickUp = false;
    bool aimOnly = false;
    bool shotQueued = false;
    Broken whenBroken;
};

}  // namespace nf
