// The kinds of held model.
#pragma once

#include "engine/core/Enums.h"

namespace nf {

/// A kind's name is the group of its hand animations, and stands in front of each of them: "GlockReload". A weapon's
/// variant has the kind of its plain twin.
enum class WeaponDetailType {
    Glock,
    Jericho,
    Magnum,
    DesertEagle,
    UZI,
    MP7,
    M4A1,
    XM1014,
    SPAS12,
    AA12,
    FireThrower,
    N2Thrower,
    ElectricThrower,
    Pipe,
    Axe,
    Gatling,
    RPG,
    JiuPing,
    WanDao,
    MP7_1,
};

}  // namespace nf
