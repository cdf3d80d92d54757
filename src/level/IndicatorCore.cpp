#include "level/IndicatorCore.h"

#include <cmath>

#include "enemies/EnemyBase.h"
#include "engine/core/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "framework/AssetMgr.h"
#include "framework/EventTool.h"
#include "framework/ui/UITools.h"
#include "level/points/LevelEnemy.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"

namespace nf {
namespace {

/// The cosine of the half-angle in front within which a full alert needs no ring: the enemy is in plain sight.
constexpr float kInSightCosine = 0.6f;
constexpr float kTinyLength = 1e-5f;

Vector3 OnGround(Vector3 vector) {
    vector.y = 0;
    return vector;
}

Vector3 UnitOrZero(Vector3 vector) {
    const float length = glm::length(vector);
    return length <= kTinyLength ? Vector3(0) : vector / length;
}

}  // namespace

namespace ScreenDirectionIndicatorTools {

EdgePlace GetArrowIndicatorPositionAndAngle(Vector3 screenPoint, Vector2 centre, Vector2 bounds) {
    Vector3 p = screenPoint - Vector3(centre, 0);
    // Behind the camera, the projection comes out mirrored.
    if (p.z < 0) p = -p;
    const float angle = std::atan2(p.y, p.x);
    const float slope = std::tan(angle);
    float x = p.x > 0 ? bounds.x : -bounds.x;
    float y = slope * x;
    if (y > bounds.y) {
        y = bounds.y;
        x = bounds.y / slope;
    } else if (y < -bounds.y) {
        y = -bounds.y;
        x = -bounds.y / slope;
    }
    return {centre + Vector2(x, y), angle};
}

}  // namespace ScreenDirectionIndicatorTools

float AlertIndicator::GetAngleByDir(Vector3 forward, Vector3 direction) {
    const float squares = glm::dot(forward, forward) * glm::dot(direction, direction);
    float angle = 0;
    if (squares >= 1e-15f) {
        const float cosine = std::clamp(glm::dot(forward, direction) / std::sqrt(squares), -1.0f, 1.0f);
        angle = glm::degrees(std::acos(cosine));
        if (glm::dot(glm::cross(forward, direction), kUp) < 0) angle = -angle;
    }
    if (angle < 0) angle += 360;
    // The 120 degrees in front take the upper half of the ring, the rest the lower.
    if (angle <= 60) return angle / 60 * 90;
    if (angle <= 300) return 90 + (angle - 60) / 240 * 180;
    return 270 + (angle - 300) / 60 * 90;
}

void AlertIndicator::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("root", root);
    fields.Required("effectRoot", effectRoot);
    fields.Required("yellow", yellow);
    fields.Required("red", red);
}

void AlertIndicator::Init(Handle<LevelEnemy> enemy) {
    target = std::move(enemy);
    EventTool::Reg(EventKey::OnEnemyEnterFight, {this, &AlertIndicator::OnEnemyEnterFight});
    effectRoot->SetActive(false);
}

void AlertIndicator::Clear() {
    target = nullptr;
    EventTool::UnReg(EventKey::OnEnemyEnterFight, {this, &AlertIndicator::OnEnemyEnterFight});
    effectRoot->SetActive(false);
}

void AlertIndicator::OnEnemyEnterFight(Handle<EnemyBase> enemy, EnterFightWay way) {
    // Only a fight that the enemy picks is announced; an assassination or a call is not.
    if (target && Handle<LevelEnemy>(enemy) == target && IsAlarming(way)) effectRoot->SetActive(true);
}

bool AlertIndicator::CheckCanShow() {
    const PlayerInstance* player = PlayerCore::Ins().Player().Get();
    const PlayerCharacterCtrl* ctrl = player ? player->CharacterCtrl().Get() : nullptr;
    if (ctrl && ctrl->IsInTimeline()) return false;
    return !UITools::IsNPCTalkShown();
}

bool AlertIndicator::UpdateIndicator() {
    if (!target || target->EnemyStateEnum() == EnemyState::Dead || target->CurAlert() <= 0) return false;
    const float alert = target->CurAlert();

    Vector3 forward, toEnemy;
    if (const PlayerInstance* player = PlayerCore::Ins().Player().Get()) {
        forward = OnGround(player->GetTransform().Forward());
        toEnemy = OnGround(target->GetTransform().Position() - player->GetTransform().Position());
    }
    if (alert < 1) {
        yellow->GetObject().SetActive(true);
        red->SetActive(false);
        yellow->SetFillAmount(alert);
        root->SetActive(CheckCanShow());
    } else {
        yellow->GetObject().SetActive(false);
        red->SetActive(true);
        const bool inSight = glm::dot(UnitOrZero(forward), UnitOrZero(toEnemy)) > kInSightCosine;
        root->SetActive(!inSight && CheckCanShow());
    }

    const float angle = GetAngleByDir(forward, toEnemy);
    if (UiRect* rect = dynamic_cast<UiRect*>(&GetTransform())) rect->SetAnchoredPosition({0, 0});
    // Clockwise on the screen, whose rotations run anticlockwise.
    root->GetTransform().SetEuler({0, 0, -angle});
    effectRoot->GetTransform().SetEuler({0, 0, -angle});
    return true;
}

void IndicatorCore::OnUpdate(float) {
    std::erase_if(indicators, [](const Handle<AlertIndicator>& indicator) { return !indicator; });
    for (const Handle<AlertIndicator>& indicator : std::vector(indicators)) {
        if (indicator && !indicator->UpdateIndicator()) RecycleTip(indicator);
    }
}

Handle<AlertIndicator> IndicatorCore::GenAlertIndicator(Handle<LevelEnemy> enemy) {
    const Handle<AlertIndicator> indicator =
        AssetMgr::LoadObjectSyncWithPool<AlertIndicator>(kAlertIndicatorPath, false);
    SceneObject& object = indicator->GetObject();
    object.SetParent(UITools::IndicatorRoot(), Keep::Local);
    object.GetTransform().SetLocalScale(Vector3(1));
    indicator->Init(std::move(enemy));
    // One with nothing to show would otherwise be shown, and go back to its pool twice.
    if (!indicator->UpdateIndicator()) {
        indicator->Clear();
        AssetMgr::RecycleObject(&object);
        return nullptr;
    }
    object.SetActive(true);
    indicators.push_back(indicator);
    return indicator;
}

void IndicatorCore::RecycleTip(const Handle<AlertIndicator>& indicator) {
    if (!indicator) return;
    const Handle<AlertIndicator> recycled = indicator;  // The argument may be one of the slots emptied below.
    recycled->Clear();
    AssetMgr::RecycleObject(&recycled->GetObject());
    for (Handle<AlertIndicator>& slot : indicators) {
        if (slot == recycled) slot = nullptr;
    }
}

void IndicatorCore::RecycleAll() {
    for (const Handle<AlertIndicator>& indicator : std::vector(indicators)) RecycleTip(indicator);
    indicators.clear();
}

void IndicatorCore::ShowAll(bool show) {
    for (const Handle<AlertIndicator>& indicator : indicators) {
        if (indicator) indicator->GetObject().SetActive(show);
    }
}

}  // namespace nf
