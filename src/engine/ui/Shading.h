// A rectangle shaded from one colour to another by the colours of its vertices, with no texture. A picture of a
// gradient stretched over the screen costs a filtered texture read at every pixel that it covers; this costs what a
// plain colour does, and leaves out what comes out clear.
#pragma once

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

protected:
    void BuildMesh(UiMesh& mesh) override;

private:
    void AddBands(UiMesh& mesh, const Rect& area) const;
    void AddRings(UiMesh& mesh, const Rect& area) const;
    /// Where along the way the mesh needs vertices: the eased part of the span in short steps, and the ends.
    std::vector<float> Stops(float end) const;
    void AddCell(UiMesh& mesh, const std::array<int, 4>& corners) const;

    Color from{1, 1, 1, 1};
    Color to{1, 1, 1, 0};
    ShadingWay way = ShadingWay::Down;
    /// Where along the way the shade begins and ends, eased in and out between.
    Vector2 span{0, 1};
};

}  // namespace nf
