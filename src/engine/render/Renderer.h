// The base of every component that shows something in the world.
#pragma once

#include <vector>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace nf {

/// Where a renderer is seen from.
struct Viewpoint {
    Vector3 position;
    Quaternion rotation;
};

/// What a renderer has to show: a mesh, or triangles made for this one view.
struct Geometry {
    const Mesh* mesh = nullptr;
    Matrix placement{1};
    /// For a skinned mesh: from its bind pose to the world.
    std::vector<Matrix> joints;
    /// In world space, drawn with the first material.
    MeshPart loose;
};

/// SetEnabled() shows and hides it. The components of its object hear OnBecameVisible() when it comes into any camera's
/// view, walls or no walls, and OnBecameInvisible() when it leaves the last one or is disabled.
class Renderer : public Component {
public:
    void Describe(Fields& fields) override;
    void Validate() override;

    /// This renderer's own, one for each part of its mesh. Any further one draws the whole mesh again.
    std::vector<Material>& Materials();
    /// Sets a named value on all of them.
    void SetFloat(const std::string& name, float value);

    /// As of the last frame.
    bool IsVisible() const { return visible; }

    virtual Bounds WorldBounds() = 0;
    virtual void Build(const Viewpoint& viewpoint, Geometry& geometry) = 0;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

    /// The materials before the template's changes.
    virtual std::vector<Material> BaseMaterials() = 0;
    void ResetMaterials() { materials.clear(); }

private:
    friend class RenderScene;

    void SetVisible(bool value);

    /// Fields of Material: for all of them, and for each in turn.
    Json sharedChanges;
    std::vector<Json> changes;

    std::vector<Material> materials;
    bool visible = false;
};

}  // namespace nf
