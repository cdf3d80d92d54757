/*
 * Lends out scene objects and takes them back, so that repeated spawning reuses hidden instances.
 * Each template's pool keeps entries with a used flag, while a second map leads from a lent
 * instance to its pool and decides what may be released. Spawning takes an entry, records the loan
 * and then shows the object; releasing ends the loan, hides the object and then clears the flag.
 * Hooks may call back into the pools while an object is shown or hidden, so the order of these
 * steps matters.
 */
#include "framework/PoolMgr.h"

#include <map>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "framework/Clog.h"

namespace nf {
namespace {

struct PoolItem {
    Handle<SceneObject> item;
    Vector3 scale;  ///< As the template has it.
    bool used = false;
};

class ObjectPool {
public:
    explicit ObjectPool(PoolMgr::Source source) : source(std::move(source)) {}

    void Grow();
    /// A free instance, or a new one, now marked as used.
    Handle<SceneObject> GetItem();
    PoolItem* Find(const Handle<SceneObject>& instance);
    void DestroyAll();

private:
    PoolMgr::Source source;
    std::vector<PoolItem> list;
    size_t lastIndex = 0;
};

struct Pools {
    SceneObject& Root() {
        if (!root) {
            root = SceneObject::Create("ObjectPool");
            Scenes::KeepAcrossLoads(*root);
        }
        return *root;
    }

    Handle<SceneObject> root;
    /// Shared, because the hooks that a pool runs may destroy it.
    std::map<PoolMgr::Source, std::shared_ptr<ObjectPool>> byTemplate;
    std::unordered_map<Handle<SceneObject>, std::shared_ptr<ObjectPool>> inUse;
};

Pools& State() {
    return Engine::Get<Pools>();
}

void ObjectPool::Grow() {
    // Instances die with whatever they were left below, such as a scene.
    std::erase_if(list, [](const PoolItem& entry) {
        if (!entry.item) State().inUse.erase(entry.item);
        return !entry.item;
    });
    const Handle<SceneObject> instance = source->Instantiate(State().Root());
    instance->SetActive(false);
    list.push_back({instance, instance->GetTransform().LocalScale()});
}

Handle<SceneObject> ObjectPool::GetItem() {
    PoolItem* free = nullptr;
    for (size_t tried = 0; tried < list.size() && !free; ++tried) {
        // Goes on from the entry tried last: with three entries and lastIndex 0 it tries 1, 2 and
        // 0, so one round covers the list. An empty list never gets here, which avoids a modulo by
        // zero.
        lastIndex = (lastIndex + 1) % list.size();
        if (list[lastIndex].item && !list[lastIndex].used) free = &list[lastIndex];
    }
    if (!free) {
        Grow();
        // Growing can move or erase entries, so the pointer is taken only afterwards.
        free = &list.back();
    }
    free->used = true;
    return free->item;
}

PoolItem* ObjectPool::Find(const Handle<SceneObject>& instance) {
    const auto found = std::ranges::find(list, instance, &PoolItem::item);
    return found == list.end() ? nullptr : &*found;
}

void ObjectPool::DestroyAll() {
    // Walks a copy, because hooks run by hiding and destroying may change the list.
    for (const PoolItem& entry : std::vector(list)) {
        if (PoolMgr::IsInUse(entry.item)) PoolMgr::ReleaseObject(entry.item);
        State().inUse.erase(entry.item);
        if (entry.item) entry.item->Destroy();
    }
    list.clear();
}

}  // namespace

void PoolMgr::WarmPool(const Source& source, int size) {
    if (!source) Fail("a pool needs a template");
    if (HasPool(source)) Fail("Pool for prefab {} has already been created", source->Name());
    // Registered before it grows, and held by a second owner here, so a hook of a new instance can
    // find the pool or even destroy it.
    const auto pool = State().byTemplate[source] = std::make_shared<ObjectPool>(source);
    for (int i = 0; i < size; ++i) pool->Grow();
}

bool PoolMgr::HasPool(const Source& source) {
    return State().byTemplate.contains(source);
}

Handle<SceneObject> PoolMgr::SpawnObject(const Source& source, bool autoActive) {
    return SpawnObject(source, Vector3(), Quaternion(), autoActive);
}

Handle<SceneObject> PoolMgr::SpawnObject(const Source& source, Vector3 position, Quaternion rotation, bool autoActive) {
    if (!HasPool(source)) WarmPool(source, 1);
    const auto pool = State().byTemplate.at(source);
    const Handle<SceneObject> instance = pool->GetItem();
    // Recorded before it is shown, since its hooks may hand it straight back.
    State().inUse[instance] = pool;
    // Placed while still hidden, so that hooks run by showing it see the new position.
    instance->GetTransform().SetPosition(position);
    instance->GetTransform().SetRotation(rotation);
    instance->SetActive(autoActive);
    return instance;
}

void PoolMgr::ReleaseObject(Handle<SceneObject> instance, bool returnToPoolNode) {
    // Taking the loan out first makes a second release fail the check below, even one from a hook.
    // The extracted node also keeps the pool alive while hooks run.
    const auto loan = State().inUse.extract(instance);
    if (!loan || !instance) {
        Clog::LogE("没有对象池包含这个Obj，可能不是对象池实例化出来的: " + (instance ? instance->Name() : "null "));
        return;
    }
    instance->SetActive(false);
    // Looked up only after hiding, since a hook may have changed the list or destroyed the
    // instance.
    PoolItem* entry = loan.mapped()->Find(instance);
    if (!entry || !instance) return;
    entry->used = false;
    if (!returnToPoolNode) return;
    instance->SetParent(State().Root());
    // Or it would keep its last parent's scale, more of it with every reuse.
    instance->GetTransform().SetLocalScale(entry->scale);
}

bool PoolMgr::IsInUse(Handle<SceneObject> instance) {
    return instance && State().inUse.contains(instance);
}

void PoolMgr::DestroyPool(const Source& source) {
    // The pool leaves the map before its instances die, so a hook that spawns from this template
    // gets a new pool.
    if (const auto pool = State().byTemplate.extract(source)) pool.mapped()->DestroyAll();
}

void PoolMgr::ExitGame() {
    State() = {};
}

}  // namespace nf
