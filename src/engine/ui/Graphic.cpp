/*
 * Keeps a mesh for each graphic and lets effects on the same object rewrite it. GetMesh reuses the
 * stored mesh while it is not marked dirty, the rectangle is unchanged and MeshIsCurrent agrees.
 * Otherwise BuildMesh fills it and the active effects follow in turn, each seeing the work of
 * those before it.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Fields.h"
#include "engine/ui/Layout.h"

namespace nf {

void Graphic::Describe(Fields& fields) {
    UiComponent::Describe(fields);
    fields.Optional("color", color);
    fields.Optional("touchable", touchable);
    fields.Optional("additive", additive);
}

void Graphic::Validate() {
    UiComponent::Validate();
    if (GetObject().GetComponents<Graphic>().size() > 1) Fail("an object has room for one graphic");
}

void Graphic::SetColor(Color value) {
    if (std::exchange(color, value) != value) MarkMeshDirty();
}

const UiMesh& Graphic::GetMesh() {
    const Rect area = GetRect().LocalRect();
    if (!meshDirty && area == meshArea && MeshIsCurrent()) return mesh;
    // Cleared before the build, so that a mark made during it is kept for the next call, and a
    // failed build leaves an empty mesh that is not tried again on that account.
    meshDirty = false;
    meshArea = area;
    mesh.Clear();
    // Guarded here, so that one broken graphic reports once and leaves the rest of the screen alone.
    const bool built = Guarded(
        [&] { return Label(); },
        [&] {
            BuildMesh(mesh);
            for (const auto& effect : GetObject().GetComponents<MeshEffect>()) {
                if (effect->IsActiveAndEnabled()) effect->ModifyMesh(mesh);
            }
            // Checked after the effects, since they may change vertices and indices as well.
            if (std::ranges::any_of(mesh.indices, [&](uint32_t index) { return index >= mesh.vertices.size(); })) {
                Fail("a triangle has no such vertex");
            }
        });
    if (!built) mesh.Clear();
    return mesh;
}

void Graphic::OnEnabled() {
    GetRect().roles.graphic = this;
    Layout::MarkDirty(GetRect());
}

void Graphic::OnDisabled() {
    GetRect().roles.graphic = nullptr;
}

void MeshEffect::MarkMeshDirty() {
    if (const auto graphic = GetComponent<Graphic>()) graphic->MarkMeshDirty();
}

void DropShadow::Describe(Fields& fields) {
    MeshEffect::Describe(fields);
    fields.Optional("color", color);
    fields.Optional("offset", offset);
}

void DropShadow::ModifyMesh(UiMesh& mesh) {
    // The original vertices turn into the shadow and keep their indices, so it is drawn first. The
    // saved copy is appended with its indices raised by the old vertex count: for a quad, 0 to 3
    // become 4 to 7.
    const UiMesh front = mesh;
    for (UiVertex& vertex : mesh.vertices) {
        vertex.position += offset;
        vertex.color = color.WithAlpha(color.a * vertex.color.a);
    }
    for (const uint32_t index : front.indices) mesh.indices.push_back(index + front.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), front.vertices.begin(), front.vertices.end());
}

void ColorGradient::Describe(Fields& fields) {
    MeshEffect::Describe(fields);
    fields.Optional("top", top);
    fields.Optional("bottom", bottom);
}

void ColorGradient::SetColors(Color topColor, Color bottomColor) {
    top = topColor;
    bottom = bottomColor;
    MarkMeshDirty();
}

void ColorGradient::ModifyMesh(UiMesh& mesh) {
    if (mesh.vertices.empty()) return;
    const auto [lowest, highest] =
        std::ranges::minmax(mesh.vertices, {}, [](const UiVertex& v) { return v.position.y; });
    const float height = highest.position.y - lowest.position.y;
    for (UiVertex& vertex : mesh.vertices) {
        // Runs from 0 at the lowest vertex to 1 at the highest. A mesh without height takes the
        // top colour, which avoids dividing by zero.
        const float t = height > 0 ? (vertex.position.y - lowest.position.y) / height : 1;
        vertex.color = vertex.color * Lerp(bottom, top, t);
    }
}

}  // namespace nf
