// Writes glTF 2.0 binary files, the way engine/render/Model.h reads them.
#pragma once

#include "bake/models/Mesh.h"
#include "engine/core/Json.h"
#include "engine/render/Model.h"

namespace nf::bake {

class Job;

/// A material as content describes it.
struct Finish {
    Color color;
    std::string texture;  ///< Below "Textures/"; may be empty.
    float metres = 1;     ///< How far apart the texture repeats.
    Blend blend = Blend::Opaque;
    bool glows = false;  ///< Shows at full brightness whatever the light.
    bool twoSided = false;
    bool decal = false;
};

using Finishes = std::map<std::string, Finish>;

struct ModelFile {
    struct Node {
        std::string name;
        int parent = -1;  ///< Comes before its children.
        Vector3 position;
        Quaternion rotation;
        Surfaces surfaces;
        bool lit = false;      ///< Its vertices carry baked light.
        bool skinned = false;  ///< Its vertices lie in the model's space, and follow `joints`.
        Json extras;           ///< Template keys for the node's object.
    };

    std::vector<Node> nodes;
    /// The nodes that are bones. They are bound where they stand.
    std::vector<int> joints;
    std::vector<ModelAnimation> animations;
};

std::string EncodeGlb(const ModelFile& file, const Finishes& finishes);
/// `path` is an asset path, without extension.
void WriteModel(Job& job, const std::string& path, const ModelFile& file, const Finishes& finishes);

}  // namespace nf::bake
