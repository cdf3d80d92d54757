// Wire shapes drawn as debug lines, for looking at ranges and view cones while developing. They show only while a
// developer has switched debug lines on (see DebugLines); otherwise every call returns at once and keeps nothing.
// Colours are RGBA from 0 to 1, angles are degrees, and the sectors and circles lie in their rotation's local x-y
// plane.
#pragma once

#include <array>
#include <string_view>

#include "engine/core/Maths.h"

namespace nf {

class Transform;

class DrawTools {
public:
    using Corners = std::array<Vector3, 4>;

    /// Whether anything drawn here shows. A caller that has work to do to describe a shape asks first.
    static bool IsOn();

    /// The twelve edges of the box turned by `rotation` about its centre, kept for `duation` seconds (0: one frame).
    static void DrawBounds(const Bounds& box, Quaternion rotation, Color color, float duation = 0);
    /// Lines carry no text: this draws nothing.
    static void DrawText(Vector3 position, std::string_view text, int fontSize);

    /// The two radii of a sector of opening `maxDig`, centred on the local x axis, and the arc between them. Nothing
    /// unless 0 < maxDig < 360. `seconds` as for DrawBounds.
    static void DrawSector(Vector3 center, Quaternion rotation, float radius, float maxDig, Color color,
                           float seconds = 0);
    /// That sector's arc alone.
    static void DrawCircle(Vector3 center, Quaternion rotation, float radius, float maxDig, Color color,
                           float seconds = 0);
    /// A whole circle.
    static void DrawCircle(Vector3 center, Quaternion rotation, float radius, Color color, float seconds = 0);
    /// The point at `angle` on such a circle, from its centre.
    static Vector3 GetCirclePos(float angle, Quaternion rotation, float radius);

    /// The view volume of a camera at `eye`: the rectangles at `distance` and `nearDistance`, and the edges joining
    /// their corners. `viewAngle` is vertical.
    static void DrawCameraView(const Transform& eye, float viewAngle, float aspect, float distance, float nearDistance);
    /// The corners of the view's rectangle at `distance`: top left, top right, bottom left, bottom right.
    static Corners GetCorners(const Transform& eye, float viewAngle, float aspect, float distance);
    /// The closed outline through corners 0, 1, 3 and 2.
    static void OnDrawFarView(const Corners& corners);
    /// A line from each corner of `from` to the corner of the same index in `to`.
    static void OnDrawConeOfCameraVision(const Corners& from, const Corners& to);

    /// Turns a sector's local x axis to `forward` on the level, and its plane to the floor's.
    static Quaternion OnTheFloor(Vector3 forward);
};

}  // namespace nf
