/*
 * Builds one panel for each letter and maps it to that letter's cell in the grid; a space adds no
 * panel but keeps its width.
 */
#include "bake/textures/Lettering.h"

#include "bake/models/Shapes.h"
#include "engine/core/Failure.h"

namespace nf::bake::lettering {

Mesh Write(std::string_view text, float height) {
    const float width = height * kAspect;
    Mesh mesh;
    for (size_t i = 0; i < text.size(); ++i) {
        const int cell = text[i] - kFirst;
        if (cell < 0 || cell >= kColumns * kRows) Fail("signs are written in ASCII");
        if (text[i] == ' ') continue;
        Mesh letter = shapes::Panel({width, height});
        for (Vertex& vertex : letter.vertices) {
            // The first letter gets the largest x: three letters stand at 1, 0 and -1 widths.
            vertex.position.x += ((text.size() - 1) / 2.0f - i) * width;
            vertex.uv = (vertex.uv + Vector2(cell % kColumns, cell / kColumns)) / Vector2(kColumns, kRows);
        }
        mesh.Append(letter);
    }
    return mesh;
}

}  // namespace nf::bake::lettering
