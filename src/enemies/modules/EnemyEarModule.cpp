#include "enemies/modules/EnemyEarModule.h"

#include "config/PlayerRecords.h"
#include "enemies/EnemyBase.h"
#include "enemies/EnemyPart.h"
#include "enemies/modules/EnemyEyeModule.h"
#include "enemies/states/EnemyStateIdle.h"
#include "engine/render/DebugLines.h"
#include "framework/DrawTools.h"

namespace nf {

namespace {

/// Metres beyond which nothing is heard, however loud.
constexpr float kHearingLimit = 30;

// Debug lines from the ear to a noise within its reach: heard, or stopped by a wall. Real seconds that they stay.
constexpr Color kHeardColor = Color::Hex(0x40A0FF), kMuffledColor = Color::Hex(0x808080, 0.7f);
constexpr float kShowSeconds = 1;

}  // namespace

void EnemyEarModule::OnInit() {
    for (const auto& part : Owner->EnemyParts()) {
        if (part && part->PartType == EnemyPartType::Head) {
            earTrans = part->GetTransform();
            break;
        }
    }
    if (!earTrans && !Owner->EnemyParts().empty() && Owner->EnemyParts().front()) {
        earTrans = Owner->EnemyParts().front()->GetTransform();
    }
    if (!earTrans) earTrans = Owner->GetTransform();
}

void EnemyEarModule::OnHearSomething(const Noise& noise) {
    if (!IsAwake() || Owner->EnemyStateEnum() != EnemyState::Idle) return;
    const Vector3 ear = earTrans->Position();
    const float distance = glm::distance(ear, noise.center);
    const NoiseConfig& config = noise.Config();
    if (distance > kHearingLimit || distance > config.Radius) return;
    const bool muffled = !config.IgnoreObstacle && IsViewBlocked(ear, noise.center);
    if (DrawTools::IsOn()) DebugLines::Add(ear, noise.center, muffled ? kMuffledColor : kHeardColor, kShowSeconds);
    if (muffled) return;
    Owner->IdleState->NoiseSeek(noise);
}

}  // namespace nf
