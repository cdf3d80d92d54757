// A piece of behaviour on a scene object. The engine calls its hooks, each inside a failure boundary.
#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"

namespace nf {

class Collider;

class Component : public Object {
public:
    /// Both stay valid for as long as this component's memory does, even after it was destroyed.
    SceneObject& GetObject() const;
    Transform& GetTransform() const { return GetObject().GetTransform(); }

    template <class T>
    Handle<T> GetComponent() const {
        return GetObject().GetComponent<T>();
    }

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    /// True between OnEnabled() and OnDisabled(): it is enabled, and its object is active in the hierarchy.
    bool IsActiveAndEnabled() const { return running; }

    /// Removes this component from its object, at once.
    void DestroyComponent();

    /// "Path/To/Object (ClassName)", for messages.
    std::string Label() const;

    void Describe(Fields& fields) override;

    // Sent to every component of the object, enabled or not.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    /// Once, inside the call that first makes its object active. Fields are set; enabled or not makes no difference.
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    /// Once, before its first update of any kind.
    virtual void OnStarted() {}
    virtual void OnDisabled() {}
    /// Only after OnCreated(). Handles to the objects that are going with it still work.
    virtual void OnDestroyed() {}

private:
    friend class SceneObject;
    friend class Scenes;
    friend class Transform;
    friend class World;

    // Updates go on while the game is paused, with dt 0; fixed updates do not. The defaults take the component off the
    // engine's list, so one that overrides none of them costs nothing per frame.
    virtual void OnFixedUpdate(float) { wantsUpdate[kFixed] = false; }
    virtual void OnUpdate(float) { wantsUpdate[kNormal] = false; }
    virtual void OnLateUpdate(float) { wantsUpdate[kLate] = false; }

    enum Pass { kFixed, kNormal, kLate, kPassCount };

    /// Runs whichever of the created, enabled and disabled hooks the flags now call for.
    void Refresh();
    void RunDestroyHooks();
    void Call(const char* name, void (Component::*hook)());

    SceneObject* object = nullptr;
    Ref<SceneObject> objectOwner;  ///< Empty in a transform, which its object owns to the last.
    bool enabled = true;
    bool created = false;
    bool started = false;
    bool running = false;
    bool dying = false;
    bool wantsUpdate[kPassCount] = {true, true, true};
    bool listed[kPassCount] = {};
};

}  // namespace nf
