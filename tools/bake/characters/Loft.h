// One piece of a body, such as a sleeve or a head: a skin stretched over rings that follow bones, with a picture of
// its own. Brushes shape and paint it in the model's space, so nobody has to think about texture coordinates.
#pragma once

#include "bake/characters/Rig.h"
#include "bake/textures/Painter.h"

namespace nf::bake {

/// Where a `paint`, `tear` or `push` line acts, and how strongly.
class Brush {
public:
    explicit Brush(const Line& line);

    /// From 0 to 1.
    float CoverAt(Vector3 point) const;
    /// False only if it covers nothing inside the box.
    bool MayTouch(const Bounds& box) const;

    /// It acts on the other side of x = 0 too.
    bool mirrored;

private:
    float ShapeAt(Vector3 point) const;

    std::vector<Vector3> centres;  ///< None for a brush that acts everywhere.
    Vector3 radius;
    Quaternion unturn;
    bool boxed;
    float soft, ragged, veins;
    Vector3 grain;  ///< Blotches for each metre.
    std::optional<Vector2> cut;
    uint32_t seed;
};

class Loft {
public:
    Loft(const Line& line, const Rig& rig, Side side);

    void Push(const Brush& brush, Vector3 way);
    void Paint(const Brush& brush, Color color);
    void Tear(const Brush& brush);

    /// Its joints are indices into the rig's bones; its texture coordinates are pixels of the picture.
    Mesh Triangles() const;

    std::string name;
    Painting picture;

private:
    void AddRing(const Line& ring, const Line& loft, const Rig& rig, Side side, Vector3 along);
    void LayOutPicture(float pixelsPerMetre, Color color);
    void Stroke(const Brush& brush, const std::function<void(Color&, float)>& apply);

    int sides;
    bool insideOut = false;
    /// The first point of each is repeated at its end, for the texture's seam.
    std::vector<std::vector<Vertex>> rings;
    /// Where each pixel lay before anything was pushed, and the box around each row of them.
    std::vector<Vector3> pixelPlaces;
    std::vector<Bounds> rowBounds;
};

}  // namespace nf::bake
