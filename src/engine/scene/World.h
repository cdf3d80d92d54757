// The scene folder's own state: the root objects, the update lists, and what is waiting for the end of the frame.
// Other folders use Scenes and SceneObject.
#pragma once

#include <array>
#include <deque>

#include "engine/core/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scenes.h"

namespace nf {

class World : public System {
public:
    struct PendingLoad {
        Ref<Scene> scene;
        SceneMode mode;
        int64_t dueFrame;
        Action<> done;
    };

    static World& Get() { return Engine::Get<World>(); }
    ~World() override { EmptyGraveyard(); }

    void Run(Phase phase) override;

    /// Puts a component that has just been enabled on the update lists.
    void Enlist(Component& component);
    void DestroyLater(SceneObject& object, float delay);
    /// Marks an object dead and takes it out of the tree. Its memory is held until the frame ends.
    void Bury(SceneObject& object);
    void EmptyGraveyard();

    std::vector<Ref<SceneObject>> roots;
    std::vector<Ref<Scene>> scenes;
    Handle<Scene> activeScene;
    std::deque<PendingLoad> pendingLoads;

private:
    struct Condemned {
        Handle<SceneObject> object;
        double dueTime;
    };

    void Update(Component::Pass pass, const char* name, void (Component::*hook)(float));
    void DestroyWhatIsDue();

    std::array<std::vector<Handle<Component>>, Component::kPassCount> updateLists;
    std::vector<Condemned> condemned;
    std::vector<Ref<Object>> graveyard;
};

}  // namespace nf
