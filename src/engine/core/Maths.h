// Vectors, rotations and colours. The world is left-handed: x right, y up, z forward. Angles are degrees; positive yaw
// turns right and positive pitch looks down. Vectors start as zero and rotations as the identity.
#pragma once

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <numbers>
#include <optional>
#include <string_view>

namespace nf {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix = glm::mat4;

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;
inline constexpr Vector3 kRight{1, 0, 0};
inline constexpr Vector3 kUp{0, 1, 0};
inline constexpr Vector3 kForward{0, 0, 1};

/// Red, green, blue and opacity, each from 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    /// From 0xRRGGBB.
    static constexpr Color Hex(unsigned rgb, float alpha = 1) {
        return {(rgb >> 16 & 255) / 255.0f, (rgb >> 8 & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
    }
    /// From "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Color> Parse(std::string_view text);

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    bool operator==(const Color&) const = default;
};

struct Rect {
    Vector2 min, max;

    Vector2 Size() const { return max - min; }
    Vector2 Center() const { return (min + max) * 0.5f; }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    bool operator==(const Rect&) const = default;
};

/// An axis-aligned box.
struct Bounds {
    Vector3 min, max;

    Vector3 Size() const { return max - min; }
    Vector3 Center() const { return (min + max) * 0.5f; }
    bool Contains(Vector3 point) const { return glm::clamp(point, min, max) == point; }
};

struct Ray {
    Vector3 origin;
    Vector3 direction = kForward;

    Vector3 At(float distance) const { return origin + direction * distance; }
};

inline float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

/// Halves go to the even neighbour. What does not fit an int is clamped, and NaN gives 0.
int RoundToInt(double value);
int FloorToInt(double value);
int CeilToInt(double value);

/// Wraps into 0 up to but excluding `length`.
float Repeat(float value, float length);
/// The shortest turn between two angles, from -180 to 180.
float DeltaAngle(float from, float to);
float InverseLerp(float from, float to, float value);

// Interpolation clamps t to 0..1.
float Lerp(float from, float to, float t);
Vector2 Lerp(Vector2 from, Vector2 to, float t);
Vector3 Lerp(Vector3 from, Vector3 to, float t);
Color Lerp(Color from, Color to, float t);
Quaternion Slerp(Quaternion from, Quaternion to, float t);

float MoveTowards(float from, float to, float maxStep);
Vector3 MoveTowards(Vector3 from, Vector3 to, float maxStep);
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

/// Zero for a length of 1e-5 or less.
Vector2 Normalized(Vector2 vector);
Vector3 Normalized(Vector3 vector);
Vector3 ProjectOnPlane(Vector3 vector, Vector3 normal);
/// The vector with y = 0.
Vector3 Flat(Vector3 vector);
bool IsFinite(Vector3 vector);

/// From 0 to 180; 0 if either vector is zero.
float Angle(Vector3 from, Vector3 to);
float Angle(Quaternion from, Quaternion to);
/// From -180 to 180; with `axis` up, positive is a turn to the right.
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);

/// Applies z, then x, then y.
Quaternion FromEuler(Vector3 degrees);
/// Each angle from 0 up to 360.
Vector3 ToEuler(Quaternion rotation);
Quaternion AngleAxis(float degrees, Vector3 axis);
/// The rotation whose z axis points along `forward`; the identity if that is zero.
Quaternion LookRotation(Vector3 forward, Vector3 up = kUp);

Matrix ComposeMatrix(Vector3 position, Quaternion rotation, Vector3 scale);

}  // namespace nf
