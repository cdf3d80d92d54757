// The drops lying in the world, and what the player has picked up: the items had for the first time on this device, and
// those that come only once.
#include "config/Tables.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/AssetMgr.h"
#include "framework/CfgCore.h"
#include "framework/HttpMgr.h"
#include "framework/ResSandbox.h"
#include "framework/SaveCore.h"
#include "framework/audio/AudioCore.h"
#include "framework/ui/UICore.h"
#include "ingame_ui/GameUI.h"
#include "level/LevelCore.h"
#include "level/props/DropReward.h"
#include "protocol/Messages.h"
#include "services/ArmorCore.h"
#include "services/BagCore.h"

namespace nf {
namespace {

// Keeps curDropObjs, the drops lying in the world in the order they were spawned, and turns a
// picked-up drop into a bag item or a piece of armor. Drops enter through SpawnDrop, at login or
// when one falls, and leave when the server agrees to a pick-up, when the list grows too long or
// when the run ends. The first finds, saved on the device, decide whether an item may open the
// detail window.
constexpr const char* kFirstPropGetKey = "FirstPropGetKey";
constexpr const char* kDropTemplate = "Prefab/GearProp/Gear/DropReward";
constexpr const char* kDetailWindow = "ItemDetailUI";
constexpr const char* kPickUpSound = "Shiqudaoju";
/// More than this many drops in the world, and the oldest goes.
constexpr size_t kMostDrops = 20;
/// Items of this type are only counted: they never open the detail window.
constexpr int kCountedItemType = 7;
// Lower ids skip the item table and are not recorded as first finds: 50000 only flies up with the
// sound.
constexpr int kFirstItemId = 50001;

}  // namespace

DropReward& LevelCore::SpawnDrop(int uuid) {
    // Drops outlive the level that they fell in, so they come from the game's pool, not the level's.
    const Handle<DropReward> reward = AssetMgr::LoadObjectSyncWithPool<DropReward>(kDropTemplate);
    // Added at the back, because GenDrop takes the front one for the oldest.
    curDropObjs.push_back({.uuid = uuid, .reward = reward});
    return *reward;
}

void LevelCore::SyncDrops(const protos::LoginResp& login) {
    // The login's list replaces what lies there, so that a second login doubles nothing. The limit
    // on drops is not applied here.
    GamePassClearDrops();
    for (const protos::DropItem& drop : login.drops()) {
        DropReward& reward = SpawnDrop(drop.uuid());
        reward.GetTransform().SetPosition({drop.x(), drop.y(), drop.z()});
        reward.Recover(drop);
    }
}

void LevelCore::GenDrop(const protos::DropItem& drop, Vector3 position) {
    SpawnDrop(drop.uuid()).Gen(drop, position);
    if (curDropObjs.size() <= kMostDrops) return;
    // The new drop is already in: with 20 lying there it makes 21, and one goes. This is a copy,
    // since the erase would leave a reference pointing at another drop.
    const Drop oldest = curDropObjs.front();
    curDropObjs.erase(curDropObjs.begin());
    if (oldest.reward) ResSandbox::RecycleObject(oldest.reward->GetObject());
}

void LevelCore::PickUpDrop(int uuid, Action<bool> done) {
    if (std::ranges::none_of(curDropObjs, [uuid](const Drop& drop) { return drop.uuid == uuid; })) return;
    protos::PickUpDropReq request;
    request.set_uuid(uuid);
    HttpMgr::Post(Cmd::PickUpDrop, request, {this, [this, uuid, done](const protos::PickUpDropResp& reply) {
                                                 // Told either way, so that a refused drop can be tried again.
                                                 const bool agreed = Succeeded(reply);
                                                 // Done before the caller is told, so that the
                                                 // callback finds the list and the bag up to date.
                                                 if (agreed) TakeDrop(uuid, reply);
                                                 done(agreed);
                                             }});
}

void LevelCore::TakeDrop(int uuid, const protos::PickUpDropResp& reply) {
    // Searched for again, because the drop may have gone while the request was under way; a second
    // reply for the same uuid then adds nothing.
    const auto found = std::ranges::find_if(curDropObjs, [uuid](const Drop& drop) { return drop.uuid == uuid; });
    if (found == curDropObjs.end()) return;
    const Handle<Component> reward = found->reward;
    curDropObjs.erase(found);
    if (reward) ResSandbox::RecycleObject(reward->GetObject());
    if (reply.has_prop()) {
        const int itemId = static_cast<int>(reply.prop().id());
        const int count = static_cast<int>(reply.prop().count());
        const bool known = itemId >= kFirstItemId && CfgCore::Configs().TbItemConfig.Contains(itemId);
        // The order matters: FirstGetProp records the id, so it is asked only for known items, but
        // before the type, so that counted items are recorded too. A first find that opens the
        // window goes without the pick-up sound.
        if (known && FirstGetProp(itemId) && CfgCore::GetItem(itemId).ItemType != kCountedItemType) {
            const ItemConfig& item = CfgCore::GetItem(itemId);
            UICore::Ins().Open(kDetailWindow, {item.WatchTemplate, item.Desc, item.Name});
            UICore::Ins().FlyFontItem(itemId, count);
        } else {
            UICore::Ins().FlyFontItem(itemId, count);
            AudioCore::Ins().PlayUI(kPickUpSound);
        }
        BagCore::Ins().AddItemLocal(reply.prop());
    } else if (reply.has_armor()) {
        UICore::Ins().FlyFontItem(reply.armor().armorid(), 1);
        ArmorCore::Ins().AddArmor(reply.armor(), true);
    }
}

void LevelCore::HandleExp(const protos::LevelDropResp& reply) {
    for (const protos::PropItem& item : reply.prop()) BagCore::Ins().AddItemLocal(item);
    // The first entry is read below, so there must be one.
    if (!reply.prop().empty()) {
        UICore::Ins().FlyFontItem(static_cast<int>(reply.prop(0).id()), reply.prop_size());
    }
    if (const Handle<GameUI> hud = GameUI::Get()) hud->GetExp(reply.curlevel(), reply.gainexp(), reply.curexp());
}

// Not a plain question: the first call for an id records it and returns true, and later calls
// return false.
bool LevelCore::FirstGetProp(int itemId) {
    const bool first = std::ranges::find(firstPropGetList, itemId) == firstPropGetList.end();
    if (first) firstPropGetList.push_back(itemId);
    SaveCore::Save(kFirstPropGetKey, firstPropGetList);
    return first;
}

void LevelCore::TryAddOneProp(int propId, int pointId) {
    const auto& once = CfgCore::Configs().TbMissionSpecialIteamConfig;
    // The prop id goes first; the point id is looked up only when the prop is not in the table.
    // With neither listed, nothing is recorded.
    if (once.Contains(propId)) {
        curOncePropList.insert(propId);
    } else if (once.Contains(pointId)) {
        curOncePropList.insert(pointId);
    }
}

}  // namespace nf
