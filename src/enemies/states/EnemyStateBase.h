// One of an enemy's three states. Whatever takes time in it is a routine: a task that pauses with the enemy, and is
// broken off when the state is left.
#pragma once

#include <array>

#include "enemies/EnemyEnums.h"
#include "enemies/ToEnemyDamage.h"
#include "engine/core/Task.h"
#include "level/points/LevelEnemy.h"

namespace nf {

class AnimUnit;
class EnemyBase;

/// Only the current state's component is enabled.
class EnemyStateBase : public Component {
public:
    virtual EnemyState StateEnum() const = 0;

    void Init(EnemyBase& monster);
    virtual void EnterState();
    virtual void ExitState();
    virtual void OnStateUpdate() {}
    void Pause();
    void Resume();

    EnemySpecialStatus SpecialStatus() const { return specialStatus; }
    void SetSpecialStatus(EnemySpecialStatus status) { specialStatus = status; }
    /// Stops every routine, and the enemy's walk.
    virtual void BreakSpecialStatus();

protected:
    virtual const char* DefaultStateAnim() const = 0;
    Handle<AnimUnit> Play(std::string_view unit, float fadeSeconds) const;

    // A state numbers its own routines.
    /// In place of the one of that number.
    void Start(int routine, Task task);
    void Stop(int routine) { Scheduler::Stop(routines.at(routine)); }
    bool IsRunning(int routine) const { return Scheduler::IsRunning(routines.at(routine)); }
    bool IsPaused(int routine) const { return Scheduler::IsPaused(routines.at(routine)); }

    Handle<EnemyBase> owner;
    EnemySpecialStatus specialStatus = EnemySpecialStatus::None;

private:
    void OnDestroyed() override { StopRoutines(); }
    void StopRoutines();

    std::array<TaskHandle, 5> routines{};
};

class EnemyStateDead : public EnemyStateBase {
public:
    EnemyState StateEnum() const override { return EnemyState::Dead; }
    void EnterState() override;
    void ExitState() override;

    /// What has killed it. Set before the state is entered.
    SpecialDamage cause = SpecialDamage::None;

private:
    const char* DefaultStateAnim() const override;
};

}  // namespace nf
