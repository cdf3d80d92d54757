/*
 * Works out how bright each vertex and probe is from the plan's lamps. Light and Probes both
 * gather a room's lamps with SourcesFor, turn them into what reaches a point with Arrivals, and
 * sum that for one facing with Shade; Light also measures with Openness how shut in the vertex is.
 * Shadows come from opaque triangles collected when Illumination is built, so surfaces added later
 * cast none. Sums are kept in squared units until Shade takes the root. Subdivide stands apart and
 * gives a mesh more vertices to hold the result.
 */
#include "bake/rooms/Illumination.h"

namespace nf::bake {
namespace {

/// The share of a lamp's light that walls pass on, and how much further than the lamp's range that carries.
constexpr float kScatter = 0.09f, kScatterReach = 1.5f;
/// What a lamp's own housing may take up without casting a shadow.
constexpr float kHousing = 0.12f;
// How far out Light looks for a flat cover, and how far it then moves the point.
constexpr float kShallow = 0.09f;
// Openness's rays end here, so nothing further off darkens a corner.
constexpr float kCornerReach = 0.8f;
constexpr int kCornerRays = 8;
constexpr float kExposure = 1.7f;
constexpr Vector3 kProbeSpacing{1, 1, 1};

std::vector<Occluders::Triangle> OpaqueTriangles(const Plan& plan, const Library& library) {
    std::vector<Occluders::Triangle> triangles;
    for (const Room& room : plan.rooms) {
        for (const auto& [material, mesh] : room.contents.surfaces) {
            const Finish& finish = library.MaterialNamed(material);
            if (finish.blend != Blend::Opaque || finish.glows || finish.decal) continue;
            const auto corner = [&](size_t i) { return mesh.vertices[mesh.indices[i]].position; };
            for (size_t i = 0; i < mesh.indices.size(); i += 3) {
                // Thin things would only speckle the far coarser vertices around them.
                const Vector3 a = corner(i), b = corner(i + 1), c = corner(i + 2);
                // The cross product's length is the longest side times the height above it, so
                // this keeps triangles higher than 0.035. One 2 long and 0.03 high gives 0.06
                // against 0.07 and is dropped.
                const float longest = std::max({glm::distance(a, b), glm::distance(b, c), glm::distance(c, a)});
                if (glm::length(glm::cross(b - a, c - a)) > longest * 0.035f) triangles.push_back({a, b, c});
            }
        }
    }
    return triangles;
}

/// Lamps and the ambient colour are written as they look; light adds up as their squares.
Vector3 Energy(Vector3 color) {
    return color * color * kExposure;
}

float Falloff(float distance, float range) {
    const float left = Clamp01(1 - distance / range);
    return left * left;
}

}  // namespace

void Subdivide(Mesh& mesh, float longestEdge) {
    // Keyed by the two ends in either order, so triangles that share an edge by index share its
    // middle vertex too.
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> middles;
    const auto middleOf = [&](uint32_t from, uint32_t to) {
        const auto [found, isNew] = middles.try_emplace(std::minmax(from, to), mesh.vertices.size());
        if (isNew) {
            // Copies, since push_back may move the vertices.
            const Vertex a = mesh.vertices[from], b = mesh.vertices[to];
            mesh.vertices.push_back({(a.position + b.position) / 2.0f, Normalized(a.normal + b.normal),
                                     (a.uv + b.uv) / 2.0f, (a.color + b.color) / 2.0f});
        }
        return found->second;
    };
    // An edge is halved for its length alone, so the faces on both sides of it agree and no cracks open.
    for (size_t i = 0; i < mesh.indices.size();) {
        const auto corner = [&](int n) -> uint32_t& { return mesh.indices[i + n % 3]; };
        const auto length = [&](int n) {
            return glm::distance(mesh.vertices[corner(n)].position, mesh.vertices[corner(n + 1)].position);
        };
        const int edge = std::ranges::max({0, 1, 2}, {}, length);
        if (length(edge) <= longestEdge) {
            i += 3;
            continue;
        }
        // The triangle keeps its place with one end of the edge pulled to the middle, and its
        // other half joins the end of the list, wound the same way: A, B, C split at AB becomes A,
        // M, C and M, B, C. The index waits until this one is short enough, so longestEdge must be
        // above zero for the loop to end.
        const uint32_t middle = middleOf(corner(edge), corner(edge + 1));
        const std::array half{middle, std::exchange(corner(edge + 1), middle), corner(edge + 2)};
        mesh.indices.insert(mesh.indices.end(), half.begin(), half.end());
    }
}

Illumination::Illumination(const Plan& plan, const Library& library)
    : plan(plan), occluders(OpaqueTriangles(plan, library)) {}

// The room must be an element of plan.rooms, not a copy, because Arrivals knows the room's own
// lamps by its address.
void Illumination::Light(Mesh& mesh, const Room& room) const {
    // A vertex often lies right on another surface. It is lit for a point a little way into its own faces.
    std::vector<Vector3> inwards(mesh.vertices.size());
    for (size_t i = 0; i < mesh.indices.size(); ++i) {
        const Vector3 own = mesh.vertices[mesh.indices[i]].position;
        for (size_t n = i - i % 3; n < i - i % 3 + 3; ++n)
            inwards[mesh.indices[i]] += mesh.vertices[mesh.indices[n]].position - own;
    }
    const std::vector<Source> sources = SourcesFor(room);
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        Vertex& vertex = mesh.vertices[i];
        // For a vertex of a single triangle, a third of the sum would reach its centre, so a sixth
        // goes half way, and 0.06 at most. The lift along the normal keeps rays from starting on
        // the vertex's own face.
        const Vector3 nudge = Normalized(inwards[i]) * std::min(0.06f, glm::length(inwards[i]) / 6);
        Vector3 point = vertex.position + nudge + vertex.normal * 0.04f;
        // One that is covered by something flat, such as a frame or a picture, would spread its darkness around it.
        if (const Vector3 out = point + vertex.normal * kShallow; occluders.Block(point, out)) point = out;
        vertex.light = Shade(Arrivals(point, room, sources), vertex.normal, Openness(point, vertex.normal));
    }
}

LightGrid Illumination::Probes() const {
    Bounds whole = plan.rooms.at(0).bounds;
    for (const Room& room : plan.rooms)
        whole = {glm::min(whole.min, room.bounds.min), glm::max(whole.max, room.bounds.max)};
    // Probes sit at half units, and the extra one takes the grid past the far side: bounds from 0
    // to 4 give five, at 0.5 to 4.5.
    const Vector3 origin = glm::floor(whole.min) + kProbeSpacing / 2.0f;
    LightGrid grid(origin, kProbeSpacing, glm::ceil((whole.max - origin) / kProbeSpacing) + 1.0f);
    for (const Room& room : plan.rooms) {
        const std::vector<Source> sources = SourcesFor(room);
        // Only probes at least two half walls inside the room's bounds are set.
        const glm::ivec3 first = glm::ceil((room.bounds.min + 2 * kHalfWall - origin) / kProbeSpacing);
        const glm::ivec3 count =
            glm::ivec3(glm::floor((room.bounds.max - 2 * kHalfWall - origin) / kProbeSpacing)) - first + 1;
        for (int i = 0; i < count.x * count.y * count.z; ++i) {
            const glm::ivec3 cell = first + glm::ivec3(i % count.x, i / count.x % count.y, i / count.x / count.y);
            const std::vector<Arrival> arrivals = Arrivals(origin + Vector3(cell) * kProbeSpacing, room, sources);
            LightProbe probe;
            for (int side = 0; side < 6; ++side) {
                Vector3 normal;
                // Sides run +x, -x, +y, -y, +z, -z.
                normal[side / 2] = side % 2 ? -1 : 1;
                probe.sides[side] = Shade(arrivals, normal, 1);
            }
            grid.Set(cell, probe);
        }
    }
    return grid;
}

std::vector<Illumination::Source> Illumination::SourcesFor(const Room& room) const {
    std::vector<Source> sources;
    for (const Room& other : plan.rooms) {
        for (const Lamp& lamp : other.contents.lamps) {
            // The room's closest point to the lamp, which is the lamp's own position when it hangs
            // inside.
            const Vector3 nearest = glm::clamp(lamp.position, room.bounds.min, room.bounds.max);
            if (glm::distance(nearest, lamp.position) < lamp.range * kScatterReach) sources.push_back({lamp, &other});
        }
    }
    return sources;
}

std::vector<Illumination::Arrival> Illumination::Arrivals(Vector3 point, const Room& room,
                                                          const std::vector<Source>& sources) const {
    std::vector<Arrival> arrivals;
    for (const auto& [lamp, lampRoom] : sources) {
        const float distance = glm::distance(lamp.position, point);
        if (distance >= lamp.range * kScatterReach) continue;
        const Vector3 towards = Normalized(lamp.position - point);
        const bool near = lampRoom == &room;
        // A lamp of this room adds scattered light even when hidden, and past its range its direct
        // part is zero, so no ray is needed there. Another room's lamp counts only when seen, so
        // its ray is traced past the range too.
        const bool seen =
            (distance < lamp.range || !near) && !occluders.Block(point, lamp.position - towards * kHousing);
        if (!seen && !near) continue;
        // A zero direction shines all round. Otherwise light fades to a tenth outside the beam: an
        // aim of 0.25 becomes 0.125, which gives 0.1 + 0.9 * 0.125, about 0.21.
        const float aim = lamp.direction == Vector3() ? 1 : Clamp01(-glm::dot(towards, lamp.direction));
        const float direct = seen * Falloff(distance, lamp.range) * Lerp(0.1f, 1.0f, aim * std::sqrt(aim));
        const Vector3 energy = Energy(lamp.color);
        arrivals.push_back(
            {towards, energy * direct, energy * kScatter * Falloff(distance, lamp.range * kScatterReach)});
    }
    return arrivals;
}

float Illumination::Openness(Vector3 point, Vector3 normal) const {
    constexpr float kGoldenAngle = 2.39996f;
    // A nearly upright normal is crossed with kRight, as its product with kUp would shrink towards
    // nothing.
    const Vector3 right = glm::normalize(glm::cross(normal, std::abs(normal.y) < 0.9f ? kUp : kRight));
    const Vector3 up = glm::cross(normal, right);
    int open = 0;
    for (int i = 0; i < kCornerRays; ++i) {
        // The root spreads the rays evenly over the disc under the half sphere, so more go near
        // the normal. The 0.7 keeps lean below 1, at 0.98 for the last ray, so none runs along the
        // surface.
        const float lean = std::sqrt((i + 0.7f) / kCornerRays), angle = i * kGoldenAngle;
        const Vector3 way =
            (right * std::cos(angle) + up * std::sin(angle)) * lean + normal * std::sqrt(1 - lean * lean);
        open += !occluders.Block(point, point + way * kCornerReach);
    }
    return static_cast<float>(open) / kCornerRays;
}

Vector3 Illumination::Shade(const std::vector<Arrival>& arrivals, Vector3 normal, float openness) const {
    Vector3 direct, soft = Energy({plan.ambient.r, plan.ambient.g, plan.ambient.b}) * (0.85f + 0.2f * normal.y);
    for (const Arrival& arrival : arrivals) {
        const float facing = glm::dot(normal, arrival.towardsLamp);
        // Light wraps a little round the edge and reaches zero at a facing of -0.25.
        direct += arrival.direct * Clamp01(facing * 0.8f + 0.2f);
        soft += arrival.scattered * (0.8f + 0.3f * facing);
    }
    // Corners lose soft light faster than direct: an openness of 0.5 leaves 0.7 of the direct but
    // 0.34 of the soft. The root undoes the squaring in Energy.
    return glm::sqrt(direct * Lerp(0.4f, 1.0f, openness) + soft * Lerp(0.12f, 1.0f, openness * openness));
}

}  // namespace nf::bake
