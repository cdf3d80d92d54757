/*
 * Keeps a local placement as the truth and derives the world placement from it on demand. A change
 * marks the transform and its descendants stale and tells their watchers; a read resolves the
 * stale ones upwards, from the parent down to the one asked. World setters convert their value
 * into the parent's terms and then go through the local setters.
 */
#include "engine/scene/Transform.h"

namespace nf {
namespace {

Vector3 DivideOrZero(Vector3 value, Vector3 by) {
    return {by.x != 0 ? value.x / by.x : 0, by.y != 0 ? value.y / by.y : 0, by.z != 0 ? value.z / by.z : 0};
}

}  // namespace

void Transform::Place(Vector3 position) {
    if (position == localPosition) return;
    localPosition = position;
    Invalidate();
}

// OnMoved() follows even when the position is unchanged, unlike the watchers' notice.
void Transform::SetLocalPosition(Vector3 value) {
    Place(value);
    OnMoved();
}

void Transform::SetLocalRotation(Quaternion value) {
    if (value == localRotation) return;
    localRotation = value;
    Invalidate();
}

void Transform::SetLocalScale(Vector3 value) {
    if (value == localScale) return;
    localScale = value;
    Invalidate();
}

Quaternion Transform::Rotation() const {
    Resolve();
    return worldRotation;
}

Vector3 Transform::WorldScale() const {
    Resolve();
    return worldScale;
}

const Matrix& Transform::LocalToWorld() const {
    Resolve();
    return world;
}

// Resolves first, so that a change since the last reading is counted. Several changes between two
// readings count as one.
uint32_t Transform::Version() const {
    Resolve();
    return version;
}

void Transform::SetPosition(Vector3 value) {
    const Transform* parent = ParentTransform();
    SetLocalPosition(parent ? parent->InverseTransformPoint(value) : value);
}

// World rotation is parent * local, so local is the parent's inverse * world; the conjugate is the
// inverse only for unit quaternions, and normalizing keeps rounding errors from piling up.
void Transform::SetRotation(Quaternion value) {
    const Transform* parent = ParentTransform();
    SetLocalRotation(glm::normalize(parent ? glm::conjugate(parent->Rotation()) * value : value));
}

void Transform::SetWorldScale(Vector3 value) {
    const Transform* parent = ParentTransform();
    SetLocalScale(parent ? DivideOrZero(value, parent->WorldScale()) : value);
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    const Vector3 direction = Normalized(target - Position());
    if (direction != Vector3(0)) SetRotation(LookRotation(direction, up));
}

// Undoes each level from the root down, in the reverse order of composing: position, rotation,
// scale. At position (1, 0, 0) with scale 2 and no rotation, the point (5, 0, 0) gives (2, 0, 0).
Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    const Transform* parent = ParentTransform();
    const Vector3 inParent = parent ? parent->InverseTransformPoint(point) : point;
    return DivideOrZero(glm::conjugate(localRotation) * (inParent - localPosition), localScale);
}

Transform* Transform::ParentTransform() const {
    return parentTransform;
}

void Transform::Invalidate() {
    // One already stale has a stale subtree, and is left unwritten: a pose marks each of a body's bones in turn.
    if (stale) return;
    stale = true;
    if (!object) return;
    // A body's bones lie scattered in memory: the walk asks for all the children at once rather than wait for each.
    for (const Transform* child : childTransforms) __builtin_prefetch(child);
    TellWatchers();
    for (Transform* child : childTransforms) child->Invalidate();
}

void Transform::TellWatchers() {
    for (PlacementWatcher* watcher : watchers) watcher->OnPlacementChanged();
}

void Transform::Resolve() const {
    if (!stale) return;
    world = ComposeMatrix(localPosition, localRotation, localScale);
    worldRotation = localRotation;
    worldScale = localScale;
    if (const Transform* parent = parentTransform) {
        // LocalToWorld() brings the parent up to date, so its rotation and scale can be read
        // directly below. It also means that no transform turns fresh under a stale parent, which
        // Invalidate() relies on when it stops early.
        world = parent->LocalToWorld() * world;
        worldRotation = parent->worldRotation * worldRotation;
        worldScale *= parent->worldScale;
    }
    stale = false;
    ++version;
}

}  // namespace nf
