// The names of animation units.
#pragma once

namespace nf {

// Holds the names by which units are asked for, so that callers share one spelling. Those with the
// Anim_ prefix are for enemies, the others for the player. A value has to match the unit's name in
// the animation data exactly, case included; a mismatch compiles, and Play() then logs an error
// and plays nothing. Several values occur in both sets, such as "Walk" and "Relax", without
// clashing, because each actor searches the units of its own module.
struct AnimKey {
    // Enemies.
    static constexpr auto Anim_Walk = "Walk";
    static constexpr auto Anim_Run = "Run";
    // Also the name AnimModuleBase falls back to until SetDefaultAnim() gives another, so changing
    // it here alone would part the two.
    static constexpr auto Anim_Idle = "Idle";
    static constexpr auto Anim_Relax = "Relax";
    static constexpr auto Anim_IdleFight = "IdleFight";
    static constexpr auto Anim_Static = "Static";
    static constexpr auto Anim_BattleIdle = "BattleIdle";
    static constexpr auto Anim_BattleRun = "BattleRun";
    static constexpr auto Anim_BattleWalk = "BattleWalk";
    // The value, not the constant's name, is what gets looked up: back, right and left walks end
    // in B, R and L.
    static constexpr auto Anim_BackWalk = "BattleWalkB";
    static constexpr auto Anim_Confront = "Confront";
    static constexpr auto Anim_Look = "Look";
    static constexpr auto Anim_OnDead = "OnDead";
    static constexpr auto Anim_Dead = "Dead";
    static constexpr auto Anim_AssDead = "AssDead";
    // Shares its value with Anim_Roar, so both play the same unit.
    static constexpr auto Anim_Alert = "Roar";
    static constexpr auto Anim_Roar = "Roar";
    static constexpr auto Anim_LeftTurn = "LeftTurn";
    static constexpr auto Anim_RightTurn = "RightTurn";
    static constexpr auto Anim_RightWalk = "BattleWalkR";
    static constexpr auto Anim_LeftWalk = "BattleWalkL";
    static constexpr auto Anim_Stiff = "Stiff";
    static constexpr auto Anim_Stiff1 = "Stiff1";
    static constexpr auto Anim_Stiff2 = "Stiff2";
    static constexpr auto Anim_Stiff3 = "Stiff3";
    static constexpr auto Anim_StiffDown = "StiffDown";
    static constexpr auto Anim_Search = "Search";
    static constexpr auto Anim_BrokenLegSwitch = "BrokenLegSwitch";

    // The player. Those of a weapon in hand follow the name of its kind: "GlockIdle".
    static constexpr auto Idle = "Idle";
    static constexpr auto Load = "Load";
    static constexpr auto Relax = "Relax";
    static constexpr auto Fire = "Fire";
    static constexpr auto TakeOut = "TakeOut";
    static constexpr auto Aim = "Aim";
    static constexpr auto Walk = "Walk";
    static constexpr auto Run = "Run";
    static constexpr auto AimWalk = "AimWalk";
    static constexpr auto AimRun = "AimRun";
    static constexpr auto DefenceSwitch = "DefenceSwitch";
    static constexpr auto DefenceHold = "DefenceHold";
    static constexpr auto DefenceEnd = "DefenceEnd";
    // Serves both ways of loading: the whole reload of a gun that fills in one go, or the opening
    // move of one that loads by shell. The latter goes on with Reload1 once per shell and closes
    // with Reload2.
    static constexpr auto Reload = "Reload";
    static constexpr auto Reload1 = "Reload1";
    static constexpr auto Reload2 = "Reload2";
    static constexpr auto Melee1 = "Melee1";
    static constexpr auto Melee2 = "Melee2";
    static constexpr auto Melee3 = "Melee3";
    static constexpr auto MeleeCharge1 = "MeleeCharge1";
    static constexpr auto MeleeCharge2 = "MeleeCharge2";
    static constexpr auto MeleeCharge3 = "MeleeCharge3";
    // Names both a group and the unit in it.
    static constexpr auto TakePill = "TakePill";
    static constexpr auto Revive = "Revive";
    static constexpr auto MoveLoad = "MoveLoad";
    static constexpr auto RotateLoad = "RotateLoad";
    static constexpr auto Rotate = "Rotate";
    static constexpr auto Trapped = "Trapped";
    static constexpr auto AimSwitch_ = "AimSwitch_";
    static constexpr auto Shoot_ = "Shoot_";
    static constexpr auto AimEnd_ = "AimEnd_";
};

}  // namespace nf
