/*
 * Makes a renderer's materials when first asked for, from its subclass's base and the template's
 * JSON, and lists it in the RenderScene while it is enabled. The scene passes changes of
 * visibility to SetVisible(), which tells the object's components.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderScene.h"

namespace nf {
namespace {

void ApplyChanges(Material& material, const Json& changes) {
    FieldContext context;
    if (!changes.IsNull()) Within("material", [&] { Codec<Material>::Read(material, changes, context); });
}

}  // namespace

void Renderer::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("material", sharedChanges);
    fields.Optional("materials", changes);
}

void Renderer::Validate() {
    Materials();
}

std::vector<Material>& Renderer::Materials() {
    if (!materials.empty()) return materials;
    std::vector<Material> made = BaseMaterials();
    // Nothing is kept in this case, so the next call asks BaseMaterials() again.
    if (made.empty()) return materials;
    for (Material& material : made) ApplyChanges(material, sharedChanges);
    // With 2 base materials and 3 changes, the third starts as a copy of the second, shared
    // changes included.
    made.resize(std::max(made.size(), changes.size()), Material(made.back()));
    for (size_t i = 0; i < changes.size(); ++i) ApplyChanges(made[i], changes[i]);
    return materials = std::move(made);
}

void Renderer::SetFloat(const std::string& name, float value) {
    for (Material& material : Materials()) material.SetFloat(name, value);
}

void Renderer::OnEnabled() {
    RenderScene::Get().renderers.emplace_back(this);
}

void Renderer::OnDisabled() {
    std::erase(RenderScene::Get().renderers, Handle<Renderer>(this));
    SetVisible(false);
}

void Renderer::SetVisible(bool value) {
    // The new value is stored before the hooks run, so IsVisible() already gives it to them.
    if (std::exchange(visible, value) == value) return;
    if (value) {
        GetObject().Notify("OnBecameVisible", &Component::OnBecameVisible);
    } else {
        GetObject().Notify("OnBecameInvisible", &Component::OnBecameInvisible);
    }
}

}  // namespace nf
