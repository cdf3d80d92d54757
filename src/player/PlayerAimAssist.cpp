#include "player/PlayerAimAssist.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/host/Screen.h"
#include "engine/render/Camera.h"
#include "framework/Core.h"
#include "framework/DrawTools.h"
#include "framework/EventTool.h"
#include "framework/SettingCore.h"
#include "framework/ui/UITools.h"
#include "level/CameraCore.h"
#include "player/AimAssistTarget.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"

namespace nf {
namespace {

constexpr const char* kEnterTag = "AsmAssistEnter";
constexpr float kLookInput = 0.01f;
/// A target this far from the line of aim, or farther, is never taken.
constexpr float kNoTarget = 100;
constexpr float kTurnDegrees = 0.1f;
/// Nothing sends the frame rate's change, so the pull is that of 45 frames a second.
constexpr size_t kFpsSetting = 1;
/// The damping at the target's very centre; elsewhere the zone's radius, capped at 1, stands in for it.
constexpr float kCentreDamping = 0.01f;

// The zones' debug lines: the pull of a target within reach, the one held, and the slowing of the look around them.
constexpr Color kPullColor = Color::Hex(0xFFE040), kHeldColor = Color::Hex(0xFF3030),
                kDampingColor = Color::Hex(0x40E0E0, 0.6f);
/// A target beyond its reach is drawn this faint.
constexpr float kOutOfReachAlpha = 0.25f;

}  // namespace

void PlayerAimAssist::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("maxMagnetic_Ranges", maxMagnetic_Ranges);
    fields.Optional("maxDamping_Range", maxDamping_Range);
    fields.Optional("enterLerpTime_Range", enterLerpTime_Range);
    fields.Optional("dragFactor_Range", dragFactor_Range);
    fields.Optional("maxExitTime_Range", maxExitTime_Range);
    fields.Optional("exitDisRate_Range", exitDisRate_Range);
    fields.Optional("exitCDTime_Range", exitCDTime_Range);
}

void PlayerAimAssist::OnCreated() {
    player = GetComponent<PlayerInstance>();
    state = AimAssistState::None;
    ReadMode();
    EventTool::Reg(EventKey::OnAimAssistModeChange, {this, &PlayerAimAssist::ReadMode});
}

void PlayerAimAssist::OnEnabled() {
    Core::RegisterUpdate({this, &PlayerAimAssist::Step});
}

void PlayerAimAssist::OnDisabled() {
    Core::UnRegisterUpdate({this, &PlayerAimAssist::Step});
}

void PlayerAimAssist::ReadMode() {
    currentMode = SettingCore::Ins().GetAimAssistMode();
}

float PlayerAimAssist::MaxMagnetic() const {
    return maxMagnetic_Ranges[kFpsSetting] * SettingCore::Ins().GetAimAssetRate();
}

namespace {

/// The player's eye, which the game's camera follows.
const Transform* EyeOf(const PlayerInstance& player) {
    const SceneObject* eye = player.EvCamera().Get();
    return eye ? &eye->GetTransform() : nullptr;
}

}  // namespace

void PlayerAimAssist::Step(float dt) {
    const Transform* view = player ? EyeOf(*player) : nullptr;
    if (currentMode == AimAssistMode::Close || !view || player->CurStatus() != PlayerStatus::Aim) {
        if (state != AimAssistState::None) {
            Scheduler::Stop(rampUp);
            deltaInfos.clear();
            rotateRate = 1;
            targetMagnetic = currentMagnetic = 0;
            targetDamping = currentDamping = 1;
            state = AimAssistState::None;
            target = nullptr;
        }
        aimRotateValue = {};
        return;
    }
    rotateRate = currentDamping;
    while (!deltaInfos.empty() && Time::Now() - deltaInfos.front().time > maxExitTime_Range) deltaInfos.pop_front();
    eye = {view->Position(), view->Forward()};

    switch (state) {
        case AimAssistState::None: Acquire(); break;
        case AimAssistState::Entering:
        case AimAssistState::Enter: Hold(); break;
        case AimAssistState::Exit: CoolDown(dt); break;
    }
    UpdateDamping();
    aimRotateValue = TurnToTarget();
    if (DrawTools::IsOn()) ShowZones();
}

void PlayerAimAssist::ShowZones() const {
    // Each zone is a circle round its target that faces the eye: the cone from the eye through it is what draws the
    // aim.
    for (const Handle<AimAssistTarget>& candidate : PlayerCore::Ins().AimAssistTargets()) {
        if (!candidate || !candidate->GetObject().IsActiveInHierarchy()) continue;
        const Vector3 centre = candidate->GetTransform().Position();
        const Vector3 toEye = eye.origin - centre;
        if (glm::length(toEye) < 1e-3f) continue;
        const Quaternion facing = LookRotation(glm::normalize(toEye));
        const float alpha = candidate->InRange(eye.origin) ? 1 : kOutOfReachAlpha;
        const Color pull = candidate == target ? kHeldColor : kPullColor;
        DrawTools::DrawCircle(centre, facing, candidate->magneticRadius, pull.WithAlpha(alpha));
        DrawTools::DrawCircle(centre, facing, candidate->dampingRadius,
                              kDampingColor.WithAlpha(kDampingColor.a * alpha));
    }
}

void PlayerAimAssist::Acquire() {
    // The target is the one nearest to the line of aim that can see the player. That it can is a ray through whatever
    // stands between, and round a player in a crowd, every one of them is in range: so the rays are cast from the
    // nearest to the line outwards, and the first that reaches the player ends the search.
    candidates.clear();
    const auto& targets = PlayerCore::Ins().AimAssistTargets();
    for (size_t order = 0; order < targets.size(); ++order) {
        const Handle<AimAssistTarget>& candidate = targets[order];
        if (!candidate || !candidate->GetObject().IsActiveInHierarchy()) continue;
        if (!candidate->InRange(eye.origin) || !candidate->Intersect(eye)) continue;
        const float distance = candidate->DistanceToCenter(eye);
        if (distance < kNoTarget) candidates.push_back({distance, order});
    }
    // Of two as near, the earlier is taken.
    std::ranges::sort(candidates, {}, [](const Candidate& each) { return std::pair(each.distance, each.order); });
    target = nullptr;
    for (const Candidate& each : candidates) {
        if (!targets[each.order]->RayPlayer(eye.origin)) continue;
        target = targets[each.order];
        break;
    }
    if (target) rampUp = Scheduler::Start(RampUp(), {.tag = kEnterTag});
}

void PlayerAimAssist::Hold() {
    if (!target || !target->GetObject().IsActiveInHierarchy() || !target->InRange(eye.origin) ||
        !target->Intersect(eye)) {
        Release(AimAssistState::Exit);
        return;
    }
    targetMagnetic = MaxMagnetic() * (1 - target->DistanceToCenter(eye) / target->magneticRadius);
    if (state == AimAssistState::Enter) currentMagnetic = targetMagnetic;
    if (IsDraggedAway()) Release(AimAssistState::Exit);
}

void PlayerAimAssist::CoolDown(float dt) {
    if (currentMode == AimAssistMode::Soft && (atkBtnDown || glm::length(PlayerCore::Ins().RotateDir()) > kLookInput)) {
        currentExitCD = exitCDTime_Range;
    }
    currentExitCD -= dt;
    if (currentExitCD <= 0) state = AimAssistState::None;
}

Task PlayerAimAssist::RampUp() {
    state = AimAssistState::Entering;
    for (float t = 0; t < enterLerpTime_Range; t += Time::Delta(), co_await NextFrame()) {
        const float k = std::clamp(t / enterLerpTime_Range, 0.0f, 1.0f);
        currentMagnetic = targetMagnetic * k;
        currentDamping = targetDamping * k;
    }
    currentMagnetic = targetMagnetic;
    currentDamping = targetDamping;
    state = AimAssistState::Enter;
}

void PlayerAimAssist::Release(AimAssistState next) {
    if (state == AimAssistState::Entering) Scheduler::StopTag(kEnterTag);
    deltaInfos.clear();
    targetMagnetic = currentMagnetic = 0;
    targetDamping = currentDamping = 1;
    currentExitCD = currentMode == AimAssistMode::Soft ? exitCDTime_Range : 0;
    target = nullptr;
    state = next;
}

bool PlayerAimAssist::IsDraggedAway() {
    const Vector2 look = PlayerCore::Ins().RotateDir();
    if (glm::length(look) < kLookInput) return false;
    const auto camera = CameraCore::Ins().EvCamera();
    if (!camera) return false;
    // In the units of the display's canvas, which keeps its whole reference size in view whatever the screen's shape.
    const Vector2 fromCentre = UITools::Convert3DToUI(camera, target->GetTransform().Position());
    deltaInfos.push_back({Time::Now(), glm::length(look * dragFactor_Range - fromCentre) - glm::length(fromCentre)});
    float sum = 0;
    for (const RotateDeltaInfo& info : deltaInfos) {
        if (Time::Now() - info.time <= maxExitTime_Range) sum += info.delta;
    }
    return sum / static_cast<float>(Screen::Width()) > exitDisRate_Range;
}

void PlayerAimAssist::UpdateDamping() {
    if (!target) return;
    const float r = target->DistanceToCenter(eye) / target->dampingRadius;
    const float b = r <= 0 ? kCentreDamping : std::clamp(target->dampingRadius, 0.0f, 1.0f);
    targetDamping = currentDamping = 1 - maxDamping_Range * SettingCore::Ins().GetAimAssetRate() * (1 - b);
}

Vector2 PlayerAimAssist::TurnToTarget() const {
    const auto ctrl = player->CharacterCtrl();
    const Transform* view = EyeOf(*player);
    if (!target || !ctrl || ctrl->CantRotate() || currentMagnetic <= 0 || !view) return {};
    const Vector3 v = target->GetTransform().Position() - eye.origin;
    if (glm::length(v) * glm::length(eye.direction) < 1e-15f) return {};
    const float cosine =
        std::clamp(glm::dot(v, eye.direction) / (glm::length(v) * glm::length(eye.direction)), -1.f, 1.f);
    if (glm::degrees(std::acos(cosine)) <= kTurnDegrees) return {};
    const Quaternion from = view->Rotation();
    const Vector3 toward = ToEuler(Slerp(from, LookRotation(glm::normalize(v)), currentMagnetic));
    const Vector3 now = ToEuler(from);
    return {toward.y - now.y, -(toward.x - now.x)};
}

}  // namespace nf
