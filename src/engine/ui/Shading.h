// A rectangle shaded from one colour to another by the colours of its vertices, with no texture. A picture of a
// gradient stretched over the screen costs a filtered texture read at every pixel that it covers; this costs what a
// plain colour does, and leaves out what comes out clear. Shades that lie one over another can be drawn as one layer.
#pragma once

#include <vector>

#include "engine/ui/Graphic.h"

namespace nf {

/// Which way the shade goes from `from` to `to`.
enum class ShadingWay {
    Down,      ///< From the top edge to the bottom one.
    Right,     ///< From the left edge to the right one.
    Outwards,  ///< From the middle, where 1 is the middle of each edge.
    Sideways,  ///< From the middle line to the left and right edges.
};

class Shading : public Graphic {
public:
    void Describe(Fields& fields) override;
    void Validate() override;

    /// The shade's colour at a point, given in shares of the rectangle from its bottom left, before the graphic's own.
    Color At(Vector2 share) const;
    /// Whether the `Shades` of its parent draws it, rather than it drawing itself.
    bool IsLayered() const;

protected:
    void BuildMesh(UiMesh& mesh) override;

private:
    void AddBands(UiMesh& mesh, const Rect& area) const;
    void AddRings(UiMesh& mesh, const Rect& area) const;
    /// Where along the way the mesh needs vertices: the eased part of the span in short steps, and the ends.
    std::vector<float> Stops(float end) const;

    Color from{1, 1, 1, 1};
    Color to{1, 1, 1, 0};
    ShadingWay way = ShadingWay::Down;
    /// Where along the way the shade begins and ends, eased in and out between.
    Vector2 span{0, 1};
};

/// Draws the shades of its children that are shown, one over another in their order, as one layer: a software renderer
/// reads, blends and writes each pixel once for each layer that covers it, and the flashes of a hurt lie over the
/// whole screen and three of its edges at once. Their colours are put together at the vertices of a grid over its
/// rectangle, with lines at the edges of each shade and others between, a 32nd of its longer side apart at the most,
/// so that it looks as the shades drawn in turn. A child's shade stays as it is described, shown or hidden with its
/// object, and draws nothing of its own. The children are upright and several cells wide, and one that ends inside the
/// rectangle should be clear at that end, as an edge's flash is at its inner side: a cell's width beyond it is shaded
/// towards its colour there. Canvas groups between them are not looked at.
class Shades : public Graphic {
protected:
    void BuildMesh(UiMesh& mesh) override;
    bool MeshIsCurrent() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    /// A child's shade that is shown, as this rectangle's local space sees it.
    struct Layer {
        const Shading* shade;
        Color color;
        /// This rectangle's local space to the child's.
        Matrix toShade;
        Rect area;

        bool operator==(const Layer&) const = default;
    };

    std::vector<Layer> Shown() const;
    /// Their colour at a point of this rectangle's local space, with its opacity, as if each were blended in turn.
    static Color Blend(const std::vector<Layer>& layers, Vector2 at);
    void MarkChildrenDirty();

    std::vector<Layer> built;
};

}  // namespace nf
