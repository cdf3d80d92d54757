// Where a scene object is: its placement relative to its parent, and the world placement that follows from it.
#pragma once

#include "engine/core/Maths.h"
#include "engine/scene/Component.h"

namespace nf {

/// For an index of objects, which cannot afford to ask each of them for its Version() before every look-up.
class PlacementWatcher {
public:
    /// The world placement, since it was last read, or the object's layer has changed. Take a note and no more: the
    /// tree is in the middle of the change.
    virtual void OnPlacementChanged() = 0;
    /// After the OnPlacementChanged() that a change of the object's layer sends.
    virtual void OnLayerChanged() {}

protected:
    ~PlacementWatcher() = default;
};

class Transform : public Component {
public:
    Vector3 LocalPosition() const { return localPosition; }
    Quaternion LocalRotation() const { return localRotation; }
    Vector3 LocalEuler() const { return ToEuler(localRotation); }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalPosition(Vector3 value);
    void SetLocalRotation(Quaternion value);
    void SetLocalEuler(Vector3 degrees) { SetLocalRotation(FromEuler(degrees)); }
    void SetLocalScale(Vector3 value);

    Vector3 Position() const { return Vector3(LocalToWorld()[3]); }
    Quaternion Rotation() const;
    Vector3 Euler() const { return ToEuler(Rotation()); }
    /// The product of the scales from the root down, which is exact unless a rotated child is skewed.
    Vector3 WorldScale() const;
    void SetPosition(Vector3 value);
    void SetRotation(Quaternion value);
    void SetEuler(Vector3 degrees) { SetRotation(FromEuler(degrees)); }
    void SetWorldScale(Vector3 value);
    void LookAt(Vector3 target, Vector3 up = kUp);

    Vector3 Forward() const { return Rotation() * kForward; }
    Vector3 Right() const { return Rotation() * kRight; }
    Vector3 Up() const { return Rotation() * kUp; }

    const Matrix& LocalToWorld() const;
    Vector3 TransformPoint(Vector3 local) const { return Vector3(LocalToWorld() * Vector4(local, 1)); }
    /// A flattened axis gives 0.
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return glm::conjugate(Rotation()) * world; }

    /// Differs from its last reading if the world placement may have changed since. Never 0.
    uint32_t Version() const;

    /// A watcher must leave before it is destroyed.
    void Watch(PlacementWatcher& watcher) { watchers.push_back(&watcher); }
    void Unwatch(PlacementWatcher& watcher) { std::erase(watchers, &watcher); }

    /// Null at the root.
    Transform* ParentTransform() const;

protected:
    // For a subclass that derives its position from something else, as the interface's rectangle does from anchors.
    /// After SetLocalPosition() or SetPosition().
    virtual void OnMoved() {}
    /// With Keep::World, a SetPosition() follows. Also after SetSiblingIndex(), with Keep::Local.
    virtual void OnParentChanged(Keep) {}
    /// Once a template or clone has set the fields of the whole tree; parents first, before any other hook.
    virtual void OnBuilt() {}
    /// Sets the position without OnMoved().
    void Place(Vector3 position);

private:
    friend class SceneObject;
    friend class Scenes;
    friend class TreeBuilder;
    friend class World;

    void Invalidate();
    void TellWatchers();
    void Resolve() const;

    // First, side by side: an invalidation runs down a whole body on every frame and reads nothing else.
    mutable bool stale = true;  ///< If set, it is set on every descendant too.
    /// The object's links in the tree, mirrored here so that a change of placement travels down, and a resolve up,
    /// without visiting the objects themselves.
    Transform* parentTransform = nullptr;
    std::vector<Transform*> childTransforms;
    std::vector<PlacementWatcher*> watchers;

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale{1};

    mutable Matrix world{1};
    mutable Quaternion worldRotation;
    mutable Vector3 worldScale{1};
    mutable uint32_t version = 0;
};

}  // namespace nf
