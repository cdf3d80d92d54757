#include "engine/ui/Shading.h"

#include "engine/core/Fields.h"

namespace nf {
namespace {

/// Straight steps along the eased span, and sides of the rings: with these, a shade at full strength stays within three
/// steps of eight-bit colour of a picture of the same gradient, and one at the strengths of flashes within one.
constexpr int kSteps = 16;
constexpr int kSides = 48;
static_assert(kSides % 8 == 0, "the rings need a vertex at each corner of the rectangle");
constexpr float kInvisible = 0.5f / 255;

}  // namespace

void Shading::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Optional("from", from);
    fields.Optional("to", to);
    fields.Optional("way", way);
    fields.Optional("span", span);
}

void Shading::Validate() {
    Graphic::Validate();
    if (!(span.x < span.y)) Fail("span: its start must come before its end");
}

Color Shading::At(Vector2 share) const {
    float along = 0;
    switch (way) {
        case ShadingWay::Down: along = 1 - share.y; break;
        case ShadingWay::Right: along = share.x; break;
        case ShadingWay::Outwards: along = glm::length(share * 2.0f - 1.0f); break;
        case ShadingWay::Sideways: along = std::abs(share.x * 2 - 1); break;
    }
    return Lerp(from, to, glm::smoothstep(span.x, span.y, along));
}

void Shading::BuildMesh(UiMesh& mesh) {
    const Rect area = GetRect().LocalRect();
    if (area.Size().x <= 0 || area.Size().y <= 0) return;
    way == ShadingWay::Outwards ? AddRings(mesh, area) : AddBands(mesh, area);
}

std::vector<float> Shading::Stops(float end) const {
    std::vector<float> stops{0};
    for (int step = 0; step <= kSteps; ++step) {
        const float along = Lerp(span.x, span.y, float(step) / kSteps);
        if (along > stops.back() && along < end) stops.push_back(along);
    }
    stops.push_back(end);
    return stops;
}

void Shading::AddCell(UiMesh& mesh, const std::array<int, 4>& corners) const {
    // Colours are interpolated between the corners, so a cell whose corners are all clear changes no pixel.
    const auto clear = [&](int corner) { return mesh.vertices[corner].color.a < kInvisible; };
    if (std::ranges::all_of(corners, clear)) return;
    mesh.AddTriangle(corners[0], corners[1], corners[2]);
    if (corners[3] != corners[0]) mesh.AddTriangle(corners[0], corners[2], corners[3]);
}

/// Bands across the way, each a quad.
void Shading::AddBands(UiMesh& mesh, const Rect& area) const {
    std::vector<float> lines;
    for (const float along : Stops(1)) {
        switch (way) {
            case ShadingWay::Down: lines.push_back(1 - along); break;
            case ShadingWay::Right: lines.push_back(along); break;
            default:
                lines.push_back(0.5f - along / 2);
                lines.push_back(0.5f + along / 2);
                break;
        }
    }
    std::ranges::sort(lines);
    lines.erase(std::ranges::unique(lines).begin(), lines.end());
    const Axis axis = way == ShadingWay::Down ? kAxisY : kAxisX;
    for (const float line : lines) {
        for (const float across : {0.0f, 1.0f}) {
            Vector2 share(across);
            share[axis] = line;
            mesh.AddVertex(area.min + area.Size() * share, GetColor() * At(share));
        }
    }
    for (int band = 0; band + 1 < int(lines.size()); ++band) {
        const int first = 2 * band;
        AddCell(mesh, {first, first + 1, first + 3, first + 2});
    }
}

/// Rings around the middle, cut short at the rectangle's edges, the last one lying on them.
void Shading::AddRings(UiMesh& mesh, const Rect& area) const {
    const std::vector<float> radii = Stops(std::sqrt(2.0f));
    const int first = mesh.AddVertex(area.Center(), GetColor() * At(Vector2(0.5f)));
    for (size_t ring = 1; ring < radii.size(); ++ring) {
        for (int side = 0; side < kSides; ++side) {
            const float turn = 2 * kPi * side / kSides;
            // Along its own spoke, so that the rings stay one inside the next.
            const Vector2 spoke(std::cos(turn), std::sin(turn));
            const Vector2 point = spoke * std::min(radii[ring], 1 / std::max(std::abs(spoke.x), std::abs(spoke.y)));
            const Vector2 share = point * 0.5f + 0.5f;
            mesh.AddVertex(area.min + area.Size() * share, GetColor() * At(share));
        }
    }
    const auto at = [&](size_t ring, int side) {
        return ring == 0 ? first : first + 1 + int(ring - 1) * kSides + side % kSides;
    };
    for (size_t ring = 0; ring + 1 < radii.size(); ++ring) {
        for (int side = 0; side < kSides; ++side) {
            AddCell(mesh, {at(ring, side), at(ring + 1, side), at(ring + 1, side + 1), at(ring, side + 1)});
        }
    }
}

}  // namespace nf
