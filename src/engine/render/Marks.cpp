/*
 * Builds flat geometry in world space for a given viewpoint. Each Build appends to the geometry's
 * loose part: the ribbon writes its own vertices, while decals and billboards go through
 * AppendQuad. WorldBounds is worked out without a viewpoint, and BaseMaterials gives the look that
 * goes with the shape.
 */
#include "engine/render/Marks.h"

#include "engine/render/Frustum.h"
#include "engine/render/RenderScene.h"
#include "engine/scene/Transform.h"

namespace nf {

// Right and up are half the quad's extents. With (1, 0, 0) and (0, 1, 0) about the origin, the
// first vertex is (-1, 1, 0) with uv (0, 0), and the normal is (0, 0, -1). The triangles wind to
// match that normal, so negating one of the two turns the quad round.
void AppendQuad(MeshPart& part, Vector3 centre, Vector3 right, Vector3 up, Color tint) {
    const uint32_t first = part.vertices.size();
    const Vector3 normal = Normalized(glm::cross(Normalized(up), Normalized(right)));
    for (const Vector2& uv : {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)}) {
        part.vertices.push_back({centre + right * (2 * uv.x - 1) + up * (1 - 2 * uv.y), normal, uv, ToBytes(tint)});
    }
    part.indices.insert(part.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void LineRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields.Optional("points", points);
    fields.Optional("worldSpace", worldSpace);
    fields.Optional("width", width);
    fields.Optional("startColor", startColor);
    fields.Optional("endColor", endColor);
}

Vector3 LineRenderer::WorldPoint(size_t index) const {
    return worldSpace ? points[index] : GetTransform().TransformPoint(points[index]);
}

Bounds LineRenderer::WorldBounds() {
    const Vector3 start = points.empty() ? GetTransform().Position() : WorldPoint(0);
    Bounds bounds{start, start};
    // A full width on each side, twice what Build uses, so the ribbon fits however it turns to the
    // eye.
    for (size_t i = 0; i < points.size(); ++i) bounds = Enclose(bounds, {WorldPoint(i) - width, WorldPoint(i) + width});
    return bounds;
}

void LineRenderer::Build(const Viewpoint& viewpoint, Geometry& geometry) {
    // From here on last is at least 1, so neither the subtraction wraps nor the division for u
    // meets zero.
    if (points.size() < 2) return;
    MeshPart& ribbon = geometry.loose;
    const uint32_t last = points.size() - 1;
    for (uint32_t i = 0; i <= last; ++i) {
        const Vector3 point = WorldPoint(i), toEye = Normalized(viewpoint.position - point);
        // Runs from the point before to the point after, held at the ends. Of four points, the
        // first looks from 0 to 1, the second from 0 to 2 and the last from 2 to 3.
        const Vector3 along = WorldPoint(std::min(i + 1, last)) - WorldPoint(std::max(i, 1u) - 1);
        const Vector3 side = Normalized(glm::cross(along, toEye)) * (width / 2);
        const float u = float(i) / last;
        const glm::u8vec4 tint = ToBytes(Lerp(startColor, endColor, u));
        ribbon.vertices.push_back({point - side, toEye, {u, 0}, tint});
        ribbon.vertices.push_back({point + side, toEye, {u, 1}, tint});
        // Counted from vertex 0, so the loose part must be empty when this starts.
        if (const uint32_t at = 2 * i; i < last) {
            ribbon.indices.insert(ribbon.indices.end(), {at, at + 1, at + 2, at + 2, at + 1, at + 3});
        }
    }
}

std::vector<Material> LineRenderer::BaseMaterials() {
    return {{.blend = Blend::Alpha, .unlit = true, .twoSided = true}};
}

void Decal::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields.Optional("size", size);
    fields.Optional("maxRoll", maxRoll);
}

void Decal::OnEnabled() {
    Renderer::OnEnabled();
    // Drawn once here rather than in Build, so that the mark lies the same way in every view.
    roll = RenderScene::Get().random.Range(-maxRoll, maxRoll);
}

Bounds Decal::WorldBounds() {
    // The corners lie about 0.71 of the size from the centre, so this box holds them at any roll.
    return TransformBounds({Vector3(-size), Vector3(size)}, GetTransform().LocalToWorld());
}

void Decal::Build(const Viewpoint&, Geometry& geometry) {
    const glm::mat3 axes = glm::mat3(GetTransform().LocalToWorld()) * glm::mat3_cast(AngleAxis(roll, kForward));
    // Right is negated because AppendQuad's normal is up × right: the front then looks along the
    // object's z axis, not against it.
    AppendQuad(geometry.loose, GetTransform().Position(), axes[0] * (-size / 2), axes[1] * (size / 2), {});
}

std::vector<Material> Decal::BaseMaterials() {
    return {{.blend = Blend::Alpha, .decal = true}};
}

void Billboard::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields.Optional("size", size);
}

Bounds Billboard::WorldBounds() {
    // Only the x scale counts, without its sign, so a mirrored object keeps its picture the right
    // way round.
    const float half = size * std::abs(GetTransform().WorldScale().x) / 2;
    return {GetTransform().Position() - half, GetTransform().Position() + half};
}

void Billboard::Build(const Viewpoint& viewpoint, Geometry& geometry) {
    // Square to the view's axis rather than turned to the eye: a flat picture parallel to the screen is drawn at one
    // scale throughout, and so is round wherever it lies.
    const float half = size * std::abs(GetTransform().WorldScale().x) / 2;
    AppendQuad(geometry.loose, GetTransform().Position(), viewpoint.rotation * kRight * half,
               viewpoint.rotation * kUp * half, {});
}

std::vector<Material> Billboard::BaseMaterials() {
    return {{.blend = Blend::Alpha, .unlit = true, .twoSided = true}};
}

}  // namespace nf
