// A glTF 2.0 binary file, turned into the engine's axes. docs/content.md says what is read from it.
//
// glTF is right-handed. The border mirrors x: a point or normal (x, y, z) becomes (-x, y, z), a rotation (x, y, z, w)
// becomes (x, -y, -z, w), and each triangle's last two corners change places. The same steps lead back.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace nf {

struct ModelNode {
    std::string name;
    int parent = -1;
    std::vector<int> children;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1};
    int mesh = -1;
    int skin = -1;
    Json extras;
};

struct ModelSkin {
    static constexpr size_t kMaxJoints = 56;

    std::vector<int> joints;  ///< Nodes.
    std::vector<Matrix> inverseBinds;
};

/// The keys of one property of one node.
struct ModelChannel {
    enum class Property { Position, Rotation, Scale };

    int node = 0;
    Property property = Property::Position;
    bool stepped = false;
    std::vector<float> times;     ///< Seconds, ascending; at least one.
    std::vector<Vector4> values;  ///< One for each time: x, y, z, and a rotation's w.
};

struct ModelAnimation {
    std::string name;
    std::vector<ModelChannel> channels;
    Json extras;
};

/// Every index in it has been checked.
class Model : public Asset {
public:
    static constexpr std::string_view kExtension = ".glb";
    static std::shared_ptr<Model> Load(AssetFile&& file);
    /// Leaves the materials out, and so needs no engine.
    static std::shared_ptr<Model> LoadGeometry(const AssetFile& file);

    /// From a node's space to the model's.
    Matrix NodeToModel(int node) const;
    /// Every mesh where its node puts it, with one part for each material.
    const std::shared_ptr<const Mesh>& Merged() const;
    /// The nodes as a template's list of children, with their renderers and whatever their extras hold.
    Json AsChildren() const;

    std::vector<ModelNode> nodes;
    std::vector<std::shared_ptr<const Mesh>> meshes;
    std::vector<ModelSkin> skins;
    std::vector<ModelAnimation> animations;

private:
    mutable std::shared_ptr<const Mesh> merged;
};

}  // namespace nf
