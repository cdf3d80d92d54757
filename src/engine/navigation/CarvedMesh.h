// The polygons of one agent type on one surface, with the obstacles cut out of them.
#pragma once

#include <recastnavigation/DetourNavMeshQuery.h>

#include <array>

#include "engine/navigation/NavMeshAsset.h"
#include "engine/navigation/Navigation.h"

namespace nf {

/// A box in the world that is turned about the vertical only.
struct CarvingBox {
    Vector3 center;
    Vector3 half;
    float yaw = 0;  ///< Degrees.

    bool operator==(const CarvingBox&) const = default;
};

class CarvedMesh {
public:
    struct Spot {
        dtPolyRef polygon;
        NavSample sample;
    };

    explicit CarvedMesh(NavTiles source);

    int AgentType() const { return source.agentType; }
    /// Makes these the obstacles. Only the tiles under those that came or went are built again.
    void Carve(std::span<const CarvingBox> boxes);

    /// The same question gives the same answer until the mesh is carved again: a crowd's paths all end where the
    /// player stands, and each of its enemies asks for the nearest point to that spot in the same frame.
    std::optional<Spot> Nearest(Vector3 position, float maxDistance, uint32_t areaMask) const;
    NavPath FindPath(const Spot& from, const Spot& to, uint32_t areaMask) const;

private:
    struct Carving {
        CarvingBox box;
        std::vector<dtObstacleRef> pieces;
    };
    /// Gives each polygon the flag of its area, which is what filters look at.
    struct AreaFlags : dtTileCacheMeshProcess {
        void process(dtNavMeshCreateParams* params, unsigned char* areas, unsigned short* flags) override;
    };

    /// A question to Nearest() and its answer. The question is compared bit for bit.
    struct Asked {
        std::array<uint32_t, 5> question;
        std::optional<Spot> answer;
    };

    /// What Nearest() answers, worked out.
    std::optional<Spot> Sought(Vector3 position, float maxDistance, uint32_t areaMask) const;
    void Add(const CarvingBox& box);
    void CountRequest();
    void Rebuild();

    NavTiles source;
    TileCompressor compressor;
    dtTileCacheAlloc allocator;
    AreaFlags areaFlags;
    dtTileCache cache;
    dtNavMesh mesh;
    dtNavMeshQuery query;
    std::vector<Carving> carvings;
    int requests = 0;
    /// The last two questions, latest first: an enemy's own start lies between two asks for the same end.
    mutable std::array<std::optional<Asked>, 2> asked;
};

}  // namespace nf
