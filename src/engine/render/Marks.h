// Flat renderers that are made anew for every view: lines and decals.
#pragma once

#include "engine/render/Renderer.h"

namespace nf {

/// A ribbon through some points that always faces the camera. u runs along it and v across.
class LineRenderer : public Renderer {
public:
    void Describe(Fields& fields) override;

    Bounds WorldBounds() override;
    void Build(const Viewpoint& viewpoint, Geometry& geometry) override;

    std::vector<Vector3> points;
    bool worldSpace = false;
    float width = 0.02f;
    Color startColor, endColor;

private:
    std::vector<Material> BaseMaterials() override;
    Vector3 WorldPoint(size_t index) const;
};

/// A square mark on a flat surface, facing along its object's forward axis. It is turned at random each time it is
/// enabled.
class Decal : public Renderer {
public:
    void Describe(Fields& fields) override;

    Bounds WorldBounds() override;
    void Build(const Viewpoint& viewpoint, Geometry& geometry) override;

private:
    void OnEnabled() override;
    std::vector<Material> BaseMaterials() override;

    float size = 0.1f;
    float maxRoll = 180;

    float roll = 0;
};

/// A round or square picture that lies square to the view, seen from wherever: it keeps its shape in every part of the
/// picture, where a ball or a quad turned to the eye widens towards the picture's edges. For what stands far off and
/// should look the same from any side, as the sun low over the sea.
class Billboard : public Renderer {
public:
    void Describe(Fields& fields) override;

    Bounds WorldBounds() override;
    void Build(const Viewpoint& viewpoint, Geometry& geometry) override;

private:
    std::vector<Material> BaseMaterials() override;

    /// Across, in metres, before the object's scale.
    float size = 1;
};

/// Adds the quad centre ± right ± up, whose front is the side from which `right` points to the right.
void AppendQuad(MeshPart& part, Vector3 centre, Vector3 right, Vector3 up, Color tint);

}  // namespace nf
