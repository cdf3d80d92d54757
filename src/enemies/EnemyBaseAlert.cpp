/*
 * Fills and drains an enemy's alert gauge, turns a full gauge into a fight, passes the alarm to
 * idle neighbours and decides when the player may assassinate the enemy. Gains and losses go
 * through SetCurAlert, which keeps the level informed. TryEnterFight needs a gauge of 1 and an
 * idle enemy, so ForceBother fills the gauge before calling it. The assassination test asks for
 * the same idle state and so fails once a fight has begun.
 */
#include "config/EnemyRecords.h"
#include "enemies/EnemyBase.h"
#include "enemies/modules/EnemyEyeModule.h"
#include "enemies/states/EnemyStateFight.h"
#include "enemies/states/EnemyStateIdle.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "framework/EventKey.h"
#include "framework/EventTool.h"
#include "framework/LayerTools.h"
#include "level/LevelCore.h"
#include "level/TheLevel.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"

namespace nf {

namespace {

/// A decay this soon after a gain is passed over, in game seconds.
constexpr double kAttenuateDelay = 0.5;

}  // namespace

void EnemyBase::SetCurAlert(float value) {
    const float before = curAlert;
    curAlert = value;
    if (before <= 0 && value > 0) LevelCore::Ins().OnEnemyEnterAlert(Handle<LevelEnemy>(this));
    if (before > 0 && value <= 0) LevelCore::Ins().OnEnemyExitAlert(Handle<LevelEnemy>(this));
}

void EnemyBase::AddFind(float value) {
    // Stamped even when the gauge is already full, so repeated gains keep holding off the decay.
    lastAlertGain = Time::Now();
    SetCurAlert(std::min(curAlert + value, 1.0f));
}

void EnemyBase::AttenuateFind(float value) {
    if (Time::Now() - lastAlertGain <= kAttenuateDelay) return;
    SetCurAlert(std::max(curAlert - value, 0.0f));
}

bool EnemyBase::PlayerWalksOnly() {
    return LevelArea::PlayerWalksOnly().value_or(false);
}

void EnemyBase::TryEnterFight(EnterFightWay way) {
    if (SpecialStatus() == EnemySpecialStatus::Assassin || curAlert < 1 || stateEnum != EnemyState::Idle) return;
    // A player in a walk-only room has no weapon to answer with, so no fight but a boss's begins there.
    if (Config().Type <= 2 && PlayerWalksOnly()) return;
    // Called or hit from out of sight, it still knows where to run.
    EyeModule->OnEnterFight();
    // Set before the change of state, so that the fight state has it from its first moment.
    FightState->way = way;
    ChangeState(*FightState);
    // An enemy roused by Call does not call in turn here, so one alarm does not run on from enemy
    // to enemy.
    if (way == EnterFightWay::FindValueMax || way == EnterFightWay::BeAttacked) HandleCall(HandleCallType::EnterFight);
}

// The gauge stays at 1 even when TryEnterFight refuses, as it does for a lesser enemy while the
// player is in a walk-only room.
void EnemyBase::ForceBother(EnterFightWay way) {
    SetCurAlert(1);
    TryEnterFight(way);
}

void EnemyBase::HandleCall(HandleCallType type) {
    // Only an idle enemy answers, and an answer makes no other enemy idle: with none idle, the level's enemies would
    // be searched in vain, and each fighter of a crowd calls again and again.
    if (idleCount == 0) return;
    const float radius = type == HandleCallType::Ass ? Config().AssCallRange : Config().CallRange;
    for (const Handle<LevelEnemy>& near : LevelCore::Ins().GetEnemysByDistance(GetTransform().Position(), radius)) {
        auto* other = dynamic_cast<EnemyBase*>(near.Get());
        if (other && CanBeCalled(*other)) other->TryBother(EnterFightWay::Call);
    }
}

bool EnemyBase::CanBeCalled(const EnemyBase& other) const {
    if (&other == this || other.stateEnum != EnemyState::Idle || !other.GetObject().IsActiveInHierarchy()) return false;
    const Vector3 from = CenterPoint();
    const Vector3 toOther = other.CenterPoint() - from;
    const float distance = glm::length(toOther);
    // Two centres at the same spot give no direction, and the division below would be by zero.
    if (distance <= 1e-5f) return true;
    return !Physics::Raycast({from, toOther / distance}, distance, LayerTools::EnemyViewObstacleMask, Triggers::Ignore);
}

void EnemyBase::LosePlayerComplete() {
    SetCurAlert(0);
    ChangeState(*IdleState);
    // Health refills in full, so damage dealt before the player got away does not count in the
    // next fight.
    CurHp = CurHpMax;
    IdleState->BackToLevelUnitPos();
}

void EnemyBase::OnAssassin(double damage, bool isDead) {
    IdleState->HandleAssassin(damage, isDead);
}

void EnemyBase::OnAssassinOver() {
    IdleState->HandleAssassinOver();
}

bool EnemyBase::IsOpenToAssassination() const {
    const Handle<PlayerInstance>& player = PlayerCore::Ins().Player();
    if (!player || !CanAss() || stateEnum != EnemyState::Idle) return false;
    if (EyeModule->GetPlayerDistance() > Config().AssDistance) return false;
    if (EyeModule->GetPlayerBodyAngle() <= Config().AssAngle) return false;
    if (SpecialStatus() == EnemySpecialStatus::Assassin || player->IsBanActionStatus()) return false;
    const Transform& body = player->CharacterCtrl() ? player->CharacterCtrl()->GetTransform() : player->GetTransform();
    const Vector3 toEnemy = Flat(GetTransform().Position() - body.Position());
    // Heights are flattened away, so only the heading counts: an enemy 60 degrees off the player's
    // forward passes, one at 90 does not.
    return Angle(Flat(body.Forward()), toEnemy) < 90;
}

void EnemyBase::UpdateAssPoint() {
    if (Time::FrameCount() % 3 != 0 || cullPause) return;
    if (!IsOpenToAssassination()) {
        EventTool::Send(EventKey::OnHideAssPointUI, Handle<EnemyBase>(this));
        return;
    }
    const Vector3 from = PlayerCore::Ins().GetPlayerAimPos();
    const Vector3 toCenter = CenterPoint() - from;
    const float distance = EyeModule->GetPlayerDistance();
    if (glm::length(toCenter) > 1e-5f &&
        Physics::Raycast({from, Normalized(toCenter)}, distance, LayerTools::EnemyViewObstacleMask, Triggers::Ignore)) {
        return;
    }
    // The test above has kept the distance within AssDistance, so the share sent is at most 1: at
    // 1.5 of a range of 3 it is 0.5.
    EventTool::Send(EventKey::OnShowAssPointUI, Handle<EnemyBase>(this), distance / Config().AssDistance);
}

}  // namespace nf
