/*
 * Carries the frame's phases to components and disposes of objects at the frame's end. Enlist puts
 * enabled components on one list per update pass, and Update walks such a list by handle, dropping
 * the entries that have died or stopped. Destruction takes two steps: Bury marks an object and its
 * subtree dead and parks them in the graveyard, and EmptyGraveyard releases them as the last step
 * of Cleanup.
 */
#include "engine/scene/World.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace nf {

void World::Run(Phase phase) {
    switch (phase) {
        case Phase::FixedUpdate: Update(Component::kFixed, "OnFixedUpdate", &Component::OnFixedUpdate); break;
        case Phase::Update: Update(Component::kNormal, "OnUpdate", &Component::OnUpdate); break;
        case Phase::LateUpdate: Update(Component::kLate, "OnLateUpdate", &Component::OnLateUpdate); break;
        case Phase::Cleanup:
            // The graveyard is emptied last, so whatever is buried by this step or while loads
            // finish is released in the same cleanup.
            DestroyWhatIsDue();
            Scenes::FinishLoads();
            EmptyGraveyard();
            break;
        default: break;
    }
}

void World::Enlist(Component& component) {
    for (int pass = 0; pass < Component::kPassCount; ++pass) {
        // The `listed` flag allows one entry per pass, so a component disabled and enabled again
        // before the list is pruned is not updated twice.
        if (component.wantsUpdate[pass] && !std::exchange(component.listed[pass], true)) {
            updateLists[pass].emplace_back(component);
        }
    }
}

void World::Update(Component::Pass pass, const char* name, void (Component::*hook)(float)) {
    auto& list = updateLists[pass];
    // Components enabled during the pass are appended, and first updated in the next one.
    const size_t count = list.size();
    // This loop ends before any update hook of the pass runs, so a hook can rely on its listed
    // neighbours having had OnStarted if they were running. `started` is shared by the passes:
    // whichever comes first starts the component.
    for (size_t i = 0; i < count; ++i) {
        if (i + 4 < count) list[i + 4].Prefetch();
        Component* component = list[i].Get();
        if (component && component->running && !std::exchange(component->started, true)) {
            const Ref<Component> pinned = component;
            component->Call("OnStarted", &Component::OnStarted);
        }
    }
    for (size_t i = 0; i < count; ++i) {
        // Fetched ahead: the components of a crowd lie scattered in memory.
        if (i + 2 < count) list[i + 2].Prefetch(2 * kCacheLine);
        const Ref<Component> component = list[i].Get();
        // Checked afresh, because an earlier hook may have disabled or destroyed it. One enabled
        // since the first loop is not started yet and waits for the next pass.
        if (!component || !component->running || !component->started) continue;
        const float dt = pass == Component::kFixed ? Time::kFixedDelta : Time::Delta();
        Guarded([&] { return component->Label() + " " + name; }, [&] { (component.Get()->*hook)(dt); });
    }
    // `listed` is cleared together with the entry, so that a later Enlist can add the component
    // again.
    std::erase_if(list, [&](const Handle<Component>& component) {
        if (!component) return true;
        component->listed[pass] = component->running && component->wantsUpdate[pass];
        return !component->listed[pass];
    });
}

// Called at time 10 with a delay of 2, it stores 12, and the object goes in the first cleanup at
// which Now() has reached 12.
void World::DestroyLater(SceneObject& object, float delay) {
    condemned.push_back({object, Time::Now() + delay});
}

void World::DestroyWhatIsDue() {
    // By index: hooks condemn further objects.
    for (size_t i = 0; i < condemned.size(); ++i) {
        if (condemned[i].object && condemned[i].dueTime <= Time::Now()) condemned[i].object->DestroyNow();
    }
    std::erase_if(condemned, [](const Condemned& entry) { return !entry.object; });
}

void World::Bury(SceneObject& object) {
    // Holds the object while the tree lets go of it below.
    const Ref<SceneObject> pinned = &object;
    graveyard.emplace_back(pinned);
    object.transform->Resolve();
    // A dead parent is being buried itself and has already given up its child lists, so there is
    // nothing to unlink.
    if (!object.parent || object.parent->IsAlive()) {
        std::erase(object.Siblings(), pinned);
        if (object.parent) std::erase(object.parent->transform->childTransforms, object.transform);
    }
    object.MarkDead();
    for (const auto& component : std::exchange(object.components, {})) {
        component->MarkDead();
        graveyard.emplace_back(component);
    }
    object.transform->childTransforms.clear();
    for (const auto& child : std::exchange(object.children, {})) {
        if (child->IsAlive()) Bury(*child);
    }
    object.parent = nullptr;
    object.transform->parentTransform = nullptr;
}

void World::EmptyGraveyard() {
    // Moved out first: a destructor may destroy further objects.
    while (!graveyard.empty()) std::exchange(graveyard, {});
}

}  // namespace nf
