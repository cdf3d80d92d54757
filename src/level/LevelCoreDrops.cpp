// What the player has picked up: the items had for the first time on this device, and those that come only once.
#include "config/Tables.h"
#include "framework/CfgCore.h"
#include "framework/HttpMgr.h"
#include "framework/SaveCore.h"
#include "level/LevelCore.h"
#include "protocol/Messages.h"
#include "services/ArmorCore.h"
#include "services/BagCore.h"

namespace nf {
namespace {

constexpr const char* kFirstPropGetKey = "FirstPropGetKey";

}  // namespace

void LevelCore::PickUpDrop(int uuid, Action<bool> done) {
    protos::PickUpDropReq request;
    request.set_uuid(uuid);
    HttpMgr::Post(Cmd::PickUpDrop, request, {this, [done](const protos::PickUpDropResp& reply) {
                                                 const bool agreed = Succeeded(reply);
                                                 done(agreed);
                                                 if (!agreed) return;
                                                 if (reply.has_armor()) {
                                                     ArmorCore::Ins().AddArmor(reply.armor(), true);
                                                 } else if (reply.has_prop()) {
                                                     BagCore::Ins().AddItemLocal(reply.prop());
                                                 }
                                             }});
}

void LevelCore::GenDrop(const protos::DropItem&, Vector3) {}

void LevelCore::HandleExp(const protos::LevelDropResp&) {}

bool LevelCore::FirstGetProp(int itemId) {
    const bool first = std::ranges::find(firstPropGetList, itemId) == firstPropGetList.end();
    if (first) firstPropGetList.push_back(itemId);
    SaveCore::Save(kFirstPropGetKey, firstPropGetList);
    return first;
}

void LevelCore::TryAddOneProp(int propId, int pointId) {
    const auto& once = CfgCore::Configs().TbMissionSpecialIteamConfig;
    if (once.Contains(propId)) {
        curOncePropList.insert(propId);
    } else if (once.Contains(pointId)) {
        curOncePropList.insert(pointId);
    }
}

}  // namespace nf
