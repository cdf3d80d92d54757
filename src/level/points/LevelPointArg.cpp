#include "level/points/LevelPointArg.h"
#include "engine/scene/Transform.h"

#include "engine/core/Fields.h"
#include "engine/physics/Collider.h"
#include "framework/LayerTools.h"
#include "level/points/LevelPoint.h"

namespace nf {

void LevelPointArg::Describe(Fields& fields) {
    Object::Describe(fields);
    fields.Optional("initStatus", initStatus);
    fields.Optional("pointId", pointId);
    fields.Optional("Int1Arg", Int1Arg);
    fields.Optional("Int2Arg", Int2Arg);
    fields.Optional("Float1Arg", Float1Arg);
    fields.Optional("Float2Arg", Float2Arg);
    fields.Optional("Str1Arg", Str1Arg);
    fields.Optional("Str2Arg", Str2Arg);
    fields.Optional("Bool1Arg", Bool1Arg);
    fields.Optional("Bool2Arg", Bool2Arg);
    fields.Optional("MapLayer", MapLayer);
}

void ReviveScenes::Describe(Fields& fields) {
    fields.Required("gameProgress", gameProgress);
    fields.Required("sceneName", sceneName);
}

void TimelineTransport_Arg::Describe(Fields& fields) {
    LevelPointArg::Describe(fields);
    fields.Optional("scenes", scenes);
}

std::string TimelineTransport_Arg::SceneAt(int gameProgress) const {
    const auto found = std::ranges::find(scenes, gameProgress, &ReviveScenes::gameProgress);
    return found == scenes.end() ? std::string() : found->sceneName;
}

void RevivePoint_Arg::Describe(Fields& fields) {
    TimelineTransport_Arg::Describe(fields);
    fields.Optional("isRoomRevive", isRoomRevive);
    fields.Optional("timelinePos", timelinePos);
    fields.Optional("timelineRot", timelineRot);
    fields.Optional("pos", pos);
    fields.Optional("scale", scale);
    fields.Optional("rot", rot);
    fields.Optional("boxCenter", boxCenter);
    fields.Optional("boxSize", boxSize);
}

void RevivePoint_Arg::Recover_ToIns(LevelPoint& point) {
    const Handle<PointBase> gear = point.Instance();
    if (!gear) return;
    Transform& placement = gear->GetTransform();
    placement.SetPosition(pos);
    placement.SetLocalScale(scale);
    placement.SetEuler(rot);
    if (const Handle<BoxCollider> box = gear->GetComponent<BoxCollider>()) {
        box->SetSize(boxSize);
        box->SetCenter(boxCenter);
    }
    // Only the gear itself: what is below it keeps its own layer.
    gear->GetObject().SetLayer(LayerTools::LevelAreaTriggerLayer);
}

}  // namespace nf
