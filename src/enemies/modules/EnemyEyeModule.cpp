#include "enemies/modules/EnemyEyeModule.h"

#include "config/EnemyRecords.h"
#include "enemies/EnemyBase.h"
#include "enemies/EnemyPart.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "framework/DrawTools.h"
#include "framework/LayerTools.h"
#include "framework/TimeTools.h"
#include "framework/ui/LoadingUI.h"
#include "level/points/LevelPointKinds.h"
#include "player/EntryGetter.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"

namespace nf {

namespace {

/// Seconds out of sight after which a fight is given up.
constexpr float kLosePlayerSeconds = 10;

// The view cone's debug lines: resting, watching the player, and fighting.
constexpr Color kUnseenColor = Color::Hex(0x40E060), kSeenColor = Color::Hex(0xFFC020),
                kFightColor = Color::Hex(0xFF3030);
/// Just above the floor, so that a cone drawn there is not lost in it.
constexpr float kFloorLift = 0.05f;

/// In degrees, 0 when either is too short to have a direction.
float PlaneAngle(Vector3 from, Vector3 to) {
    if (glm::length(from) * glm::length(to) < 1e-15f) return 0;
    return Angle(from, to);
}

}  // namespace

bool IsViewBlocked(Vector3 from, Vector3 to) {
    // Stops short of the target, which often lies on a floor or against a wall: that surface hides nothing.
    constexpr float kSurfaceMargin = 0.05f;
    const Vector3 way = to - from;
    const float distance = glm::length(way);
    if (distance <= kSurfaceMargin) return false;
    return Physics::Raycast({from, way / distance}, distance - kSurfaceMargin, LayerTools::EnemyViewObstacleMask,
                            Triggers::Ignore)
        .has_value();
}

void EnemyEyeModule::OnInit() {
    lastUpdateViewTime = Time::Now();
    for (const auto& part : Owner->EnemyParts()) {
        if (part && part->PartType == EnemyPartType::Head) {
            eyeTrans = part->GetTransform();
            break;
        }
    }
    if (Owner->EnemyEye()) eyeTrans = Owner->EnemyEye();
    if (!eyeTrans) eyeTrans = Owner->GetTransform();
}

void EnemyEyeModule::Reset() {
    FightLosePlayer = false;
    losePlayerTime = 0;
}

void EnemyEyeModule::OnEnterFight() {
    PlayerResiduePos = PlayerCore::Ins().GetPlayerPos();
    FightLosePlayer = false;
    losePlayerTime = 0;
}

void EnemyEyeModule::MeasureFromBody() {
    const Vector3 player = PlayerCore::Ins().GetPlayerPos();
    const Transform& body = Owner->GetTransform();
    playerDistance = glm::distance(player, body.Position());
    playerBodyDirOnPlane = Flat(player - body.Position());
    const Vector3 forward = body.Forward();
    const float angle = PlaneAngle(playerBodyDirOnPlane, Flat(forward));
    const float side = glm::dot(kUp, glm::cross(playerBodyDirOnPlane, forward));
    playerBodyAngleSign = side < 0 ? -angle : angle;
}

void EnemyEyeModule::OnUpdate(float dt) {
    if (!IsAwake() || TimeTools::IsPause() || LoadingUI::IsOpen()) return;
    MeasureFromBody();
    // The cone follows the eye as the animation has left it: its local y is where it looks.
    const Vector3 player = PlayerCore::Ins().GetPlayerPos();
    playerAngle = PlaneAngle(Flat(eyeTrans->Up()), Flat(player - eyeTrans->Position()));
    if (Owner->IsDead() || PlayerCore::Ins().IsPlayerDead()) return;
    if (DrawTools::IsOn()) ShowSight();
    if (Owner->EnemyStateEnum() == EnemyState::Idle) {
        Watch();
    } else if (Owner->EnemyStateEnum() == EnemyState::Fight) {
        Track(dt);
    }
}

void EnemyEyeModule::ShowSight() const {
    // On the floor, where the cone reads from the player's eye; it turns with the eye, not with the body.
    const EnemyConfig& config = Owner->Config();
    const Vector3 floor = Owner->GetTransform().Position() + kUp * kFloorLift;
    const Quaternion level = DrawTools::OnTheFloor(eyeTrans->Up());
    const bool fighting = Owner->EnemyStateEnum() == EnemyState::Fight;
    const Color color = fighting ? kFightColor : IsPlayerInRange() && IsRaycastHitPlayer() ? kSeenColor : kUnseenColor;
    if (config.ViewAngle >= 360) {
        DrawTools::DrawCircle(floor, level, config.ViewDistance, color);
    } else {
        DrawTools::DrawSector(floor, level, config.ViewDistance, config.ViewAngle, color);
    }
    // Beyond this ring a fight is given up at once.
    if (fighting) DrawTools::DrawCircle(floor, level, Owner->MonsterForceLostDistance(), color.WithAlpha(0.5f));
}

void EnemyEyeModule::Watch() {
    if (Owner->EnemyPoint().useSpecialAnim) return;
    const EnemyConfig& config = Owner->Config();
    if (Time::Now() - lastUpdateViewTime <= config.FoundInterval) return;
    lastUpdateViewTime = Time::Now();
    const float gain = GetAddFindValue();
    if (IsPlayerInRange() && gain > 0 && IsRaycastHitPlayer()) {
        Owner->AddFind(gain);
    } else {
        Owner->AttenuateFind(config.FoundAttenuate);
    }
}

void EnemyEyeModule::Track(float dt) {
    const Vector3 player = PlayerCore::Ins().GetPlayerPos();
    const bool boss = Owner->Config().Type > 2;
    if (!boss && EnemyBase::PlayerWalksOnly()) {
        // Into a walk-only room, where the player cannot fight, no enemy but a boss follows: it goes back to its post.
        FightLosePlayer = false;
        losePlayerTime = 0;
        Owner->LosePlayerComplete();
        return;
    }
    if (boss || !Owner->CanLosePlayer()) {
        FightLosePlayer = false;
        losePlayerTime = 0;
        PlayerResiduePos = player;
        return;
    }
    if (IsPlayerInFightRange() && IsRaycastHitPlayer()) {
        FightLosePlayer = false;
        PlayerResiduePos = player;
        losePlayerTime = 0;
    } else if (!IsPlayerInFightRange()) {
        Owner->LosePlayerComplete();
    } else {
        FightLosePlayer = true;
        losePlayerTime += dt;
        if (losePlayerTime >= kLosePlayerSeconds) {
            losePlayerTime = 0;
            Owner->LosePlayerComplete();
        }
    }
}

bool EnemyEyeModule::IsPlayerInRange() const {
    const EnemyConfig& config = Owner->Config();
    return playerDistance <= config.ViewDistance && playerAngle <= config.ViewAngle * 0.5f;
}

bool EnemyEyeModule::IsPlayerInFightRange() const {
    return playerDistance <= Owner->MonsterForceLostDistance();
}

bool EnemyEyeModule::IsRaycastHitPlayer() const {
    const Handle<PlayerInstance>& player = PlayerCore::Ins().Player();
    if (!player || !player->CharacterCtrl()) return false;
    const Vector3 target = player->CharacterCtrl()->GetTransform().TransformPoint(player->GetPlayerRayPoint());
    return !IsViewBlocked(eyeTrans->Position(), target);
}

float EnemyEyeModule::GetAddFindValue() const {
    const EnemyConfig& config = Owner->Config();
    const float range = config.ViewDistance, halfCone = config.ViewAngle * 0.5f;
    const float distanceShare = range > 0 ? Clamp01(std::max(range - playerDistance, 0.0f) / range) : 0;
    const float angleShare =
        halfCone > 0 ? Clamp01((playerAngle > halfCone ? 0 : halfCone - playerAngle) / halfCone) : 0;
    const auto ctrl = PlayerCore::Ins().PlayerCtrl();
    const float posture = ctrl && ctrl->IsCrouching() ? 0.4f : 1;
    const float strength = config.ViewStrength * (0.7f * distanceShare + 0.3f * angleShare) * posture;
    if (strength < 0.05f) return 0;
    return strength * 0.07f * (1 - EntryGetter::GetTalentEnemyAlertSpeedReduce());
}

void MuZhuangGuaiEyeModule::OnUpdate(float) {
    if (!IsAwake()) return;
    MeasureFromBody();
}

}  // namespace nf
