// Drops and pick-ups.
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

bool LevelCore::FirstGetProp(int itemId) {
    // Kept on the device, so that a detail window opens once for each item, across runs.
    if (firstPropGetList.empty()) firstPropGetList = SaveCore::LoadIfExist<std::vector<int>>(kFirstPropGetKey);
    if (std::ranges::find(firstPropGetList, itemId) != firstPropGetList.end()) return false;
    firstPropGetList.push_back(itemId);
    SaveCore::Save(kFirstPropGetKey, firstPropGetList, true);
    return true;
}

}  // namespace nf
