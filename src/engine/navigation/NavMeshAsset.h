// A ".navmesh" file: for each agent type, the tiles of walkable cells from which polygons are made, and made again when
// an obstacle carves them.
#pragma once

#include <recastnavigation/DetourTileCache.h>
#include <recastnavigation/DetourTileCacheBuilder.h>

#include <string>
#include <vector>

#include "engine/assets/Assets.h"

namespace nf {

struct NavTiles {
    int agentType = 0;
    dtTileCacheParams params{};
    /// In Detour's layer format. A cell holds its area plus 1, since 0 is Detour's "none".
    std::vector<std::string> tiles;
};

class NavMeshAsset : public Asset {
public:
    static constexpr std::string_view kExtension = ".navmesh";
    static std::shared_ptr<NavMeshAsset> Load(const AssetFile& file);
    std::string Encode() const;

    std::vector<NavTiles> meshes;
};

/// How tiles are packed, in the file and in memory.
struct TileCompressor : dtTileCacheCompressor {
    int maxCompressedSize(int size) override;
    dtStatus compress(const unsigned char* from, int size, unsigned char* to, int room, int* written) override;
    dtStatus decompress(const unsigned char* from, int size, unsigned char* to, int room, int* written) override;
};

}  // namespace nf
