/*
 * Gives enemy states a common entry, exit and pause, and keeps their coroutines in numbered slots.
 * Entering enables the state and sets its default animation; leaving disables it, then stops
 * movement and the routines. The dead state adds its own animation and switches the enemy's
 * collider.
 */
#include "enemies/states/EnemyStateBase.h"

#include "enemies/EnemyBase.h"
#include "enemies/modules/EnemyAnimModule.h"
#include "enemies/modules/EnemyMoveModule.h"

namespace nf {

void EnemyStateBase::Init(EnemyBase& monster) {
    owner = monster;
}

void EnemyStateBase::EnterState() {
    SetEnabled(true);
    owner->AnimModule->SetDefaultAnim(DefaultStateAnim());
}

void EnemyStateBase::ExitState() {
    SetEnabled(false);
    // Whatever the state was busy with ends with it.
    BreakSpecialStatus();
}

void EnemyStateBase::Pause() {
    for (const TaskHandle routine : routines) {
        // Slots may be empty or hold a finished routine, so those are passed over.
        if (Scheduler::IsRunning(routine)) Scheduler::Pause(routine);
    }
}

void EnemyStateBase::Resume() {
    for (const TaskHandle routine : routines) {
        if (Scheduler::IsRunning(routine)) Scheduler::Resume(routine);
    }
}

void EnemyStateBase::BreakSpecialStatus() {
    if (owner && owner->MoveModule) owner->MoveModule->StopMove();
    StopRoutines();
    specialStatus = EnemySpecialStatus::None;
}

Handle<AnimUnit> EnemyStateBase::Play(std::string_view unit, float fadeSeconds) const {
    return owner->AnimModule->Play(unit, fadeSeconds, AnimModuleBase::kContinue, 1);
}

void EnemyStateBase::Start(int routine, Task task) {
    // One routine per slot: starting another ends the former. An index out of range throws.
    Scheduler::Stop(routines.at(routine));
    routines.at(routine) = Scheduler::Start(std::move(task));
    // A paused enemy starts nothing that would run on.
    if (owner && owner->IsPause() && Scheduler::IsRunning(routines.at(routine))) Scheduler::Pause(routines.at(routine));
}

void EnemyStateBase::StopRoutines() {
    for (TaskHandle& routine : routines) {
        Scheduler::Stop(routine);
        routine = 0;
    }
}

// Does not call the base entry, so it repeats those steps. A cause other than Ass or None plays no
// death animation here and gets the default one only.
void EnemyStateDead::EnterState() {
    SetEnabled(true);
    owner->AnimModule->SetDefaultAnim(DefaultStateAnim());
    if (cause == SpecialDamage::Ass) {
        owner->AnimModule->Play("AssDead", EnemyAnimModule::kNoFade, AnimModuleBase::kContinue, 1);
    } else if (cause == SpecialDamage::None) {
        owner->AnimModule->Play("Dead", EnemyAnimModule::kSlowFade, AnimModuleBase::kContinue, 1);
    }
    owner->DisableMonsterCollider(false);
    owner->MoveModule->ForceStopRotate();
    owner->MoveModule->StopMove();
}

void EnemyStateDead::ExitState() {
    EnemyStateBase::ExitState();
    // Undoes the switch made on entry, for an enemy that leaves death.
    owner->DisableMonsterCollider(true);
}

const char* EnemyStateDead::DefaultStateAnim() const {
    return "Dead";
}

}  // namespace nf
