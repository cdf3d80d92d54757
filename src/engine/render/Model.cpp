/*
 * Flattens a model's node tree into one mesh, or writes it out as a template's nested JSON. The
 * JSON comes from two functions that call each other: one finds the children of a parent, the
 * other describes a node and asks for its children in turn. Loading itself is left to the glTF
 * reader, with or without materials.
 */
#include "engine/render/Model.h"

#include "engine/render/GltfReader.h"

namespace nf {
namespace {

Json NodesAsChildren(const Model& model, int parent);

Json RendererFields(const Model& model, const ModelNode& node) {
    std::vector<Json::Member> fields{{"model", Json::String(model.Path())}, {"mesh", Json::Integer(node.mesh)}};
    if (node.skin < 0) return Json::Map(fields);
    std::vector<std::string> bones;
    // Names are listed in the skin's joint order, because SkinnedMeshRenderer pairs bone i with
    // inverse bind i.
    for (const int joint : model.skins[node.skin].joints) bones.push_back(model.nodes[joint].name);
    fields.emplace_back("skin", Json::Integer(node.skin));
    fields.emplace_back("bones", ToJson(bones));
    return Json::Map(fields);
}

Json NodeAsObject(const Model& model, int index) {
    const ModelNode& node = model.nodes[index];
    std::vector<Json::Member> members{{"name", Json::String(node.name)},
                                      {"position", ToJson(node.position)},
                                      {"rotation", ToJson(node.rotation)},
                                      {"scale", ToJson(node.scale)}};
    if (node.mesh >= 0) {
        members.emplace_back(node.skin < 0 ? "MeshRenderer" : "SkinnedMeshRenderer", RendererFields(model, node));
    }
    if (node.extras.IsMap()) std::ranges::copy(node.extras.Members(), std::back_inserter(members));
    if (!node.children.empty()) members.emplace_back("children", NodesAsChildren(model, index));
    return Json::Map(members);
}

// A parent of -1 yields the roots. Each call scans all nodes, so the work grows with the square of
// their number.
Json NodesAsChildren(const Model& model, int parent) {
    std::vector<Json> children;
    for (int index = 0; index < std::ssize(model.nodes); ++index) {
        if (model.nodes[index].parent == parent) children.push_back(NodeAsObject(model, index));
    }
    return Json::Array(children);
}

}  // namespace

std::shared_ptr<Model> Model::Load(AssetFile&& file) {
    return ReadGltf(std::move(file), GltfMaterials::Read);
}

std::shared_ptr<Model> Model::LoadGeometry(const AssetFile& file) {
    return ReadGltf(file, GltfMaterials::Skip);
}

Matrix Model::NodeToModel(int index) const {
    if (index < 0) return Matrix(1);
    const ModelNode& node = nodes.at(index);
    // The node's own matrix applies first, then its parent's: a node at x = 1 under a root at x =
    // 2 with scale 3 lands at x = 5.
    return NodeToModel(node.parent) * ComposeMatrix(node.position, node.rotation, node.scale);
}

// Made once and kept, so nodes changed afterwards do not show in it. A model without meshes gives
// an empty mesh, not null.
const std::shared_ptr<const Mesh>& Model::Merged() const {
    if (merged) return merged;
    const auto hasMesh = [](const ModelNode& node) { return node.mesh >= 0; };
    const bool single = std::ranges::count_if(nodes, hasMesh) == 1;
    std::vector<MeshPart> parts;
    for (int index = 0; index < std::ssize(nodes); ++index) {
        if (!hasMesh(nodes[index])) continue;
        const auto& mesh = meshes[nodes[index].mesh];
        const Matrix placement = NodeToModel(index);
        // A lone mesh that is already in place is shared instead of copied.
        if (single && placement == Matrix(1)) return merged = mesh;
        for (const MeshPart& part : mesh->Parts()) MergePart(parts, part, part.material, placement);
    }
    return merged = std::make_shared<Mesh>(std::move(parts));
}

Json Model::AsChildren() const {
    return NodesAsChildren(*this, -1);
}

}  // namespace nf
