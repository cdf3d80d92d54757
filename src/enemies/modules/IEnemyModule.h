// What an enemy's six modules share. They run in the order eye, ear, skill, status effect, animation, movement.
#pragma once

#include "engine/core/Object.h"

namespace nf {

class EnemyBase;

/// For an Object.
class IEnemyModule {
public:
    virtual ~IEnemyModule() = default;

    /// Once. `Owner` is set, and its states are not yet.
    virtual void OnInit() {}
    /// Whatever the flags say: each module tests those that concern it.
    virtual void OnUpdate(float /*dt*/) {}
    virtual void OnPause() { Pause = true; }
    virtual void OnResume() { Pause = false; }
    virtual void Reset() {}
    virtual void Dispose() {}

    Handle<EnemyBase> Owner;
    /// While the enemy's object is active.
    bool Enabled = false;
    bool Pause = false;

protected:
    bool IsAwake() const { return Enabled && !Pause; }
};

}  // namespace nf
