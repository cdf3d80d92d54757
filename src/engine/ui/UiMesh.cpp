/*
 * Collects vertices and the indices that join them into triangles, with quads and lines both built
 * as four corners followed by JoinLastFour().
 */
#include "engine/ui/UiMesh.h"

namespace nf {

int UiMesh::AddVertex(Vector2 position, Color color, Vector2 uv) {
    vertices.push_back({position, uv, color});
    return static_cast<int>(vertices.size()) - 1;
}

void UiMesh::AddTriangle(int a, int b, int c) {
    for (const int index : {a, b, c}) indices.push_back(index);
}

void UiMesh::AddQuad(const Rect& area, Color color, const Rect& uv) {
    AddVertex(area.min, color, uv.min);
    AddVertex({area.min.x, area.max.y}, color, {uv.min.x, uv.max.y});
    AddVertex(area.max, color, uv.max);
    AddVertex({area.max.x, area.min.y}, color, {uv.max.x, uv.min.y});
    JoinLastFour();
}

// From (0, 0) to (10, 0) at width 2, the corners are (0, -1), (0, 1), (10, 1) and (10, -1):
// clockwise, as in AddQuad().
void UiMesh::AddLine(Vector2 from, Vector2 to, float width, Color color) {
    const Vector2 along = Normalized(to - from) * (width / 2);
    const Vector2 left(-along.y, along.x);
    for (const Vector2& corner : {from - left, from + left, to + left, to - left}) AddVertex(corner, color);
    JoinLastFour();
}

// The four must have been added in order around the outline.
void UiMesh::JoinLastFour() {
    const int first = static_cast<int>(vertices.size()) - 4;
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

void UiMesh::Clear() {
    vertices.clear();
    indices.clear();
}

}  // namespace nf
