// The bases of components that the scenes hold exactly one of.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scenes.h"

namespace nf {

template <class T>
class SceneSingleton : public Component {
public:
    /// Throws if there is none. Not to be stored: a restart replaces it.
    static T& Ins() {
        T* instance = Find().Get();
        if (!instance) Fail("no scene holds an active {}", TypeName(typeid(T)));
        return *instance;
    }

    /// The one found before if it still exists, or else the first on an active object. Empty if there is none.
    static Handle<T> Find() {
        Handle<T>& instance = Engine::Get<Slot>().instance;
        if (!instance) instance = Scenes::Find<T>();
        return instance;
    }

private:
    struct Slot {
        Handle<T> instance;
    };
};

/// A service of the boot scene that has to be set up before it is used.
template <class T>
class MgrBase : public SceneSingleton<T> {
public:
    virtual Task Init() = 0;
};

}  // namespace nf
