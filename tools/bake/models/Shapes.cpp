/*
 * Builds solids as stacks of rings, which Mesh::AddSkin joins into sides. The ends are closed by
 * AddCaps where they are convex, by Triangulate for outlines, and not at all by Lathe. The rings
 * of one solid need equally many points in the same order, and have to run clockwise when seen
 * from beyond the last, or the faces would point inwards. Panel alone writes its vertices
 * directly.
 */
#include "bake/models/Shapes.h"

#include "engine/core/Failure.h"

namespace nf::bake::shapes {
namespace {

using Ring = std::vector<Vector3>;

/// Six sides and more look round; four stay square.
constexpr float kRoundCrease = 65;
// An outline of 16 points round a circle turns by 22.5 degrees at each and is smoothed, while the
// 45 degrees of a bevel stay sharp.
constexpr float kOutlineCrease = 30;

// Positive if b lies anticlockwise of a.
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

/// Closes a skin's two ends, which must be convex.
void AddCaps(Mesh& mesh, const std::vector<Ring>& rings) {
    // Reversed, so that the first cap faces away from the solid. A ring of radius 0 has no area,
    // and AddFace drops its cap.
    mesh.AddFace(Ring(rings.front().rbegin(), rings.front().rend()));
    mesh.AddFace(rings.back());
}

Ring Circle(Vector3 centre, Quaternion turn, float radius, int sides) {
    // The radius reaches to the corners, and the half step below turns flat sides to the axes:
    // with 4 sides and radius 1, the first corner is at x = z = 0.707.
    if (sides < 3 || sides > 64) Fail("a round shape has from 3 to 64 sides, not {}", sides);
    Ring ring;
    for (int i = 0; i < sides; ++i) {
        const float angle = 2 * kPi * (i + 0.5f) / sides;
        ring.push_back(centre + turn * Vector3(std::sin(angle), 0, std::cos(angle)) * radius);
    }
    return ring;
}

/// Cuts an anticlockwise outline into triangles, ear by ear.
std::vector<std::array<size_t, 3>> Triangulate(const std::vector<Vector2>& points) {
    std::vector<size_t> left(points.size());
    std::iota(left.begin(), left.end(), 0);
    std::vector<std::array<size_t, 3>> triangles;
    for (size_t i = 0, misses = 0; left.size() >= 3; i = (i + 1) % left.size()) {
        const std::array ear{left[(i + left.size() - 1) % left.size()], left[i], left[(i + 1) % left.size()]};
        const Vector2 a = points[ear[0]], b = points[ear[1]], c = points[ear[2]];
        const auto inside = [&](size_t other) {
            const Vector2 p = points[other];
            // Points that coincide with a corner of the ear do not block it, so an outline may
            // touch itself.
            return p != a && p != b && p != c && Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 &&
                   Cross(a - c, p - c) >= 0;
        };
        const float area = Cross(b - a, c - b);
        // Corners on a straight line are cut off as well, or they could be left over with no ear
        // to take them.
        if (std::abs(area) < 1e-9f || (area > 0 && std::ranges::none_of(left, inside))) {
            triangles.push_back(ear);
            left.erase(left.begin() + i);
            misses = 0;
        } else if (++misses > left.size()) {
            Fail("the outline crosses itself");
        }
    }
    return triangles;
}

/// An anticlockwise outline at depth z, moved inwards by `inset`.
Ring Inset(const std::vector<Vector2>& outline, float inset, float z) {
    Ring ring;
    for (size_t i = 0, n = outline.size(); i < n; ++i) {
        const Vector2 in = Normalized(outline[i] - outline[(i + n - 1) % n]);
        const Vector2 out = Normalized(outline[(i + 1) % n] - outline[i]);
        // Moves both adjoining edges by the full inset: at a square corner the point shifts by
        // `inset` along each axis. The lower limit keeps sharp corners from shooting far away.
        const Vector2 mitre = (in + out) / std::max(1 + glm::dot(in, out), 0.4f);
        ring.emplace_back(outline[i] + Vector2(-mitre.y, mitre.x) * inset, z);
    }
    return ring;
}

}  // namespace

Mesh Box(Vector3 size, float bevel) {
    const Vector3 half = size / 2.0f;
    // More than half the shortest side would make the rings pass each other.
    bevel = std::min({bevel, half.x, half.y, half.z});
    const auto ring = [&](float y, float inset, float corner) {
        const float x = half.x - inset, z = half.z - inset, cx = x - corner, cz = z - corner;
        if (bevel <= 0) return Ring{{x, y, z}, {x, y, -z}, {-x, y, -z}, {-x, y, z}};
        return Ring{{cx, y, z},   {x, y, cz},   {x, y, -cz}, {cx, y, -z},
                    {-cx, y, -z}, {-x, y, -cz}, {-x, y, cz}, {-cx, y, z}};
    };
    std::vector<Ring> rings{ring(bevel - half.y, 0, bevel), ring(half.y - bevel, 0, bevel)};
    // The end rings have a corner of 0, so their eight points coincide in pairs. That matches the
    // count of the middle rings, and the quads at the corners shrink to triangles.
    if (bevel > 0) rings = {ring(-half.y, bevel, 0), rings[0], rings[1], ring(half.y, bevel, 0)};
    Mesh mesh;
    mesh.AddSkin(rings, 0);
    AddCaps(mesh, rings);
    return mesh;
}

Mesh Lathe(const std::vector<Vector2>& profile, int sides) {
    if (profile.size() < 2) Fail("a profile needs two points");
    std::vector<Ring> rings;
    for (const Vector2& point : profile) rings.push_back(Circle({0, point.y, 0}, {}, point.x, sides));
    Mesh mesh;
    mesh.AddSkin(rings, kRoundCrease);
    return mesh;
}

Mesh Cylinder(float bottomRadius, float topRadius, float length, int sides) {
    const std::vector rings{Circle({0, -length / 2, 0}, {}, bottomRadius, sides),
                            Circle({0, length / 2, 0}, {}, topRadius, sides)};
    Mesh mesh;
    mesh.AddSkin(rings, kRoundCrease);
    AddCaps(mesh, rings);
    return mesh;
}

Mesh Sphere(float radius, int sides) {
    const int bands = std::max(3, sides * 2 / 3);
    // The poles are written out because the sine of a rounded pi is not quite 0, and the triangles
    // there should vanish entirely.
    std::vector<Vector2> profile{{0, -radius}};
    for (int i = 1; i < bands; ++i) {
        profile.emplace_back(std::sin(kPi * i / bands) * radius, -std::cos(kPi * i / bands) * radius);
    }
    profile.emplace_back(0, radius);
    return Lathe(profile, sides);
}

Mesh Extrusion(std::vector<Vector2> outline, float depth, float bevel) {
    if (outline.size() < 3) Fail("an outline needs three points");
    float area = 0;
    for (size_t i = 0; i < outline.size(); ++i) area += Cross(outline[i], outline[(i + 1) % outline.size()]);
    // Twice the signed area is negative for a clockwise outline, which would turn the solid inside
    // out.
    if (area < 0) std::ranges::reverse(outline);

    const float z = depth / 2;
    bevel = std::min(bevel, z);
    std::vector<Ring> rings{Inset(outline, 0, bevel - z), Inset(outline, 0, z - bevel)};
    if (bevel > 0) rings = {Inset(outline, bevel, -z), rings[0], rings[1], Inset(outline, bevel, z)};
    Mesh mesh;
    mesh.AddSkin(rings, kOutlineCrease);
    // Inset keeps the number and order of points, so one triangulation serves both ends; the back
    // takes its corners in reverse.
    for (const auto [a, b, c] : Triangulate(outline)) {
        mesh.AddFace({rings.back()[a], rings.back()[b], rings.back()[c]});
        mesh.AddFace({rings.front()[c], rings.front()[b], rings.front()[a]});
    }
    return mesh;
}

Mesh Tube(const std::vector<Vector3>& path, float radius, int sides) {
    if (path.size() < 2) Fail("a path needs two points");
    std::vector<Ring> rings;
    Quaternion turn;
    for (size_t i = 0; i < path.size(); ++i) {
        // The first point has no segment before it and the last none after, so each follows its
        // only one. Points between take the direction halfway.
        const Vector3 in = Normalized(path[i] - path[i ? i - 1 : 0]);
        const Vector3 along = Normalized(in + Normalized(path[std::min(i + 1, path.size() - 1)] - path[i]));
        if (along == Vector3()) Fail("the path stands still or doubles back at point {}", i + 1);
        // Each ring is the one before, turned the shortest way, so that the rod does not twist.
        turn = Quaternion(turn * kUp, along) * turn;
        rings.push_back(Circle(path[i], turn, radius, sides));
    }
    Mesh mesh;
    // Above 90 degrees, so that even a rod of four sides is shaded round.
    mesh.AddSkin(rings, 100);
    AddCaps(mesh, rings);
    return mesh;
}

Mesh Panel(Vector2 size) {
    const float x = size.x / 2, y = size.y / 2;
    // Seen from the front, +x is on the left in this left-handed space, so the picture's left edge
    // goes there.
    return {{{{x, y, 0}, kForward, {0, 0}},
             {{-x, y, 0}, kForward, {1, 0}},
             {{-x, -y, 0}, kForward, {1, 1}},
             {{x, -y, 0}, kForward, {0, 1}}},
            {0, 1, 2, 0, 2, 3}};
}

}  // namespace nf::bake::shapes
