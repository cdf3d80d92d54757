#include "level/SceneTriggers.h"

#include "engine/core/Fields.h"
#include "level/MapCore.h"
#include "level/MultiTrigger.h"

namespace nf {

void MapTinyAreaTrigger::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("tinyAreaId", tinyAreaId);
    fields.Optional("trigger", trigger);
}

void MapTinyAreaTrigger::OnCreated() {
    if (!trigger) trigger = GetObject().GetComponentInChildren<MultiTrigger>(Inactive::Include);
    trigger->OnTriggerEnterAction.Add({this, [this] { MapCore::Ins().EnterArea(tinyAreaId); }});
}

}  // namespace nf
