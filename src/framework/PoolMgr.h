// One pool of instances for each template. What is handed back is hidden, and reused by a later spawn.
#pragma once

#include <memory>

#include "engine/core/Maths.h"
#include "engine/scene/SceneObject.h"

namespace nf {

class Template;

class PoolMgr {
public:
    using Source = std::shared_ptr<Template>;

    /// Makes the pool with that many hidden instances. Throws if the template has one.
    static void WarmPool(const Source& source, int size);
    static bool HasPool(const Source& source);

    /// The instance is not re-parented: a new one is below the pools' root, a reused one where it was left.
    static Handle<SceneObject> SpawnObject(const Source& source, bool autoActive = true);
    static Handle<SceneObject> SpawnObject(const Source& source, Vector3 position, Quaternion rotation,
                                           bool autoActive = true);
    /// Logs an error, and does nothing else, unless the instance is out of one of the pools.
    static void ReleaseObject(Handle<SceneObject> instance, bool returnToPoolNode = true);
    /// Whether it was spawned and has not been handed back since.
    static bool IsInUse(Handle<SceneObject> instance);

    /// Destroys every instance, in use or not, and forgets the pool.
    static void DestroyPool(const Source& source);
    /// Forgets every pool. For a restart, which destroys the instances anyway.
    static void ExitGame();
};

}  // namespace nf
