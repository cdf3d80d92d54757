// The shapes that queries, triggers, rigid bodies and movers meet. A collider follows its object's placement, scale and
// layer. Sizes are in the object's own space. One that has no size, or no finite placement, meets nothing.
#pragma once

#include <memory>

#include "engine/scene/Transform.h"

namespace nf {

class Model;
class Solid;
struct Shape;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;
    void Describe(Fields& fields) override;

    /// A trigger blocks nothing. In every physics step, its own object and the object of each collider that it senses
    /// (see "Builtin/Physics") get OnTriggerEnter, OnTriggerStay or OnTriggerExit. Disabling either sends no exit.
    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value) { Change(isTrigger, value); }

    Vector3 Center() const { return center; }
    void SetCenter(Vector3 value) { Change(center, value); }

    /// Also while it is disabled.
    Bounds WorldBounds() const;

protected:
    template <class T>
    void Change(T& field, T value) {
        field = value;
        Reshape();
    }

private:
    friend class Solid;

    void OnEnabled() override;
    void OnDisabled() override;
    void Reshape();
    /// `scale` is the object's in the world.
    virtual Shape MakeShape(Vector3 scale) const = 0;

    bool isTrigger = false;
    Vector3 center;
    std::unique_ptr<Solid> solid;  ///< While enabled.
};

class BoxCollider : public Collider {
public:
    void Describe(Fields& fields) override;

    Vector3 Size() const { return size; }
    void SetSize(Vector3 value) { Change(size, value); }

private:
    Shape MakeShape(Vector3 scale) const override;

    Vector3 size{1};
};

/// Grows with the largest of its object's scales.
class SphereCollider : public Collider {
public:
    void Describe(Fields& fields) override;

    float Radius() const { return radius; }
    void SetRadius(float value) { Change(radius, value); }

private:
    Shape MakeShape(Vector3 scale) const override;

    float radius = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    enum class Axis { X, Y, Z };

    void Describe(Fields& fields) override;

    float Radius() const { return radius; }
    void SetRadius(float value) { Change(radius, value); }
    /// From tip to tip. At twice the radius or less, the capsule is a sphere.
    float Height() const { return height; }
    void SetHeight(float value) { Change(height, value); }

private:
    Shape MakeShape(Vector3 scale) const override;

    float radius = 0.5f;
    float height = 2;
    Axis axis = Axis::Y;
};

/// A model's triangles, solid from both sides and hollow within. For scenery: it can be moved, but is costly to
/// rescale, and can be neither a trigger nor part of a rigid body.
class MeshCollider : public Collider {
public:
    void Describe(Fields& fields) override;
    void Validate() override;

    void SetModel(std::shared_ptr<Model> value) { Change(model, std::move(value)); }

private:
    Shape MakeShape(Vector3 scale) const override;

    std::shared_ptr<Model> model;
};

}  // namespace nf
