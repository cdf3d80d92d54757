/*
 * Draws a mesh in one of three ways: placed by a single matrix, bent by a matrix for each joint,
 * or merged with its neighbours beforehand. GetMesh() works out on first use what the data fields
 * name and keeps it, and the rigid bounds, materials and Build() go through it. Bounds are kept
 * with the transform version they belong to, so an object that has not moved costs one comparison.
 * A static batch sorts the meshes below it by layer and cell, copies them with their light into
 * its own space, disables their renderers and adds new ones for the result.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/Frustum.h"
#include "engine/render/Lighting.h"
#include "engine/scene/Transform.h"

namespace nf {
namespace {

constexpr Bounds kUnitCube{Vector3(-0.5f), Vector3(0.5f)};
/// How far, in metres, a skin's surface may lie from its nearest bone.
constexpr float kFleshReach = 0.6f;
/// How many bones ahead their placements are fetched, so that a crowd's skeletons do not wait for memory bone by bone.
constexpr size_t kBonesAhead = 4;
/// The side of the cubes that a static batch is cut into, so that it can still be culled.
constexpr float kBatchCell = 8;

// The exact type is compared, so a skinned renderer, whose vertices move, stays out. The batch
// pairs materials with parts by index, hence the equal counts. One transparent material keeps the
// whole renderer out.
bool CanBatch(MeshRenderer& renderer) {
    return typeid(renderer) == typeid(MeshRenderer) && renderer.IsEnabled() && renderer.GetMesh() &&
           renderer.Materials().size() == renderer.GetMesh()->Parts().size() &&
           std::ranges::none_of(renderer.Materials(), &Material::IsTransparent);
}

/// A batch is too large for one probe, so each piece takes its light along.
MeshPart WithBakedLight(MeshPart part, const LightProbe& probe, Quaternion rotation) {
    // The part is a copy, so the shared mesh stays as it is. One that was baked already keeps the
    // light it has.
    if (std::exchange(part.baked, true)) return part;
    for (Vertex& vertex : part.vertices) {
        // A light of 1 is stored as half of a byte's range, and anything above 2 is clamped.
        const Vector3 light = probe.Facing(rotation * vertex.normal) / kLightRange;
        vertex.light = ToBytes({light.r, light.g, light.b});
    }
    return part;
}

}  // namespace

void MeshRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields.Optional("model", model);
    fields.Optional("mesh", meshIndex);
    fields.Optional("shape", shape);
}

void MeshRenderer::Validate() {
    // A negative index turns into a huge one in the cast and fails as well, as does an index
    // without a model.
    if (meshIndex && !(model && size_t(*meshIndex) < model->meshes.size())) Fail("mesh: the model has no such mesh");
    Renderer::Validate();
}

const std::shared_ptr<const Mesh>& MeshRenderer::GetMesh() {
    // A mesh given to SetMesh() comes first, then the model, then the shape.
    if (!mesh && model) mesh = meshIndex ? model->meshes.at(*meshIndex) : model->Merged();
    if (!mesh && shape) mesh = Mesh::OfShape(*shape);
    return mesh;
}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> value) {
    mesh = std::move(value);
    // Forces new bounds although the object has not moved. This relies on a transform's version
    // never being 0.
    boundsVersion = 0;
    ResetMaterials();
}

Bounds MeshRenderer::WorldBounds() {
    const Transform& transform = GetTransform();
    if (const uint32_t version = transform.Version(); version != boundsVersion) {
        bounds = TransformBounds(GetMesh() ? mesh->GetBounds() : kUnitCube, transform.LocalToWorld());
        boundsVersion = version;
    }
    return bounds;
}

void MeshRenderer::Build(const Viewpoint&, Geometry& geometry) {
    // A plain pointer: the renderer still owns the mesh, so the geometry must not outlive it.
    geometry.mesh = GetMesh().get();
    geometry.placement = GetTransform().LocalToWorld();
}

std::vector<Material> MeshRenderer::BaseMaterials() {
    std::vector<Material> base;
    if (!GetMesh()) return base;
    for (const MeshPart& part : mesh->Parts()) base.push_back(part.material);
    return base;
}

void SkinnedMeshRenderer::Describe(Fields& fields) {
    MeshRenderer::Describe(fields);
    fields.Optional("skin", skin);
    fields.Required("bones", bones);
}

void SkinnedMeshRenderer::Validate() {
    MeshRenderer::Validate();
    // Must come before the next check, which indexes the skins with it.
    if (!model || size_t(skin) >= model->skins.size()) Fail("skin: the model has no such skin");
    if (bones.size() != model->skins[skin].joints.size()) Fail("bones: one is needed for each of the skin's joints");
}

// Boxes the bones' positions instead of the vertices, then widens the box by the flesh around
// them: 0.6 m at scale 1, 1.2 m at scale 2. Without a single living bone the low and high would
// stay infinite, so the rigid mesh's box is used.
Bounds SkinnedMeshRenderer::WorldBounds() {
    // Run for every skinned body on each frame, drawn or not: a plain running minimum and maximum.
    Vector3 low(std::numeric_limits<float>::infinity()), high(-std::numeric_limits<float>::infinity());
    bool any = false;
    for (size_t i = 0; i < bones.size(); ++i) {
        if (i + kBonesAhead < bones.size()) bones[i + kBonesAhead].Prefetch(sizeof(Transform));
        const Handle<Transform>& bone = bones[i];
        if (!bone) continue;
        const Vector3 position = bone->Position();
        low = glm::min(low, position);
        high = glm::max(high, position);
        any = true;
    }
    if (!any) return MeshRenderer::WorldBounds();
    // A mirrored object has a negative scale, which would shrink the box without the absolute
    // value.
    const Vector3 reach = glm::abs(GetTransform().WorldScale()) * kFleshReach;
    return {low - reach, high + reach};
}

void SkinnedMeshRenderer::Build(const Viewpoint& viewpoint, Geometry& geometry) {
    MeshRenderer::Build(viewpoint, geometry);
    if (!model) return;
    const auto& inverseBinds = model->skins.at(skin).inverseBinds;
    for (size_t i = 0; i < inverseBinds.size(); ++i) {
        // A lost bone still needs its entry, for vertices refer to joints by index. With the
        // object's placement they keep their bind pose.
        if (!bones.at(i)) {
            geometry.joints.push_back(geometry.placement);
            continue;
        }
        // A copy, so the shrinking leaves the real bone alone. It acts in the bone's own space: a
        // vertex 1 m from the joint ends up 0.1 mm from it.
        Matrix bone = bones[i]->LocalToWorld();
        // Not quite to nothing, which would leave no normals.
        if (!bones[i]->GetObject().IsActiveInHierarchy()) bone *= ComposeMatrix({}, {}, Vector3(1e-4f));
        geometry.joints.push_back(bone * inverseBinds[i]);
    }
}

void StaticBatch::OnStarted() {
    using LayerAndCell = std::array<int, 4>;
    std::map<LayerAndCell, std::vector<MeshPart>> batches;
    const Matrix worldToLocal = glm::inverse(GetTransform().LocalToWorld());
    for (const auto& renderer : GetObject().GetComponentsInChildren<MeshRenderer>()) {
        if (!CanBatch(*renderer)) continue;
        const Transform& transform = renderer->GetTransform();
        // Rounding down matters below zero: a centre at -1 gives -0.125 and so cell -1. Truncation
        // would give 0 and make the cells around the origin twice as wide.
        const Vector3 centre = renderer->WorldBounds().Center(), cell = centre / kBatchCell;
        auto& batch =
            batches[{renderer->GetObject().Layer(), FloorToInt(cell.x), FloorToInt(cell.y), FloorToInt(cell.z)}];
        const LightProbe probe = LightVolume::LightAt(centre);
        const auto& parts = renderer->GetMesh()->Parts();
        for (size_t i = 0; i < parts.size(); ++i) {
            // Takes the renderer's current material, which may differ from the part's own.
            MergePart(batch, WithBakedLight(parts[i], probe, transform.Rotation()), renderer->Materials()[i],
                      worldToLocal * transform.LocalToWorld());
        }
        // Only after its bounds, mesh and materials were read; left enabled, it would be drawn a
        // second time beside the batch.
        renderer->SetEnabled(false);
    }
    for (auto& [key, parts] : batches) {
        const Handle<SceneObject> holder = SceneObject::Create("Batch", GetObject());
        holder->SetLayer(key[0]);
        holder->AddComponent<MeshRenderer>()->SetMesh(std::make_shared<Mesh>(std::move(parts)));
    }
}

}  // namespace nf
