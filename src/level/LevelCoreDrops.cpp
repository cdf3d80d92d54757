// What the player has picked up: the items had for the first time on this device, and those that come only once.
#include "config/Tables.h"
#include "framework/CfgCore.h"
#include "framework/SaveCore.h"
#include "level/LevelCore.h"

namespace nf {
namespace {

constexpr const char* kFirstPropGetKey = "FirstPropGetKey";

}  // namespace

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
