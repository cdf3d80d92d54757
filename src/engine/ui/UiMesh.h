// The triangles of one graphic, in its rectangle's local space.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Maths.h"

namespace nf {

struct UiVertex {
    Vector2 position;
    Vector2 uv;  ///< From the picture's bottom left.
    Color color;
};

struct UiMesh {
    /// Gives the vertex's index.
    int AddVertex(Vector2 position, Color color, Vector2 uv = {});
    void AddTriangle(int a, int b, int c);
    /// Four vertices, clockwise from the bottom left.
    void AddQuad(const Rect& area, Color color, const Rect& uv = {});
    /// A straight stroke of that width.
    void AddLine(Vector2 from, Vector2 to, float width, Color color);
    void Clear();

    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;

private:
    void JoinLastFour();
};

}  // namespace nf
