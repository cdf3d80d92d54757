// An enemy's animation. A paused enemy holds its pose.
#pragma once

#include "enemies/modules/IEnemyModule.h"
#include "engine/core/Task.h"
#include "player/anim/AnimKey.h"
#include "player/anim/AnimModuleBase.h"

namespace nf {

class EnemyAnimModule : public AnimModuleBase, public IEnemyModule {
public:
    /// Seconds.
    static constexpr float kNoFade = 0, kQuickFade = 0.1f, kSlowFade = 0.2f;

    void OnInit() override;
    void OnPause() override;
    void OnResume() override;
    void Reset() override { BreakCurrentActions(); }
};

/// `co_await PlayedOut(anim.Play(...))` waits for the unit's end, and not at all if it could not be played.
struct [[nodiscard]] PlayedOut {
    struct IsOver {
        bool operator()() const { return !unit || unit->PlayOver(); }
        Handle<AnimUnit> unit;
    };

    explicit PlayedOut(Handle<AnimUnit> unit) : wait(IsOver{std::move(unit)}) {}
    bool await_ready() const { return !wait.condition.unit; }
    void await_suspend(Task::Coroutine task) { wait.await_suspend(task); }
    void await_resume() const {}

    Until<IsOver> wait;
};

}  // namespace nf
