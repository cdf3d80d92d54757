/*
 * Makes the components of the in-game interface known to the type registry, so that templates and
 * data can create them by name. Each call takes the classes of one or a few related headers.
 */
#include "ingame_ui/InGameUITypes.h"

#include "engine/core/Types.h"
#include "ingame_ui/DeadUI.h"
#include "ingame_ui/ElevatorUI.h"
#include "ingame_ui/GameUI.h"
#include "ingame_ui/GameUIBoat.h"
#include "ingame_ui/GameUIControls.h"
#include "ingame_ui/GameUIHpBar.h"
#include "ingame_ui/GameUIHurtFly.h"
#include "ingame_ui/GameUIMenu.h"
#include "ingame_ui/GameUIObjective.h"
#include "ingame_ui/GameUIPrompts.h"
#include "ingame_ui/GameUIStatus.h"
#include "ingame_ui/GameUIWeaponWheel.h"
#include "ingame_ui/GivingThanks.h"
#include "ingame_ui/MapUI.h"
#include "ingame_ui/UISwipeArea.h"
#include "ingame_ui/talk/NPCTalkUI.h"
#include "ingame_ui/talk/OneDrawGameUI.h"

namespace nf {

// A new component of this folder needs its place in one of these lists before data can name it.
// Plain records such as GivingThanksInfo are not listed: they are no components, and are read as
// fields of the component that holds them.
void RegisterInGameUITypes() {
    Types::Register<GameUI, GameUIControls, GameUICtrlBtns, UISwipeArea, GameUIMenu, GameUIObjective,
                    GameUITargetTip>();
    Types::Register<GameUIPrompts, GameUIInteractBtn, GameUIAssBtn, GameUIHurtFly>();
    Types::Register<GameUIAmmo, GameUIScreenEffects, GameUIExpBar, GameUIPlayerArea, GameUIPlayerBuff,
                    PlayerBuffCtrl>();
    Types::Register<GameUIHpBar, GameUIHpBarCtrl, GameUIEnemyBuff, GameUIBoatControl, GameUIBoatRotateSlider>();
    Types::Register<GameUIWeaponWheel, GameUIWeaponSlot, GameUIWheelBtn, GameUIAimer>();
    Types::Register<DeadUI, CompletedUI, ElevatorUI, GivingThanks, GivingThanksAni>();
    Types::Register<MapUI, MapItem>();
    Types::Register<NPCTalkUI, OneDrawGameUI, OneDrawGameNode, OneDrawGameLink>();
}

}  // namespace nf
