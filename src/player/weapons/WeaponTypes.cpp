/*
 * Registers the weapon component classes with Types in a single call; a further class that
 * templates are to name belongs in this list.
 */
#include "player/weapons/WeaponTypes.h"

#include "engine/core/Types.h"
#include "player/weapons/Explosive.h"
#include "player/weapons/JiuPing.h"
#include "player/weapons/MeleeBase.h"
#include "player/weapons/ShotGunBase.h"
#include "player/weapons/ThrowerBase.h"

namespace nf {

void RegisterWeaponTypes() {
    Types::Register<PlayerWeaponBase, DesertEagle_1, ShotGunBase, ThrowerBase, Gatling, RPG, RPGMissle, JiuPing,
                    JiuPingAmmo, MeleeBase>();
}

}  // namespace nf
