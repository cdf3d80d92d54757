/*
 * Drives a component's life from its flags: a caller changes a flag or the object's activity, then
 * Refresh() compares the wanted state with the current one and runs the hooks that are due.
 * Destruction takes the same path, so a running component is disabled before its destroy hook.
 */
#include "engine/scene/Component.h"

#include "engine/core/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace nf {

void Component::Describe(Fields& fields) {
    fields.Optional("enabled", enabled);
}

SceneObject& Component::GetObject() const {
    if (!object) Fail("this {} is on no object", TypeName(typeid(*this)));
    return *object;
}

void Component::SetEnabled(bool value) {
    enabled = value;
    Refresh();
}

void Component::DestroyComponent() {
    if (dying) return;
    if (this == &GetTransform()) Fail("{} cannot lose its transform", object->Path());
    // The object's list may hold the last reference, so this one keeps the component alive until
    // the function ends.
    const Ref<Component> self = this;
    RunDestroyHooks();
    MarkDead();
    std::erase(object->components, self);
}

std::string Component::Label() const {
    return fmt::format("{} ({})", object ? object->Path() : "", TypeName(typeid(*this)));
}

void Component::Refresh() {
    if (!object) return;
    const Ref<Component> self = this;
    if (!created && !dying && object->IsActiveInHierarchy()) {
        created = true;
        Call("OnCreated", &Component::OnCreated);
    }
    // Read after the hook, which may have changed any of this.
    const bool shouldRun = created && enabled && !dying && object->IsActiveInHierarchy();
    if (shouldRun == running) return;
    // Stored before the hook runs, so a hook that calls SetEnabled() re-enters with the new state
    // and is not repeated.
    running = shouldRun;
    if (running) {
        World::Get().Enlist(*this);
        Call("OnEnabled", &Component::OnEnabled);
    } else {
        Call("OnDisabled", &Component::OnDisabled);
    }
}

void Component::RunDestroyHooks() {
    if (dying) return;
    dying = true;
    Refresh();
    if (created) Call("OnDestroyed", &Component::OnDestroyed);
}

void Component::Call(const char* name, void (Component::*hook)()) {
    Guarded([&] { return Label() + " " + name; }, [&] { (this->*hook)(); });
}

}  // namespace nf
