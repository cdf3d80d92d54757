/*
 * Supplies number, angle, vector, rotation and color helpers that give defined results for awkward
 * input. Rounding saturates, interpolation passes its factor through Clamp01, and directions too
 * short to normalize become zero, which the rotation builders test for. Public angles are in
 * degrees and are converted to radians only around the trigonometric calls.
 */
#include "engine/core/Maths.h"

#include <charconv>
#include <climits>

namespace nf {
namespace {

constexpr float kShortestDirection = 1e-5f;

int Saturate(double whole) {
    // Casting NaN or an out-of-range double to int is undefined, so NaN gives 0 and 3e9 gives
    // INT_MAX.
    return std::isnan(whole) ? 0 : static_cast<int>(std::clamp<double>(whole, INT_MIN, INT_MAX));
}

template <class Vector>
Vector UnitOrZero(Vector vector) {
    const float length = glm::length(vector);
    return length > kShortestDirection ? vector / length : Vector(0);
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text.front() != '#') return std::nullopt;
    unsigned bits = 0;
    const char* end = text.data() + text.size();
    // The parse must reach the end, which refuses any character that is no hex digit.
    if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end) return std::nullopt;
    // In the long form the last byte is alpha: "#FF000080" gives the color FF0000 and 128 / 255,
    // about 0.5.
    return text.size() == 7 ? Hex(bits) : Hex(bits >> 8, (bits & 255) / 255.0f);
}

int RoundToInt(double value) {
    // In the default rounding mode halves go to the even neighbor: 2.5 gives 2 and 3.5 gives 4.
    return Saturate(std::nearbyint(value));
}

int FloorToInt(double value) {
    return Saturate(std::floor(value));
}

int CeilToInt(double value) {
    return Saturate(std::ceil(value));
}

float Repeat(float value, float length) {
    const float wrapped = value - std::floor(value / length) * length;
    // -30 by 360 gives 330. A tiny negative value can round up to the length itself, which must
    // read as 0; a zero length gives NaN, which fails both tests and also ends as 0.
    return wrapped >= 0 && wrapped < length ? wrapped : 0;
}

// The shorter turn, above -180 and up to 180: from 350 to 10 is 20, and from 10 to 350 is -20.
float DeltaAngle(float from, float to) {
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

float InverseLerp(float from, float to, float value) {
    // Equal ends would divide by zero. Reversed ends work: 7.5 between 10 and 0 gives 0.25.
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

float Lerp(float from, float to, float t) {
    return from + (to - from) * Clamp01(t);
}

Vector2 Lerp(Vector2 from, Vector2 to, float t) {
    return from + (to - from) * Clamp01(t);
}

Vector3 Lerp(Vector3 from, Vector3 to, float t) {
    return from + (to - from) * Clamp01(t);
}

Color Lerp(Color from, Color to, float t) {
    return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

Quaternion Slerp(Quaternion from, Quaternion to, float t) {
    return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

float MoveTowards(float from, float to, float maxStep) {
    // Returns the target itself once it is within reach, so repeated steps arrive exactly and do
    // not overshoot.
    return std::abs(to - from) <= maxStep ? to : from + (to > from ? maxStep : -maxStep);
}

Vector3 MoveTowards(Vector3 from, Vector3 to, float maxStep) {
    const float distance = glm::distance(from, to);
    // The test for zero matters when maxStep is negative, where the first test fails and the
    // division would be by zero.
    return distance <= maxStep || distance == 0 ? to : from + (to - from) * (maxStep / distance);
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    // For rotations 90 degrees apart and a limit of 30, this is a Slerp by a third.
    return angle <= maxDegrees || angle == 0 ? to : Slerp(from, to, maxDegrees / angle);
}

Vector2 Normalized(Vector2 vector) {
    return UnitOrZero(vector);
}

Vector3 Normalized(Vector3 vector) {
    return UnitOrZero(vector);
}

// The normal may have any length; one too short to normalize leaves the vector unchanged.
Vector3 ProjectOnPlane(Vector3 vector, Vector3 normal) {
    const Vector3 unit = Normalized(normal);
    return vector - unit * glm::dot(vector, unit);
}

Vector3 Flat(Vector3 vector) {
    return {vector.x, 0, vector.z};
}

bool IsFinite(Vector3 vector) {
    return std::isfinite(vector.x) && std::isfinite(vector.y) && std::isfinite(vector.z);
}

// Sine and cosine both carry the product of the two lengths, so the inputs need not be normalized.
// atan2 also stays accurate near 0 and 180 degrees, where an arc cosine does not.
float Angle(Vector3 from, Vector3 to) {
    const float sine = glm::length(glm::cross(from, to));
    const float cosine = glm::dot(from, to);
    return sine == 0 && cosine == 0 ? 0 : std::atan2(sine, cosine) * kRadToDeg;
}

float Angle(Quaternion from, Quaternion to) {
    const Quaternion turn = glm::conjugate(from) * to;
    // A quaternion and its negative are the same rotation; the absolute value picks the shorter
    // turn, at most 180 degrees.
    return 2 * std::atan2(glm::length(Vector3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * kRadToDeg;
}

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // The axis only decides the sign. Opposite vectors have no cross product and give a positive
    // 180.
    return glm::dot(axis, glm::cross(from, to)) < 0 ? -Angle(from, to) : Angle(from, to);
}

Quaternion FromEuler(Vector3 degrees) {
    const Vector3 radians = degrees * kDegToRad;
    // The rightmost factor acts first: roll, then pitch, then yaw. ToEuler relies on this order.
    return glm::angleAxis(radians.y, kUp) * glm::angleAxis(radians.x, kRight) * glm::angleAxis(radians.z, kForward);
}

Vector3 ToEuler(Quaternion rotation) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    // The horizontal length of the forward axis, which is the cosine of the pitch. Being never
    // negative, it limits pitch to 90 degrees either way, so FromEuler's (120, 0, 0) comes back as
    // the equal turn (60, 180, 180).
    const float level = std::hypot(axes[2].x, axes[2].z);
    Vector3 radians{std::atan2(-axes[2].y, level), 0, 0};
    if (level > 1e-4f) {
        radians.y = std::atan2(axes[2].x, axes[2].z);
        radians.z = std::atan2(axes[0].y, axes[1].y);
    } else {
        // Looking straight up or down, yaw and roll are the same turn.
        radians.y = std::atan2(-axes[0].z, axes[0].x);
    }
    // Rounding noise just below zero must not read as almost 360.
    const auto wrap = [](float angle) { return std::abs(angle) < 1e-6f ? 0 : Repeat(angle * kRadToDeg, 360); };
    return {wrap(radians.x), wrap(radians.y), wrap(radians.z)};
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = Normalized(axis);
    return unit == Vector3(0) ? Quaternion() : glm::angleAxis(degrees * kDegToRad, unit);
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 z = Normalized(forward);
    if (z == Vector3(0)) return {};
    Vector3 x = Normalized(glm::cross(up, z));
    // When up is parallel to forward, any perpendicular will do. The fallback axis is chosen so as
    // not to be nearly parallel to forward itself.
    if (x == Vector3(0)) x = Normalized(ProjectOnPlane(std::abs(z.x) < 0.9f ? kRight : kForward, z));
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

Matrix ComposeMatrix(Vector3 position, Quaternion rotation, Vector3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    // Scaling each rotated axis means that points are scaled first, then rotated, then moved.
    return {Vector4(axes[0] * scale.x, 0), Vector4(axes[1] * scale.y, 0), Vector4(axes[2] * scale.z, 0),
            Vector4(position, 1)};
}

}  // namespace nf
