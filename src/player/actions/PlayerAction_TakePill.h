// The actions of the hands that do not use the weapon: swallowing a pill, choosing a weapon from the wheel, and
// putting the hands away for the boat.
#pragma once

#include "player/actions/PlayerActionBase.h"

namespace nf {

/// The pill is taken only if the action gets as far as swallowing it.
class PlayerAction_TakePill : public PlayerActionBase {
public:
    /// Of the animation, after which the pill has gone down.
    static constexpr float kSwallowSeconds = 0.44f;

    explicit PlayerAction_TakePill(PlayerInstance& owner) : PlayerActionBase(owner, PlayerAction::TakePill, 4) {}

    void Break() override;
    void End() override;

private:
    Task Run(PlayerActionArgs args) override;
    /// Puts the pill away and brings the weapon back.
    void Clear() const;
};

/// Opens the display's weapon wheel, which pauses the game, and lasts until it is closed. Choosing a weapon there
/// equips it, which breaks this action.
class PlayerAction_WeaponWheel : public PlayerActionBase {
public:
    explicit PlayerAction_WeaponWheel(PlayerInstance& owner) : PlayerActionBase(owner, PlayerAction::WeaponWheel, 4) {}

private:
    Task Run(PlayerActionArgs args) override;
};

/// Nothing enters it: boarding goes through PlayerCore::DriveBoat().
class PlayerAction_DriveBoat : public PlayerActionBase {
public:
    explicit PlayerAction_DriveBoat(PlayerInstance& owner) : PlayerActionBase(owner, PlayerAction::DriveBoat, 100) {}

    void Break() override;

private:
    Task Run(PlayerActionArgs args) override;
};

}  // namespace nf
