/*
 * Gathers the registrations of the engine, the framework and the game's own parts into one call,
 * and defines no type itself.
 */
#include "app/AppTypes.h"

#include "enemies/EnemyTypes.h"
#include "engine/EngineTypes.h"
#include "framework/FrameworkTypes.h"
#include "framework/audio/AudioTypes.h"
#include "ingame_ui/InGameUITypes.h"
#include "ingame_ui/tutorials/TeachTypes.h"
#include "level/LevelTypes.h"
#include "level/gears/GearTypes.h"
#include "player/PlayerTypes.h"
#include "player/anim/AnimTypes.h"
#include "player/weapons/WeaponTypes.h"
#include "screens/character/CharacterScreenTypes.h"
#include "screens/rewards/RewardScreenTypes.h"
#include "screens/shop/ShopScreenTypes.h"
#include "screens/workshop/WorkshopScreenTypes.h"
#include "services/ServiceTypes.h"

namespace nf {

// No flag is kept here: a second call runs each function below again, so repeating it is harmless
// only while each of them allows it.
void RegisterAppTypes() {
    RegisterEngineTypes();
    RegisterFrameworkTypes();
    RegisterAudioTypes();
    RegisterLevelTypes();
    RegisterGearTypes();
    RegisterServiceTypes();
    RegisterAnimTypes();
    RegisterPlayerTypes();
    RegisterEnemyTypes();
    RegisterInGameUITypes();
    RegisterTeachTypes();
    RegisterCharacterScreenTypes();
    RegisterRewardScreenTypes();
    RegisterWorkshopScreenTypes();
    RegisterShopScreenTypes();
    RegisterWeaponTypes();
}

}  // namespace nf
