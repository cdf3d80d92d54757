// Renderers of meshes: rigid, skinned, and merged for speed.
#pragma once

#include <optional>

#include "engine/render/Model.h"
#include "engine/render/Renderer.h"

namespace nf {

/// Shows a whole model, one of its meshes, or a plain shape. With none of them it draws nothing, and still reports the
/// visibility of a unit cube.
class MeshRenderer : public Renderer {
public:
    void Describe(Fields& fields) override;
    void Validate() override;

    /// Null if it has been given nothing to show.
    const std::shared_ptr<const Mesh>& GetMesh();
    /// Starts over from the new mesh's materials.
    void SetMesh(std::shared_ptr<const Mesh> value);

    Bounds WorldBounds() override;
    void Build(const Viewpoint& viewpoint, Geometry& geometry) override;

protected:
    std::vector<Material> BaseMaterials() override;

    std::shared_ptr<Model> model;

private:
    std::optional<int> meshIndex;
    std::optional<MeshShape> shape;

    std::shared_ptr<const Mesh> mesh;
    Bounds bounds;
    uint32_t boundsVersion = 0;
};

/// Bends its mesh with the objects that are its bones. A template's "model" key sets one up. What hangs on an inactive
/// bone shrinks away, which is how a limb comes off.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    void Describe(Fields& fields) override;
    void Validate() override;

    Bounds WorldBounds() override;
    void Build(const Viewpoint& viewpoint, Geometry& geometry) override;

private:
    int skin = 0;
    std::vector<Handle<Transform>> bones;
};

/// When it starts, merges the plain mesh renderers below it into a few large meshes. From then on they can neither
/// move nor be switched one by one.
class StaticBatch : public Component {
private:
    void OnStarted() override;
};

}  // namespace nf
