/*
 * Breaks boxes, arcs, circles and camera views into straight segments, all of which pass through
 * Line to DebugLines. The shape methods check IsOn first, and nothing is stored between calls.
 * Round shapes chain points from GetCirclePos, which gives offsets that the caller adds to the
 * centre. A camera view takes its corners from GetCorners at two distances, and the two outline
 * helpers rely on that corner order.
 */
#include "framework/DrawTools.h"

#include "engine/render/DebugLines.h"
#include "engine/scene/Transform.h"

namespace nf {
namespace {

/// Degrees between the points of an arc.
constexpr float kArcStep = 5;
/// The view volume's outline.
constexpr Color kGizmoColor{};

void Line(Vector3 from, Vector3 to, Color color, float seconds) {
    DebugLines::Add(from, to, color, seconds);
}

/// The arc from -maxDig / 2 in steps of kArcStep, up to the last step that does not pass maxDig / 2; gives the last
/// point drawn. The first segment has no length.
Vector3 DrawArc(Vector3 center, Quaternion rotation, float radius, float maxDig, Color color, float seconds) {
    const float first = -maxDig / 2;
    Vector3 previous = center + DrawTools::GetCirclePos(first, rotation, radius);
    for (int step = 0;; ++step) {
        // Worked out from the step number and not by repeated adding, so rounding errors do not
        // pile up. With maxDig 12 the points lie at -6, -1 and 4; the next, 9, passes 6 and ends
        // the arc.
        const float angle = first + kArcStep * float(step);
        if (angle > maxDig / 2) break;
        const Vector3 point = center + DrawTools::GetCirclePos(angle, rotation, radius);
        Line(previous, point, color, seconds);
        previous = point;
    }
    return previous;
}

}  // namespace

bool DrawTools::IsOn() {
    return DebugLines::IsOn();
}

void DrawTools::DrawBounds(const Bounds& box, Quaternion rotation, Color color, float duation) {
    if (!IsOn()) return;
    const Vector3 c = box.Center(), e = box.Size() / 2.0f;
    // The arguments are signs that pick a corner. For a size of (2, 4, 6), corner(1, -1, 1) is the
    // offset (1, -2, 3), turned first and only then moved to the centre.
    const auto corner = [&](float x, float y, float z) { return c + rotation * Vector3(x * e.x, y * e.y, z * e.z); };
    // Each face in the order (-, +), (-, -), (+, -), (+, +) of x and y.
    constexpr Vector2 kRound[] = {{-1, 1}, {-1, -1}, {1, -1}, {1, 1}};
    for (const float z : {-1.0f, 1.0f}) {
        for (int i = 0; i < 4; ++i) {
            // The remainder joins the fourth corner back to the first, closing the face. Two faces
            // give eight edges, and the loop below adds the four between them.
            const Vector2 a = kRound[i], b = kRound[(i + 1) % 4];
            Line(corner(a.x, a.y, z), corner(b.x, b.y, z), color, duation);
        }
    }
    for (const Vector2& a : kRound) Line(corner(a.x, a.y, -1), corner(a.x, a.y, 1), color, duation);
}

void DrawTools::DrawText(Vector3, std::string_view, int) {}

void DrawTools::DrawSector(Vector3 center, Quaternion rotation, float radius, float maxDig, Color color,
                           float seconds) {
    if (!IsOn() || maxDig <= 0 || maxDig >= 360) return;
    Line(center, center + GetCirclePos(-maxDig / 2, rotation, radius), color, seconds);
    const Vector3 last = DrawArc(center, rotation, radius, maxDig, color, seconds);
    // Starts from the last point really drawn, which can fall short of maxDig / 2, so the outline
    // always closes.
    Line(center, last, color, seconds);
}

void DrawTools::DrawCircle(Vector3 center, Quaternion rotation, float radius, float maxDig, Color color,
                           float seconds) {
    if (!IsOn() || maxDig <= 0 || maxDig >= 360) return;
    DrawArc(center, rotation, radius, maxDig, color, seconds);
}

void DrawTools::DrawCircle(Vector3 center, Quaternion rotation, float radius, Color color, float seconds) {
    if (!IsOn()) return;
    Vector3 previous = center + GetCirclePos(0, rotation, radius);
    // Steps 0 to 72 are drawn, and 72 * 5 is exactly 360, so the last segment closes the ring. The
    // first has no length.
    for (int step = 0; kArcStep * float(step) <= 360; ++step) {
        const Vector3 point = center + GetCirclePos(kArcStep * float(step), rotation, radius);
        Line(previous, point, color, seconds);
        previous = point;
    }
}

Vector3 DrawTools::GetCirclePos(float angle, Quaternion rotation, float radius) {
    const float radians = angle * kDegToRad;
    // Angle 0 lies on the local x axis and 90 on the local y axis, before the rotation is applied.
    return rotation * Vector3(std::cos(radians) * radius, std::sin(radians) * radius, 0);
}

void DrawTools::DrawCameraView(const Transform& eye, float viewAngle, float aspect, float distance,
                               float nearDistance) {
    if (!IsOn()) return;
    const Corners far = GetCorners(eye, viewAngle, aspect, distance);
    const Corners near = GetCorners(eye, viewAngle, aspect, nearDistance);
    OnDrawFarView(far);
    OnDrawFarView(near);
    OnDrawConeOfCameraVision(near, far);
}

DrawTools::Corners DrawTools::GetCorners(const Transform& eye, float viewAngle, float aspect, float distance) {
    // These are half the height and half the width. A viewAngle of 90 at distance 10 gives h = 10,
    // and an aspect of 1.6 then gives w = 16. The angle must stay below 180, where the tangent
    // stops describing a view.
    const float h = std::tan(viewAngle * kDegToRad / 2) * distance, w = h * aspect;
    const Vector3 p = eye.Position(), r = eye.Right(), u = eye.Up(), f = eye.Forward() * distance;
    return {p - r * w + u * h + f, p + r * w + u * h + f, p - r * w - u * h + f, p + r * w - u * h + f};
}

void DrawTools::OnDrawFarView(const Corners& corners) {
    if (!IsOn()) return;
    // Corners are stored row by row, so joining them as 0, 1, 2, 3 would cross the rectangle;
    // swapping the last two walks round its edge.
    constexpr size_t kOutline[] = {0, 1, 3, 2};
    for (size_t i = 0; i < 4; ++i) {
        Line(corners[kOutline[i]], corners[kOutline[(i + 1) % 4]], kGizmoColor, 0);
    }
}

void DrawTools::OnDrawConeOfCameraVision(const Corners& from, const Corners& to) {
    if (!IsOn()) return;
    for (size_t i = 0; i < 4; ++i) Line(from[i], to[i], kGizmoColor, 0);
}

Quaternion DrawTools::OnTheFloor(Vector3 forward) {
    Vector3 along = Flat(forward);
    // A forward that is almost vertical leaves next to nothing on the level, and normalising it
    // would divide by about zero, so kForward stands in.
    along = glm::length(along) > 1e-5f ? glm::normalize(along) : kForward;
    // x along the level, y across it, and the plane's normal up: a proper turn, with no mirror in it.
    return glm::quat_cast(glm::mat3(along, glm::cross(kUp, along), kUp));
}

}  // namespace nf
