/*
 * Fills the engine's type registry with one entry for each listed page, cell, popup and window
 * class, and keeps no state of its own.
 */
#include "screens/shop/ShopScreenTypes.h"

#include "engine/core/Types.h"
#include "screens/shop/BattlePassTask.h"
#include "screens/shop/BattlePassUI.h"
#include "screens/shop/CardGoods.h"
#include "screens/shop/DrawAni.h"
#include "screens/shop/DrawWeaponUI.h"
#include "screens/shop/GiftPackUI.h"
#include "screens/shop/MallPages.h"

namespace nf {

// Must run before a template that names one of these classes is loaded. MallBase, MallItemBase and
// ListeningMallItem have no line, as they serve as bases. MallType5 adds nothing to MallType4 but
// still needs its own line, because registration goes by class.
void RegisterShopScreenTypes() {
    Types::Register<MallUI>();
    Types::Register<MallType1>();
    Types::Register<MallType2>();
    Types::Register<MallType3>();
    Types::Register<MallType4>();
    Types::Register<MallType5>();
    Types::Register<MallType1Item>();
    Types::Register<MallType4Item>();
    Types::Register<MallType5Item>();
    Types::Register<MonthCardItem>();
    Types::Register<LifeTimeCardItem>();
    Types::Register<MallBattlePassItem>();
    Types::Register<VipCardRewardPopup>();
    Types::Register<BeginnerGiftUI>();
    Types::Register<NewPlayerPackUI>();
    Types::Register<BattlePassUI>();
    Types::Register<BattlePassReward>();
    Types::Register<BattlePassAwardItem>();
    Types::Register<BattlePassLastAward>();
    Types::Register<AdvancePassPopup>();
    Types::Register<BattlePassTask>();
    Types::Register<BattlePassTaskItem>();
    Types::Register<DrawWeaponUI>();
    Types::Register<DrawWeaponRule>();
    Types::Register<DrawWeaponAni>();
    Types::Register<DrawAniNode>();
    Types::Register<DrawResultNode>();
    Types::Register<DrawResultItem>();
}

}  // namespace nf
