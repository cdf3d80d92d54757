/*
 * Runs what an engaged enemy does around its attacks as coroutines in four numbered routines, with
 * specialStatus marking which of them holds the enemy. EnterState() begins with a boss's birth, a
 * roar or nothing, and OnStateUpdate() then starts or cancels the search as the eye module loses
 * or regains the player. Stagger, knockdown, paralysis and the other reactions share the routine
 * kReaction, so a new one replaces the last after BreakSpecialStatus() has cleared the rest. A
 * search that runs to its end hands over to the owner's LosePlayerComplete().
 */
#include "enemies/states/EnemyStateFight.h"

#include "config/EnemyRecords.h"
#include "enemies/EnemyBase.h"
#include "enemies/modules/EnemyAnimModule.h"
#include "enemies/modules/EnemyBuffModule.h"
#include "enemies/modules/EnemyEyeModule.h"
#include "enemies/modules/EnemyMoveModule.h"
#include "enemies/modules/EnemySkillModule.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "framework/Core.h"
#include "level/LevelCore.h"
#include "level/points/LevelPointKinds.h"
#include "player/PlayerCore.h"

namespace nf {

namespace {

/// Game seconds between two calls for help while the player is in view.
constexpr double kSustainCallInterval = 0.7;
/// Metres from the last sighting at which the search gives up.
constexpr float kSearchRadius = 0.8f;

}  // namespace

const char* EnemyStateFight::DefaultStateAnim() const {
    return "BattleIdle";
}

// The object's address makes the tag differ between living enemies, so stopping one birth leaves
// another's alone.
std::string EnemyStateFight::BirthTag() const {
    return fmt::format("EnemyBirth{}", static_cast<const void*>(this));
}

void EnemyStateFight::EnterState() {
    EnemyStateBase::EnterState();
    LevelPointEnemy& point = owner->EnemyPoint();
    EnterFightWay reported = way;
    // A boss is born instead of roaring, and is reported as BeAttacked whatever `way` was set to.
    if (owner->Type() == EnemyType::Boss) {
        specialStatus = EnemySpecialStatus::Born;
        Stop(kReaction);
        Start(kReaction, BeBorn());
        reported = EnterFightWay::BeAttacked;
    } else if (way == EnterFightWay::FindValueMax || point.useSpecialAnim) {
        Alert(false);
    }
    // Has to follow Alert(), which reads useSpecialAnim to choose between the point's own alert
    // animation and the roar.
    point.UseSpecialAnim(false);
    sustainCallTime = Time::Now();
    LevelCore::Ins().OnEnemyEnterFight(owner, reported);
}

void EnemyStateFight::ExitState() {
    EnemyStateBase::ExitState();
    if (owner->SkillModule) owner->SkillModule->OnExitFight();
    owner->BuffModule->ClearAllBuff();
    BreakSpecialStatus();
    LevelCore::Ins().OnEnemyExitFight(owner);
}

void EnemyStateFight::OnStateUpdate() {
    if (owner->IsPause()) return;
    const EnemyEyeModule& eye = *owner->EyeModule;
    // While a skill is being released the search is neither started nor cancelled, so the walk is
    // left alone until the skill is over.
    if (!owner->SkillModule || !owner->SkillModule->IsReleasingSkill()) {
        if (!eye.FightLosePlayer) {
            // Starting waits for status None, so a roar or stagger finishes before the enemy goes
            // searching.
            StopLosePlayer();
        } else if (!IsRunning(kLosePlayer) && specialStatus == EnemySpecialStatus::None) {
            specialStatus = EnemySpecialStatus::LosePlayer;
            Start(kLosePlayer, Search(eye.PlayerResiduePos));
        }
    }
    // EnterState() sets sustainCallTime to the current time, so the first call also waits out the
    // interval. Out of sight no call is made and the time is not moved on, so a call follows at
    // once when the player is seen again.
    if (Time::Now() - sustainCallTime > kSustainCallInterval && !eye.FightLosePlayer) {
        owner->HandleCall(HandleCallType::Sustain);
        sustainCallTime = Time::Now();
    }
}

void EnemyStateFight::BreakSpecialStatus() {
    StopLosePlayer();
    // The birth runs as a child under its own tag and is stopped by that tag. The test must come
    // before the base call, which stops the routines and would leave nothing running to find.
    if (IsRunning(kReaction)) Scheduler::StopTag(BirthTag());
    EnemyStateBase::BreakSpecialStatus();
}

void EnemyStateFight::StopLosePlayer() {
    // OnStateUpdate() comes here in any frame with the player in view. Without this return it
    // would wipe the status of another routine and halt a walk that is not the search's.
    if (!IsRunning(kLosePlayer)) return;
    Stop(kLosePlayer);
    specialStatus = EnemySpecialStatus::None;
    owner->MoveModule->StopMove();
}

void EnemyStateFight::Alert(bool cantAttack) {
    Stop(kAlert);
    specialStatus = EnemySpecialStatus::Alert;
    const LevelPointEnemy& point = owner->EnemyPoint();
    Start(kAlert, BeAlerted(point.useSpecialAnim ? point.specialIdleAlertName : "Roar", cantAttack));
}

bool EnemyStateFight::CanConfront() const {
    return owner->CurFatigue >= owner->FatigueMax;
}

// Spends the whole fatigue, so the next confrontation has to wait until it has built up to
// FatigueMax again.
void EnemyStateFight::TryConfront() {
    if (specialStatus != EnemySpecialStatus::None || !CanConfront()) return;
    curConfrontTime = 0;
    owner->CurFatigue = 0;
    specialStatus = EnemySpecialStatus::Confront;
    Start(kConfront, Confront());
}

void EnemyStateFight::TryBreakConfront() {
    // Difficulties count from 1 and the table from 0: difficulty 3 reads entry 2, and 0 is raised
    // to 1 and reads entry 0. A difficulty beyond the table makes at() throw.
    const int difficulty = std::max(Core::Ins().GameDifficulty(), 1);
    const float limit = owner->Config().IndestructibleConfrontTime.at(static_cast<size_t>(difficulty) - 1);
    if (curConfrontTime < limit || !IsRunning(kConfront)) return;
    Stop(kConfront);
    specialStatus = EnemySpecialStatus::None;
}

void EnemyStateFight::React(Task reaction) {
    if (!IsEnabled()) return;
    BreakSpecialStatus();
    Start(kReaction, std::move(reaction));
}

// Turns the enemy to face the player and throws it backwards. The push grows with the hit: an
// excess of 10 gives 10 * 0.3 + 12 = 15, and an excess of 0 still gives 12.
void EnemyStateFight::HandleStiffDown(float excess) {
    if (!IsEnabled()) return;
    BreakSpecialStatus();
    const Vector3 awayFromPlayer = owner->GetTransform().Position() - PlayerCore::Ins().GetPlayerPos();
    owner->MoveModule->SetRotation(-Flat(awayFromPlayer));
    owner->MoveModule->AddForce(Flat(Normalized(awayFromPlayer)) * (excess * 0.3f + 12), ForceMode::VelocityChange);
    Start(kReaction, FallDown());
}

void EnemyStateFight::HandleSpecialAnim(std::string animName) {
    HandleSpecialAnim(std::vector{SpecialAimUnit{.stateName = std::move(animName), .fadeTime = 0.1f}});
}

Task EnemyStateFight::BeAlerted(std::string unit, bool cantAttack) {
    co_await PlayedOut(Play(unit, EnemyAnimModule::kQuickFade));
    // The status can be set from outside through SetSpecialStatus(), so it is cleared only if it
    // is still this routine's own.
    if (specialStatus == EnemySpecialStatus::Alert) specialStatus = EnemySpecialStatus::None;
    if (cantAttack) owner->LosePlayerComplete();
}

Task EnemyStateFight::BeBorn() {
    Play("BattleIdle", EnemyAnimModule::kQuickFade);
    co_await Child(owner->BossBorn(), BirthTag());
    owner->PlayBornAudio();
}

// Backs away while facing the player until `duration` is used up or the animation cannot be
// played. The elapsed time lives in a member because TryBreakConfront() reads it to decide whether
// a hit may end this. With a duration of 1 and frames of 0.25 s, four passes add time and the
// fifth leaves the loop.
Task EnemyStateFight::Confront() {
    const float duration = EnemyBase::AtDifficulty(owner->Config().Confront);
    while (true) {
        if (!Play("BattleWalkB", EnemyAnimModule::kSlowFade)) break;
        owner->MoveModule->SetRotateDir(owner->EyeModule->GetPlayerDirOnPlane());
        if (curConfrontTime >= duration) break;
        curConfrontTime += Time::Delta();
        co_await NextFrame();
    }
    specialStatus = EnemySpecialStatus::None;
}

// Runs to where the player was when the search began; lastPos is a copy and does not follow later
// sightings. The path is planned anew every half second, until the enemy is close enough to stop,
// roar and give up.
Task EnemyStateFight::Search(Vector3 lastPos) {
    while (true) {
        owner->MoveModule->MoveNav(lastPos, EnemyMoveStyle::Run);
        if (glm::distance(owner->GetTransform().Position(), lastPos) < kSearchRadius) break;
        co_await Seconds(0.5);
    }
    owner->MoveModule->StopMove();
    co_await PlayedOut(Play("Roar", EnemyAnimModule::kSlowFade));
    owner->LosePlayerComplete();
}

Task EnemyStateFight::Stagger() {
    specialStatus = EnemySpecialStatus::Stiff;
    // Enemies with a single Stiff clip play just that. The others fall into Stiff1, hold Stiff2 if
    // they have it for the configured HardSlightTime rather than its own length, and recover with
    // Stiff3.
    if (owner->AnimModule->HaveAnim("Stiff")) {
        co_await PlayedOut(Play("Stiff", EnemyAnimModule::kQuickFade));
    } else {
        co_await PlayedOut(Play("Stiff1", EnemyAnimModule::kQuickFade));
        if (owner->AnimModule->HaveAnim("Stiff2")) {
            Play("Stiff2", EnemyAnimModule::kNoFade);
            co_await Seconds(owner->Config().HardSlightTime);
        }
        co_await PlayedOut(Play("Stiff3", EnemyAnimModule::kQuickFade));
    }
    specialStatus = EnemySpecialStatus::None;
}

Task EnemyStateFight::FallDown() {
    specialStatus = EnemySpecialStatus::StiffDown;
    co_await PlayedOut(Play("StiffDown", EnemyAnimModule::kQuickFade));
    specialStatus = EnemySpecialStatus::None;
}

Task EnemyStateFight::Switch() {
    specialStatus = EnemySpecialStatus::Switching;
    co_await NextFrame();
    specialStatus = EnemySpecialStatus::None;
}

Task EnemyStateFight::BeParalysed() {
    specialStatus = EnemySpecialStatus::Paralysis;
    Play("BattleIdle", EnemyAnimModule::kQuickFade);
    // Lasts as long as the Electric buff does, with no timer of its own.
    co_await Until([this] { return !owner->BuffModule->ContainsBuff(EnemyBuffType::Electric); });
    specialStatus = EnemySpecialStatus::None;
}

Task EnemyStateFight::Roar() {
    specialStatus = EnemySpecialStatus::Roar;
    co_await Seconds(0.1);
    co_await PlayedOut(Play("Roar", EnemyAnimModule::kQuickFade));
    specialStatus = EnemySpecialStatus::None;
}

// Takes the units by value so that the coroutine owns them: the loop holds a reference into the
// vector across its waits. A looping unit has no end to wait for and is held for `timer` seconds
// instead.
Task EnemyStateFight::Perform(std::vector<SpecialAimUnit> units) {
    specialStatus = EnemySpecialStatus::SpecialAnim;
    for (const SpecialAimUnit& unit : units) {
        const Handle<AnimUnit> played = Play(unit.stateName, unit.fadeTime);
        if (unit.isLoop) {
            co_await Seconds(unit.timer);
        } else {
            co_await PlayedOut(played);
        }
    }
    specialStatus = EnemySpecialStatus::None;
}

Task BrokenLegEnemyStateFight::Switch() {
    specialStatus = EnemySpecialStatus::Switching;
    co_await PlayedOut(Play("BrokenLegSwitch", EnemyAnimModule::kNoFade));
    // The group changes after the leg-loss clip has played out, and BattleIdle is asked for after
    // the change.
    owner->SwitchGroup(kCrawlingGroup);
    Play("BattleIdle", EnemyAnimModule::kQuickFade);
    co_await NextFrame();
    specialStatus = EnemySpecialStatus::None;
}

// Never advances curConfrontTime, which stays at the 0 set by TryConfront(). TryBreakConfront()
// therefore leaves this confrontation alone at any limit above 0.
Task HuShiEnemyStateFight::Confront() {
    co_await PlayedOut(Play("Confront", EnemyAnimModule::kSlowFade));
    specialStatus = EnemySpecialStatus::None;
}

}  // namespace nf
