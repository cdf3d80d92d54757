// Reads a glTF binary file into a Model, and trusts nothing in it.
#pragma once

#include "engine/render/Model.h"

namespace nf {

enum class GltfMaterials { Read, Skip };

/// Throws if the file is truncated or inconsistent.
std::shared_ptr<Model> ReadGltf(const AssetFile& file, GltfMaterials materials);

}  // namespace nf
