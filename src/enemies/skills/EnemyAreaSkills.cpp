/*
 * Attacks that hurt the player by place or touch (a cone, a roar, a flame and boss lasers), and
 * the phase in which a ghost walks at the player. Releases, stages and named events open and close
 * each effect, and damage goes through SkillHurtPlayer(). Those that hurt repeatedly keep their
 * own time of the last hit. EnemySkillModule calls OnBreak() at every end of a release, the normal
 * one included, so whatever a release leaves open has to be closed there.
 */
#include "enemies/skills/EnemyAreaSkills.h"

#include "enemies/BossEnemy.h"
#include "enemies/EnemyBase.h"
#include "enemies/EnemyKinds.h"
#include "enemies/modules/EnemyEyeModule.h"
#include "enemies/modules/EnemyMoveModule.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "framework/LayerTools.h"
#include "level/ParticleCore.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"

namespace nf {
namespace {

constexpr int kLaserStage = 1;
/// The phase's stage in which the ghost walks at the player.
constexpr int kPhaseWalkStage = 1;
constexpr const char* kFlameEffect = "QingJieZhe_PenHuoZhiShe";

// For the attacks that may land several times within one release: cone, flame and lasers. The roar
// strikes once for each event and passes the default flags.
constexpr EnemyHurtPlayerFlag kRepeat{.canHurtRepeat = true};

}  // namespace

// The cone.

void EnemyConeSkill::Describe(Fields& fields) {
    EnemyAttackSkill::Describe(fields);
    fields.Optional("rangeTotal", rangeTotal);
    fields.Optional("angle", angle);
    fields.Optional("attackInterval", attackInterval);
}

void EnemyConeSkill::OnRelease(int index) {
    EnemyAttackSkill::OnRelease(index);
    _canAttack = false;
    // The first look in the window hurts at once.
    _curInterval = 0;
}

// The event only opens and closes the window; the hits themselves come from OnUpdate().
void EnemyConeSkill::OnReceiveDamageEvent(bool start, const std::string&) {
    _canAttack = start;
}

bool EnemyConeSkill::IsPlayerInArea() const {
    const Vector3 from = owner->GetTransform().Position();
    const Vector3 toPlayer = PlayerCore::Ins().GetPlayerPos() - from;
    // The angle is measured to either side of forward, so a value of 30 covers a cone 60 degrees
    // wide. Neither test is flattened, so a difference in height counts towards both the angle and
    // the distance.
    return Angle(owner->GetTransform().Forward(), toPlayer) <= angle && glm::length(toPlayer) <= rangeTotal;
}

void EnemyConeSkill::OnUpdate(float dt) {
    EnemyAttackSkill::OnUpdate(dt);
    if (!_canAttack || !owner || !PlayerCore::Ins().Player() || !IsPlayerInArea()) return;
    // _curInterval holds the time of the last hit, not a duration. With an attackInterval of 0.5
    // and a hit at 12.0, the next can land from 12.5 on.
    if (Time::Now() - _curInterval < attackInterval) return;
    _curInterval = Time::Now();
    SkillHurtPlayer(EnemyHitPlayerType::Player, kRepeat);
}

void EnemyConeSkill::OnBreak() {
    EnemyAttackSkill::OnBreak();
    // Skills waiting in the pool are updated too, so a window left open by a release cut short
    // would go on hurting the player.
    _canAttack = false;
}

// The roar.

void ZhanZhengKongJu2HouJiao::Describe(Fields& fields) {
    EnemyAttackSkill::Describe(fields);
    fields.Optional("rangeTotal", rangeTotal);
    fields.Optional("force", force);
}

void ZhanZhengKongJu2HouJiao::OnReceiveCustomEvent(const std::string& name) {
    if (name != "Shoot" || !owner) return;
    const Vector3 away = PlayerCore::Ins().GetPlayerPos() - owner->GetTransform().Position();
    if (glm::length(away) > rangeTotal) return;
    if (const auto ctrl = PlayerCore::Ins().PlayerCtrl()) {
        // The push has the same strength close by as at the edge of rangeTotal, and follows the
        // line between the two positions, height included. It is given before the hit and does not
        // depend on its result.
        ctrl->CharacterMovement().AddForce(Normalized(away) * force, ForceMode::VelocityChange);
    }
    SkillHurtPlayer(EnemyHitPlayerType::Player, {});
}

// The flame.

void QingJieZheZhiSheSkill::Describe(Fields& fields) {
    EnemyAttackSkill::Describe(fields);
    fields.Optional("intervalTime", intervalTime);
}

void QingJieZheZhiSheSkill::OnReadyRelease() {
    EnemyAttackSkill::OnReadyRelease();
    // The effect starts while the skill is still getting ready; the clock for its damage starts
    // only in OnRelease().
    OnPlayEffect(kFlameEffect, *owner->GetPoint(0), true, true);
}

void QingJieZheZhiSheSkill::OnRelease(int index) {
    EnemyAttackSkill::OnRelease(index);
    // Starts the wait at the release, so the flame does not hurt at first touch: with an
    // intervalTime of 0.3 and a release at 5.0, touches count only after 5.3.
    hurtTime = Time::Now();
}

HurtPlayerResult QingJieZheZhiSheSkill::SkillHurtPlayer(EnemyHitPlayerType, EnemyHurtPlayerFlag) {
    if (Time::Now() - hurtTime <= intervalTime) return HurtPlayerResult::Miss;
    // A guard does not stop the flame, so the kind of touch is not asked.
    const HurtPlayerResult result = EnemyAttackSkill::SkillHurtPlayer(EnemyHitPlayerType::Player, kRepeat);
    // The clock restarts whatever the result was, so an attempt that did no harm also uses up the
    // interval.
    hurtTime = Time::Now();
    return result;
}

// The beam and the lasers.

void JiGuang::OnTriggerStay(Collider& other) {
    // The beam has no owner until FireLaser() gives it one, and touches before that are dropped.
    if (other.GetObject().Layer() != LayerTools::PlayerGetHitLayer || !owner) return;
    owner->OnBeamTouch(other);
}

void EnemyLaserSkill::OnBeamTouch(Collider&) {
    // A stay is reported again and again while the beam overlaps the player, so this interval
    // alone sets the pace of the damage.
    if (Time::Now() - lastHitTime <= interval) return;
    lastHitTime = Time::Now();
    SkillHurtPlayer(EnemyHitPlayerType::Player, kRepeat);
}

bool EnemyLaserSkill::IsFiring() const {
    return Scheduler::IsRunning(laserTask);
}

void EnemyLaserSkill::StartLaser() {
    // A second start replaces the running task, so two tasks never aim beams for the same skill.
    Scheduler::Stop(laserTask);
    laserTask = Scheduler::Start(FireLaser());
}

void EnemyLaserSkill::StopLaser() {
    // FireLaser() loops without an end of its own and has to be stopped here. The call must also
    // be harmless when nothing is firing, since OnBreak() makes it again after a stage or an event
    // has already stopped the laser.
    Scheduler::Stop(laserTask);
    laserTask = 0;
    OnStopEffect(kEffect);
    effect = nullptr;
}

void EnemyLaserSkill::SetWeakOpen(bool open) const {
    // The weak point belongs to two unrelated boss types, so both are tried; for another owner
    // nothing happens.
    if (const auto first = Handle<EnemyBase>(owner).As<ZhanZhengKongJu1>()) first->weakOpen = open;
    if (const auto second = Handle<EnemyBase>(owner).As<ZhanZhengKongJu2>()) second->weakOpen = open;
}

Task EnemyLaserSkill::FireLaser() {
    effect = OnPlayEffect(kEffect, *owner->GetPoint(LaserPoint()), true, false);
    if (effect && effect->GetObject().ChildCount() > 0) {
        // The touching volume sits on the effect's first child. Without this link its touches
        // would find no skill to report to.
        if (const auto beam = effect->GetObject().ChildAt(0)->GetComponent<JiGuang>()) {
            beam->owner = Handle<JiGuangSkill>(this);
        }
    }
    while (true) {
        AimBeam();
        co_await NextFrame();
    }
}

void EnemyLaserSkill::AimBeam() {
    // The body turns over the following frames, and the beam follows the firing point rather than
    // the player, so a moving player can keep ahead of it. The turn is asked for even when there
    // is no effect to place.
    owner->MoveModule->SetRotateDir(Flat(PlayerCore::Ins().GetPlayerPos() - owner->GetTransform().Position()));
    const Transform& point = *owner->GetPoint(LaserPoint());
    const Vector3 forward = LevelBeam() ? Normalized(Flat(point.Forward())) : point.Forward();
    const auto hit = Physics::Raycast({point.Position(), forward}, kReach, LayerTools::EnemyBossLaserDetectMask);
    float length = hit ? hit->distance : kReach;
    // The ray stops on the surface of the player's body, where the beam's volume would only graze it; the beam goes
    // on into the body, so that it touches it however far away the player stands.
    if (hit && hit->collider && hit->GetObject().Layer() == LayerTools::PlayerGetHitLayer) length += kIntoBody;
    if (!effect || effect->GetObject().ChildCount() == 0) return;
    effect->GetTransform().SetPosition(point.Position());
    effect->GetTransform().SetRotation(point.Rotation());
    Transform& beam = effect->GetObject().ChildAt(0)->GetTransform();
    beam.SetLocalPosition(Vector3(0));
    beam.SetLocalRotation(Quaternion(1, 0, 0, 0));
    // Only z is stretched, by the length in metres, which fits a child one unit long. A wall at 8
    // m gives a scale of 8; with nothing hit it is kReach.
    beam.SetLocalScale({1, 1, length});
}

void EnemyLaserSkill::OnBreak() {
    EnemyAttackSkill::OnBreak();
    StopLaser();
}

void ZhanZhengKongJu1JiGuang::Describe(Fields& fields) {
    EnemyLaserSkill::Describe(fields);
    fields.Optional("interval", interval);
}

void ZhanZhengKongJu1JiGuang::OnStageEnter(const EnemySkillStage&) {
    if (CurStageIndex() != kLaserStage) return;
    StartLaser();
    SetWeakOpen(true);
}

void ZhanZhengKongJu1JiGuang::OnStageEnd(const EnemySkillStage&) {
    // The weak point stays open until the release is over.
    if (CurStageIndex() == kLaserStage) StopLaser();
}

void ZhanZhengKongJu1JiGuang::OnBreak() {
    EnemyLaserSkill::OnBreak();
    // Lets the first touch of the next release hurt without waiting out the interval from this
    // one.
    lastHitTime = 0;
    SetWeakOpen(false);
}

void ZhanZhengKongJu2JiGuang::Describe(Fields& fields) {
    EnemyLaserSkill::Describe(fields);
    fields.Optional("interval", interval);
}

// This laser goes by events instead of stages, and its weak point closes together with the beam.
// OnBreak() covers a release that ends before "End" arrives.
void ZhanZhengKongJu2JiGuang::OnReceiveCustomEvent(const std::string& name) {
    if (name == "Shoot") {
        StartLaser();
        SetWeakOpen(true);
    } else if (name == "End") {
        StopLaser();
        SetWeakOpen(false);
    }
}

void ZhanZhengKongJu2JiGuang::OnBreak() {
    EnemyLaserSkill::OnBreak();
    SetWeakOpen(false);
}

// The ghost's phase.

AiYuanYouHun* AiYuanYouHunXuHua::Ghost() const {
    // Null when there is no owner or it is another kind of enemy, so callers test the result.
    return dynamic_cast<AiYuanYouHun*>(owner.Get());
}

void AiYuanYouHunXuHua::StopWalking() const {
    if (owner && owner->MoveModule) owner->MoveModule->StopMove();
}

void AiYuanYouHunXuHua::OnRelease(int index) {
    EnemySkillBase::OnRelease(index);
    // Drops any path left from before the release, so the ghost stands until the walking stage.
    // The flag is set at once, while the tween waits for its event.
    StopWalking();
    if (AiYuanYouHun* ghost = Ghost()) ghost->inXuhua = true;
}

void AiYuanYouHunXuHua::OnReceiveCustomEvent(const std::string& name) {
    if (name != "InXuHua") return;
    if (AiYuanYouHun* ghost = Ghost()) ghost->TweenEnterXuHua();
}

void AiYuanYouHunXuHua::OnUpdate(float dt) {
    EnemySkillBase::OnUpdate(dt);
    if (!IsReleased() || CurStageIndex() != kPhaseWalkStage || !owner) return;
    // The eye runs before the skills and may have set this in the same frame; through the phase
    // the ghost counts as seeing the player.
    owner->EyeModule->FightLosePlayer = false;
    // Asked anew at each update, because the target moves.
    owner->MoveModule->MoveNav(PlayerCore::Ins().GetPlayerPos(), EnemyMoveStyle::Walk);
}

void AiYuanYouHunXuHua::OnStageEnter(const EnemySkillStage&) {
    if (CurStageIndex() > kPhaseWalkStage) StopWalking();
}

void AiYuanYouHunXuHua::OnBreak() {
    EnemySkillBase::OnBreak();
    if (AiYuanYouHun* ghost = Ghost()) {
        ghost->inXuhua = false;
        // Runs at every end, even if the event that starts the entering tween never came.
        ghost->TweenExitXuHua(false);
    }
    StopWalking();
}

}  // namespace nf
