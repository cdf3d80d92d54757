#include "enemies/modules/EnemyEarModule.h"

#include "config/PlayerRecords.h"
#include "enemies/EnemyBase.h"
#include "enemies/EnemyPart.h"
#include "enemies/modules/EnemyEyeModule.h"
#include "enemies/states/EnemyStateIdle.h"

namespace nf {

namespace {

/// Metres beyond which nothing is heard, however loud.
constexpr float kHearingLimit = 30;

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
    if (!config.IgnoreObstacle && IsViewBlocked(ear, noise.center)) return;
    Owner->IdleState->NoiseSeek(noise);
}

}  // namespace nf
