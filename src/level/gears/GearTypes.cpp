/*
 * Lists the classes that content can name in one function, several to a call, gears together with
 * the argument records that hold their placement data. It keeps no state of its own.
 */
#include "level/gears/GearTypes.h"

#include "engine/core/Types.h"
#include "level/gears/Boats.h"
#include "level/gears/Containers.h"
#include "level/gears/Doors.h"
#include "level/gears/HomeGears.h"
#include "level/gears/Lift.h"
#include "level/gears/PowerRoom.h"
#include "level/gears/Puzzles.h"
#include "level/gears/SimpleGears.h"
#include "level/props/DropReward.h"
#include "level/props/HomeProps.h"
#include "level/props/NPCBase.h"
#include "level/props/PropKinds.h"
#include "screens/character/BagUI.h"
#include "screens/character/ItemDetailUI.h"

namespace nf {

// A new gear, prop or argument class has to be added to one of these lists before content can use
// it. The grouping is for the reader only: each call just hands over its classes.
void RegisterGearTypes() {
    Types::Register<GearBase, Door_Gear, DoorRotate_Gear, DoorRotateDouble, DoorUpDown_Gear, MenShuan_Gear, Block_Gear,
                    TouMingWall_Gear, TouMingWall_Arg>();
    Types::Register<BaoXianXiang_Gear, QiGuaiXiang_Gear, ShiTi_Gear, GuangGaoBaoXiang_Gear, GuangGaoBaoXiangArg,
                    PiaoFuBaoXiang_Gear, CanBreak_Gear, PoSuiMuXiang_Gear>();
    Types::Register<Audio_Gear, ShowText_Gear, OnlyShowText_Gear, OnlyShow3d_Gear, BedRoomComputer_Gear,
                    GongZuoTai_Gear, YuanZhangShiWuQiang_Gear, Trigger_Gear, Trigger_Arg, RevivePoint_Gear,
                    RevivePointOnce_Gear, BackBedroomComputer_Gear, PlayerWoShiModel_Gear>();
    // The bag window is registered here beside the power switch, as the item detail window is with
    // the props below.
    Types::Register<DianLiShi_Gear, BagUI>();
    Types::Register<PropBase, Prop_Arg, NormalProp, KeyProp, JiuPingProp, ChallengeProp, DuanShouProp, BackHomeProp,
                    DropReward, ItemDetailUI>();
    Types::Register<Elevator_Gear, Elevator_Arg, Wharf_Gear, Whart_Arg, WharfCircle, ChenChuanRuKou_Gear,
                    ChenChuanChuKou_Gear, ChenChuanCircle>();
    // The seven gears of Puzzles.h, then the NPC and its argument record.
    Types::Register<HeiKe_Gear, ManLiMuTiao_Gear, NeedItem_Gear, HeCiYaoShi_Gear, HeCiAnNiu_Gear, HaiDaoWanDao_Gear,
                    LanQiu_Gear, NPCBase, NPC_Arg>();
}

}  // namespace nf
