#include "engine/ui/Shading.h"

#include "engine/core/Fields.h"
#include "engine/scene/SceneObject.h"

namespace nf {
namespace {

/// Straight steps along the eased span, and sides of the rings: with these, a shade at full strength stays within three
/// steps of eight-bit colour of a picture of the same gradient, and one at the strengths of flashes within one.
constexpr int kSteps = 16;
constexpr int kSides = 48;
static_assert(kSides % 8 == 0, "the rings need a vertex at each corner of the rectangle");
constexpr float kInvisible = 0.5f / 255;
/// Cells of layered shades to the longer side of their rectangle, at the most: 40 pixels of the screen, across which
/// the flashes of a hurt stay as near to their exact blend as they are when each is drawn with a mesh of its own.
constexpr int kLayerCells = 32;

/// Two triangles for four corners, or one where the last is the first. Colours are interpolated between the corners,
/// so a cell whose corners are all clear changes no pixel, and is left out.
void AddCell(UiMesh& mesh, const std::array<int, 4>& corners) {
    const auto clear = [&](int corner) { return mesh.vertices[corner].color.a < kInvisible; };
    if (std::ranges::all_of(corners, clear)) return;
    mesh.AddTriangle(corners[0], corners[1], corners[2]);
    if (corners[3] != corners[0]) mesh.AddTriangle(corners[0], corners[2], corners[3]);
}

/// Sorted, the close ones merged, and gaps longer than `longest` split evenly.
std::vector<float> Spaced(std::vector<float> lines, float longest) {
    std::ranges::sort(lines);
    constexpr float kClose = 0.5f;
    lines.erase(std::ranges::unique(lines, [](float a, float b) { return b - a < kClose; }).begin(), lines.end());
    std::vector<float> spaced;
    for (size_t line = 0; line + 1 < lines.size(); ++line) {
        const int steps = int(std::ceil((lines[line + 1] - lines[line]) / longest));
        for (int step = 0; step < steps; ++step) {
            spaced.push_back(Lerp(lines[line], lines[line + 1], float(step) / float(steps)));
        }
    }
    spaced.push_back(lines.back());
    return spaced;
}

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

bool Shading::IsLayered() const {
    const Handle<SceneObject> parent = GetObject().Parent();
    const Handle<Shades> layers = parent ? parent->GetComponent<Shades>() : nullptr;
    return layers && layers->IsActiveAndEnabled();
}

void Shading::BuildMesh(UiMesh& mesh) {
    const Rect area = GetRect().LocalRect();
    if (area.Size().x <= 0 || area.Size().y <= 0 || IsLayered()) return;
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

// Layered shades.

void Shades::OnEnabled() {
    Graphic::OnEnabled();
    MarkChildrenDirty();
}

void Shades::OnDisabled() {
    Graphic::OnDisabled();
    MarkChildrenDirty();
}

void Shades::MarkChildrenDirty() {
    for (const Handle<SceneObject>& child : GetObject().Children()) {
        if (const Handle<Shading> shade = child->GetComponent<Shading>()) shade->MarkMeshDirty();
    }
}

std::vector<Shades::Layer> Shades::Shown() const {
    std::vector<Layer> shown;
    const Matrix toWorld = GetRect().LocalToWorld();
    for (const Handle<SceneObject>& child : GetObject().Children()) {
        const Shading* shade = child->GetComponent<Shading>().Get();
        if (!shade || !shade->IsActiveAndEnabled()) continue;
        const Color color = shade->GetColor() * shade->Tint();
        if (color.a < kInvisible) continue;
        const UiRect& rect = shade->GetRect();
        shown.push_back({shade, color, glm::inverse(rect.LocalToWorld()) * toWorld, rect.LocalRect()});
    }
    return shown;
}

bool Shades::MeshIsCurrent() {
    return Shown() == built;
}

Color Shades::Blend(const std::vector<Layer>& layers, Vector2 at) {
    // Each layer over what is below it, the colour kept multiplied by its opacity until the end.
    Vector3 premultiplied(0);
    float opacity = 0;
    for (const Layer& layer : layers) {
        const Vector2 share = (Vector2(layer.toShade * Vector4(at, 0, 1)) - layer.area.min) / layer.area.Size();
        // A vertex on the shade's edge may miss it by a rounding.
        constexpr float kSlack = 1e-3f;
        if (glm::any(glm::lessThan(share, Vector2(-kSlack))) || glm::any(glm::greaterThan(share, Vector2(1 + kSlack))))
            continue;
        const Color color = layer.color * layer.shade->At(glm::clamp(share, 0.0f, 1.0f));
        premultiplied = premultiplied * (1 - color.a) + Vector3(color.r, color.g, color.b) * color.a;
        opacity = opacity * (1 - color.a) + color.a;
    }
    if (opacity <= 0) return Color().WithAlpha(0);
    const Vector3 rgb = premultiplied / opacity;
    return {rgb.r, rgb.g, rgb.b, opacity};
}

void Shades::BuildMesh(UiMesh& mesh) {
    built = Shown();
    const Rect area = GetRect().LocalRect();
    if (built.empty() || area.Size().x <= 0 || area.Size().y <= 0) return;
    // A grid with lines at the edges of each shade, and more between wherever those lie further apart than a cell. The
    // lines between a band's own steps are left out: across the flashes at the screen's edges they came to twice the
    // triangles, which a software renderer sets up one by one on the calling thread, for no truer a picture.
    std::array<std::vector<float>, 2> lines;
    for (const Axis axis : {kAxisX, kAxisY}) lines[axis] = {area.min[axis], area.max[axis]};
    for (const Layer& layer : built) {
        const Matrix fromShade = glm::inverse(layer.toShade);
        const Vector2 start(fromShade * Vector4(layer.area.min, 0, 1)), end(fromShade * Vector4(layer.area.max, 0, 1));
        const auto add = [&](Axis axis, float share) {
            const float line = Lerp(start[axis], end[axis], share);
            if (line > area.min[axis] && line < area.max[axis]) lines[axis].push_back(line);
        };
        for (const Axis axis : {kAxisX, kAxisY}) {
            add(axis, 0);
            add(axis, 1);
        }
    }
    const float longest = std::max(area.Size().x, area.Size().y) / kLayerCells;
    const std::vector<float> columns = Spaced(lines[kAxisX], longest), rows = Spaced(lines[kAxisY], longest);
    const Color own = GetColor();
    for (const float y : rows) {
        for (const float x : columns) mesh.AddVertex({x, y}, own * Blend(built, {x, y}));
    }
    const auto premultiplied = [](Color color) { return color.a * Vector4(color.r, color.g, color.b, 1); };
    const auto shown = [&](int vertex) { return premultiplied(mesh.vertices[vertex].color); };
    const int across = int(columns.size());
    for (int row = 0; row + 1 < int(rows.size()); ++row) {
        for (int column = 0; column + 1 < across; ++column) {
            const int low = row * across + column, high = low + across;
            // Cut along the diagonal whose ends blend nearer to what the middle of the cell shows: a shade that
            // spreads outwards curves across a cell, either way.
            const Vector2 middle((columns[column] + columns[column + 1]) / 2, (rows[row] + rows[row + 1]) / 2);
            const Vector4 inside = premultiplied(own * Blend(built, middle));
            const float rising = glm::distance((shown(low) + shown(high + 1)) / 2.0f, inside);
            const float falling = glm::distance((shown(low + 1) + shown(high)) / 2.0f, inside);
            AddCell(mesh, rising <= falling ? std::array{low, low + 1, high + 1, high}
                                            : std::array{low + 1, high + 1, high, low});
        }
    }
}

}  // namespace nf
