/*
 * Works out the light at a point and keeps the scene's lists of what gives light. A LightGrid is
 * filled by Set or read by Load, holds its light as bytes, and Sample blends them back into a
 * LightProbe. LightVolume, Light and Atmosphere join a list in RenderScene when enabled and leave
 * it when disabled, so a newcomer stands last. LightAt and Current look from the back of theirs.
 */
#include "engine/render/Lighting.h"

#include <cstring>

#include "engine/core/Time.h"
#include "engine/render/RenderScene.h"
#include "engine/scene/Transform.h"

namespace nf {
namespace {

/// A file is this mark, the layout, and the cells with x running fastest.
constexpr std::string_view kGridMark = "NFLG";
constexpr double kMostCells = 1 << 24;
/// Lets a probe count when the point lies exactly on a neighbour that is not set.
constexpr float kLeastWeight = 1e-4f;

}  // namespace

LightProbe LightProbe::FromAbove(Color color) {
    const Vector3 light(color.r, color.g, color.b);
    return {{light * 0.85f, light * 0.85f, light * 1.2f, light * 0.55f, light, light}};
}

// Takes the side that the normal faces on each axis, weighted by the square of that component. The
// squares of a unit normal add up to 1, so even light comes back unchanged: (0.6, -0.8, 0) gives
// 0.36 of the +x side and 0.64 of the -y side.
Vector3 LightProbe::Facing(Vector3 normal) const {
    Vector3 light;
    for (int axis = 0; axis < 3; ++axis) light += sides[2 * axis + (normal[axis] < 0)] * normal[axis] * normal[axis];
    return light;
}

LightGrid::LightGrid(Vector3 origin, Vector3 spacing, glm::ivec3 counts) : layout{origin, spacing, counts} {
    // Multiplied as doubles, since the product of three large ints could overflow before it meets
    // the limit.
    const double total = double(counts.x) * counts.y * counts.z;
    const bool positive =
        std::min({spacing.x, spacing.y, spacing.z}) > 0 && std::min({counts.x, counts.y, counts.z}) > 0;
    // Two negative counts would make a positive total, so the signs are tested on their own, and
    // everything is tested before the resize.
    if (!IsFinite(origin) || !IsFinite(spacing) || !positive || total > kMostCells) Fail("impossible light grid");
    cells.resize(size_t(total));
}

std::shared_ptr<LightGrid> LightGrid::Load(const AssetFile& file) {
    constexpr size_t kHeaderSize = kGridMark.size() + sizeof(Layout);
    if (file.bytes.size() < kHeaderSize || !file.bytes.starts_with(kGridMark)) Fail("not a light grid");
    Layout read;
    std::memcpy(static_cast<void*>(&read), &file.bytes[kGridMark.size()], sizeof read);
    // The constructor checks the layout before its counts size anything. The file must then match
    // to the byte: one too long fails just as a short one does.
    auto grid = std::make_shared<LightGrid>(read.origin, read.spacing, read.counts);
    const size_t size = std::span(grid->cells).size_bytes();
    if (file.bytes.size() != kHeaderSize + size) Fail("the light grid is not whole");
    std::memcpy(grid->cells.data(), &file.bytes[kHeaderSize], size);
    return grid;
}

std::string LightGrid::Encode() const {
    return std::string(kGridMark)
        .append(reinterpret_cast<const char*>(&layout), sizeof layout)
        .append(reinterpret_cast<const char*>(cells.data()), std::span(cells).size_bytes());
}

// Gives cells.size() for a cell outside the grid, at which Set throws and which Sample skips. With
// counts (4, 3, 2), cell (1, 2, 1) is at (1 × 3 + 2) × 4 + 1 = 21.
size_t LightGrid::IndexOf(glm::ivec3 cell) const {
    if (glm::clamp(cell, glm::ivec3(0), layout.counts - 1) != cell) return cells.size();
    return (size_t(cell.z) * layout.counts.y + cell.y) * layout.counts.x + cell.x;
}

void LightGrid::Set(glm::ivec3 cell, const LightProbe& probe) {
    Cell& stored = cells.at(IndexOf(cell));
    stored.isSet = true;
    for (int side = 0; side < 6; ++side) {
        // Light of kLightRange becomes 255, and anything brighter is clipped to it.
        const Vector3 light = probe.sides[side] / kLightRange;
        const glm::u8vec4 bytes = ToBytes({light.r, light.g, light.b});
        for (int channel = 0; channel < 3; ++channel) stored.sides[side][channel] = bytes[channel];
    }
}

std::optional<LightProbe> LightGrid::Sample(Vector3 point) const {
    const Vector3 at = (point - layout.origin) / layout.spacing;
    if (!Bounds{Vector3(-1), layout.counts}.Contains(at)) return std::nullopt;
    LightProbe blend;
    float total = 0;
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of the corner step along x, y and z: corner 5 is one further in x and in z.
        const glm::ivec3 cell = glm::ivec3(glm::floor(at)) + glm::ivec3(corner & 1, corner >> 1 & 1, corner >> 2);
        const size_t index = IndexOf(cell);
        if (index == cells.size() || !cells[index].isSet) continue;
        const Vector3 nearness = 1.0f - glm::abs(at - Vector3(cell));
        const float weight = nearness.x * nearness.y * nearness.z + kLeastWeight;
        for (int side = 0; side < 6; ++side) {
            const uint8_t* bytes = cells[index].sides[side];
            blend.sides[side] += Vector3(bytes[0], bytes[1], bytes[2]) * weight;
        }
        total += weight;
    }
    if (total == 0) return std::nullopt;
    // Dividing by the weights actually met keeps unset neighbours from darkening the blend: a
    // single set probe gives its own light in full.
    for (Vector3& side : blend.sides) side *= kLightRange / 255 / total;
    return blend;
}

void LightVolume::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("grid", grid);
}

LightProbe LightVolume::LightAt(Vector3 point) {
    const auto& volumes = RenderScene::Get().volumes;
    for (auto latest = volumes.rbegin(); latest != volumes.rend(); ++latest) {
        const LightVolume& volume = **latest;
        if (!volume.grid) continue;
        // Only the position is taken off, so turning or scaling the object leaves its probes as
        // they were. A volume with no set probe near the point passes the question to the one
        // enabled before it.
        if (const auto probe = volume.grid->Sample(point - volume.GetTransform().Position())) return *probe;
    }
    return LightProbe::FromAbove(Atmosphere::Current().ambient);
}

void LightVolume::OnEnabled() {
    RenderScene::Get().volumes.emplace_back(this);
}

void LightVolume::OnDisabled() {
    std::erase(RenderScene::Get().volumes, this);
}

void Light::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("kind", kind);
    fields.Optional("color", color);
    fields.Optional("intensity", intensity);
    fields.Optional("range", range);
    fields.Optional("spotAngle", spotAngle);
    fields.Optional("fadeSeconds", fadeSeconds);
    fields.Optional("layers", layers);
}

// With intensity 2 and fadeSeconds 0.5, this is 1.6 after 0.1 seconds and 0 from 0.5 on; the light
// stays listed until it is disabled.
float Light::Brightness() const {
    return fadeSeconds > 0 ? intensity * Clamp01(1 - float(Time::Now() - enabledAt) / fadeSeconds) : intensity;
}

void Light::OnEnabled() {
    enabledAt = Time::Now();
    RenderScene::Get().lights.emplace_back(this);
}

void Light::OnDisabled() {
    std::erase(RenderScene::Get().lights, this);
}

void Atmosphere::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("fogColor", air.fogColor);
    fields.Optional("fogStart", air.fogStart);
    fields.Optional("fogEnd", air.fogEnd);
    fields.Optional("ambient", air.ambient);
}

// Nothing is blended: the last in the list counts whole, and disabling it brings back the one
// before, or the defaults of Air.
Air Atmosphere::Current() {
    const auto& atmospheres = RenderScene::Get().atmospheres;
    return atmospheres.empty() ? Air() : atmospheres.back()->air;
}

void Atmosphere::OnEnabled() {
    RenderScene::Get().atmospheres.emplace_back(this);
}

void Atmosphere::OnDisabled() {
    std::erase(RenderScene::Get().atmospheres, this);
}

}  // namespace nf
