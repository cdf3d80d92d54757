// The managers: one instance of each, made on first use, updated once a frame and forgotten by a restart.
//
//     class BagCore : public CoreComponent<BagCore> { ... };
//     BagCore::Ins().AddItemLocal(id, 1);
#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Task.h"

namespace nf {

class CoreLifeCycle : public Object {
public:
    /// Awaited once by Core's start-up chain. The default only waits a frame.
    virtual Task Init();
    /// Game seconds, 0 while paused. It can come before Init() has ended.
    virtual void OnUpdate(float /*dt*/) {}
    /// At a restart, once every scene object, task and event handler is gone. An override ends with its base's.
    virtual void Dispose() { MarkDead(); }
};

/// Owns the managers, in the order of their first use.
class CoreRegistry {
public:
    static CoreRegistry& Get() { return Engine::Get<CoreRegistry>(); }

    /// Does nothing if it is already there.
    void Register(Ref<CoreLifeCycle> core);
    void Update(float dt);
    void DisposeAll();
    const std::vector<Ref<CoreLifeCycle>>& All() const { return cores; }

private:
    std::vector<Ref<CoreLifeCycle>> cores;
    /// Those of the last restart, which one of them may have been in the middle of calling.
    std::vector<Ref<CoreLifeCycle>> disposed;
};

template <class T>
class CoreComponent : public CoreLifeCycle {
public:
    /// Not to be stored: a restart replaces it.
    static T& Ins() {
        Handle<T>& instance = Engine::Get<Slot>().instance;
        if (!instance) {
            const Ref<T> made = New<T>();
            instance = made;
            CoreRegistry::Get().Register(made);
        }
        return *instance;
    }

private:
    struct Slot {
        Handle<T> instance;
    };
};

}  // namespace nf
