// Reads a glTF binary file into a Model, and trusts nothing in it.
#pragma once

#include "engine/render/Model.h"

namespace nf {

enum class GltfMaterials { Read, Skip };

/// Throws if the file is truncated or inconsistent.
std::shared_ptr<Model> ReadGltf(const AssetFile& file, GltfMaterials materials);
/// The same, letting go of the file's bytes as soon as the parser has taken them in, before the meshes are made: a
/// scene's plan is read from a file of many megabytes.
std::shared_ptr<Model> ReadGltf(AssetFile&& file, GltfMaterials materials);

}  // namespace nf
