/*
 * Holds three independent scene components. One passes a trigger contact on to MapCore with its
 * area id, one renews a fire debuff on a living player while they overlap it, and one switches a
 * terrain's children on and off by their distance from the camera. In the last, the quality event
 * sets density and distance, and the per-frame update reads them.
 */
#include "level/SceneTriggers.h"

#include "engine/core/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/EventKey.h"
#include "framework/EventTool.h"
#include "framework/LayerTools.h"
#include "framework/SettingCore.h"
#include "level/CameraCore.h"
#include "level/MapCore.h"
#include "level/MultiTrigger.h"
#include "player/PlayerAttr.h"
#include "player/PlayerBuff.h"
#include "player/PlayerCore.h"

namespace nf {

void MapTinyAreaTrigger::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("tinyAreaId", tinyAreaId);
    fields.Optional("trigger", trigger);
}

void MapTinyAreaTrigger::OnCreated() {
    // Inactive objects are searched too, so a trigger that is switched off at creation is still
    // found.
    if (!trigger) trigger = GetObject().GetComponentInChildren<MultiTrigger>(Inactive::Include);
    trigger->OnTriggerEnterAction.Add({this, [this] { MapCore::Ins().EnterArea(tinyAreaId); }});
}

void SceneFireTrap::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("time", time);
    fields.Required("damage", damage);
}

void SceneFireTrap::OnTriggerStay(Collider& other) {
    if (other.GetObject().Layer() != LayerTools::PlayerLayer) return;
    PlayerCore& player = PlayerCore::Ins();
    if (player.PlayerAttr().Hp <= 0) return;
    player.AddBuff(PlayerBuffType::Debuff_Fire, time, damage, 0);
}

void SceneTerrainQuality::OnEnabled() {
    // Applied once by hand, because the event reports only later changes. Without it the distance
    // would still be 0 at first and hide the details.
    ApplyQuality();
    EventTool::Reg(EventKey::QualityChange, {this, &SceneTerrainQuality::ApplyQuality});
}

void SceneTerrainQuality::OnDisabled() {
    EventTool::UnReg(EventKey::QualityChange, {this, &SceneTerrainQuality::ApplyQuality});
}

void SceneTerrainQuality::ApplyQuality() {
    switch (SettingCore::Ins().GetSetting().quality) {
        case GraphicQuality::Low:
            detailDensity = 0.1f;
            detailDistance = 15;
            break;
        case GraphicQuality::Medium:
            detailDensity = 0.3f;
            detailDistance = 20;
            break;
        default:
            detailDensity = 1;
            detailDistance = 30;
            break;
    }
}

void SceneTerrainQuality::OnUpdate(float) {
    const Handle<Camera> camera = CameraCore::Ins().EvCamera();
    if (!camera) return;
    const Vector3 eye = camera->GetTransform().Position();
    const int count = GetObject().ChildCount();
    // Every n-th detail is kept, so that a lower density thins them out evenly.
    const int every = std::max(1, static_cast<int>(std::lround(1 / std::max(detailDensity, 0.01f))));
    // A density of 0.1 keeps every 10th child. 0.3 gives 1 / 0.3 = 3.33, rounded to 3, so a third
    // are kept. 1 keeps them all.
    for (int i = 0; i < count; ++i) {
        SceneObject& detail = *GetObject().ChildAt(i);
        const bool kept = i % every == 0;
        detail.SetActive(kept && glm::distance(detail.GetTransform().Position(), eye) <= detailDistance);
    }
}

}  // namespace nf
