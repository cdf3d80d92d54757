#include "level/points/LevelPointKinds.h"

#include "config/ItemRecords.h"
#include "engine/core/Fields.h"
#include "framework/CfgCore.h"

namespace nf {

void LevelPointGear::Describe(Fields& fields) {
    LevelPoint::Describe(fields);
    fields.Optional("gearType", gearType);
}

std::string LevelPointGear::InstancePath() const {
    if (gearType == GearType::None) return {};
    return "Prefab/GearProp/Gear/" + std::string(NameOf(gearType));
}

void LevelPointProp::Describe(Fields& fields) {
    LevelPoint::Describe(fields);
    fields.Required("propId", propId);
    fields.Optional("propNum", propNum);
    fields.Optional("propType", propType);
    fields.Optional("propGetOdds", propGetOdds);
}

void LevelPointProp::LoadInstance() {
    LevelPoint::LoadInstance();
}

std::string LevelPointProp::InstancePath() const {
    return "Prefab/GearProp/Prop/" + CfgCore::GetItem(propId).Template;
}

bool LevelPointProp::CanTip() const {
    return LevelPoint::CanTip();
}

}  // namespace nf
