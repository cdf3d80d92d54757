/*
 * Turns a scene's triangles into an encoded navigation mesh. BuildNavMesh() checks the input once
 * and then runs a TileBuilder for each agent type over the same triangles. The builder sorts
 * triangles into square tiles, turns each tile into cells with Recast, takes away the cells where
 * the agent does not fit, and splits the rest into layers that are packed for Detour's tile cache.
 * Polygons are not made here; they come from these layers when the mesh is loaded.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <recastnavigation/Recast.h>

#include <cstring>

#include "engine/navigation/NavMeshAsset.h"

namespace nf {
namespace {

// Detour's layer header keeps a tile's width and cell ranges in single bytes, so this has to stay
// below 256.
constexpr int kTileCells = 64;
constexpr float kCellHeight = 0.05f;
/// How far, in cells, a polygon's outline may stray from the cells' own.
constexpr float kOutlineError = 1.3f;
constexpr float kWidestScene = 8000;

// Recast and Detour objects must go back through their own free functions, so the deleter travels
// with the pointer.
template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

void Check(bool succeeded, std::string_view step) {
    if (!succeeded) Fail("the navigation mesh could not be built: {} failed", step);
}

Bounds BoundsOf(const NavTriangle& t) {
    return {glm::min(t.a, glm::min(t.b, t.c)), glm::max(t.a, glm::max(t.b, t.c))};
}

Bounds CheckedBounds(std::span<const NavTriangle> triangles) {
    if (triangles.empty()) Fail("a navigation mesh needs triangles");
    // Starts from a real triangle, since starting from zero would pull the origin into the bounds.
    Bounds all = BoundsOf(triangles.front());
    for (const NavTriangle& triangle : triangles) {
        // The sum is finite only if all nine numbers are, so one test covers the three corners.
        if (!IsFinite(triangle.a + triangle.b + triangle.c)) Fail("a triangle's corner is not a number");
        if (triangle.area < kNotWalkable || triangle.area >= kNavAreaCount) Fail("there is no area {}", triangle.area);
        const Bounds own = BoundsOf(triangle);
        all = {glm::min(all.min, own.min), glm::max(all.max, own.max)};
    }
    if (length(all.Size()) > kWidestScene) Fail("the triangles lie more than {} m apart", kWidestScene);
    return all;
}

/// Builds the tiles of one agent type.
class TileBuilder {
public:
    // Lengths become whole cells here. Taking 0.01 off the radius keeps rounding error from adding
    // a cell: 0.6 at a cell size of 0.2 stays 3, while 0.5 still rounds up to 3. The border is
    // then 6 cells.
    TileBuilder(const NavAgentType& agent, float cellSize, const Bounds& sceneBounds)
        : agent(agent),
          cellSize(cellSize),
          // Half a cell down, so that floors at round heights do not lie on the line between two cells.
          bounds{sceneBounds.min - kUp * (kCellHeight / 2), sceneBounds.max + kUp * agent.height},
          radiusCells(CeilToInt(agent.radius / cellSize - 0.01f)),
          heightCells(CeilToInt(agent.height / kCellHeight)),
          stepCells(RoundToInt(agent.stepHeight / kCellHeight)),
          borderCells(radiusCells + 3) {}

    NavTiles Build(std::span<const NavTriangle> triangles) {
        std::map<std::pair<int, int>, std::vector<const NavTriangle*>> byTile;
        for (const NavTriangle& triangle : triangles) {
            const Bounds own = BoundsOf(triangle);
            const Vector3 border(borderCells * cellSize);
            // A triangle goes to each tile whose border it may reach. With 16 m tiles and a border
            // of 1.5 m, one from 15 to 15.5 m goes to tiles 0 and 1, so both see the same edge
            // when they are eroded.
            const glm::ivec3 first = TileAt(own.min - border), last = TileAt(own.max + border);
            for (int z = first.z; z <= last.z; ++z) {
                for (int x = first.x; x <= last.x; ++x) byTile[{x, z}].push_back(&triangle);
            }
        }

        // The half cell in walkableClimb survives Detour's rounding down to cells: a step of 0.4
        // is 8 cells, stored as 8.5 cells or 0.425 m, and read back as 8. The limits on tiles and
        // obstacles stay 0 here; CarvedMesh sets them.
        NavTiles result{agent.id,
                        {.orig = {bounds.min.x, bounds.min.y, bounds.min.z},
                         .cs = cellSize,
                         .ch = kCellHeight,
                         .width = kTileCells,
                         .height = kTileCells,
                         .walkableHeight = agent.height,
                         .walkableRadius = agent.radius,
                         .walkableClimb = (stepCells + 0.5f) * kCellHeight,
                         .maxSimplificationError = kOutlineError}};
        for (const auto& [tile, own] : byTile) {
            const auto layers = SplitIntoLayers(*Rasterize(tile.first, tile.second, own));
            // A tile without walkable cells has no layers and adds nothing.
            for (int i = 0; i < layers->nlayers; ++i) {
                result.tiles.push_back(Pack(layers->layers[i], tile.first, tile.second, i));
            }
        }
        return result;
    }

private:
    glm::ivec3 TileAt(Vector3 point) const {
        // The border can reach below the scene's corner; clamping puts that part in tile 0 instead
        // of a negative one.
        return glm::ivec3(glm::max(point - bounds.min, 0.0f) / (kTileCells * cellSize));
    }

    Owned<rcHeightfield> Rasterize(int x, int z, std::span<const NavTriangle* const> triangles) {
        const int cells = kTileCells + 2 * borderCells;
        // With a border of 6, tile 1 starts at cell 58 and covers 76 cells.
        const Vector3 min =
            bounds.min + Vector3(x * kTileCells - borderCells, 0, z * kTileCells - borderCells) * cellSize;
        const Vector3 max(min.x + cells * cellSize, bounds.max.y, min.z + cells * cellSize);
        Owned<rcHeightfield> field(rcAllocHeightfield(), rcFreeHeightField);
        Check(rcCreateHeightfield(&context, *field, cells, cells, &min.x, &max.x, cellSize, kCellHeight), "allocating");

        const float walkableRise = std::cos(agent.slopeLimit * kDegToRad);
        for (const NavTriangle* t : triangles) {
            const Vector3 front = cross(t->b - t->a, t->c - t->a);
            // Comparing with the length avoids a division, so a triangle without area, where both
            // sides are 0, simply counts as not walkable. Such triangles and steep ones are still
            // rasterized, because they block the space they fill.
            const int area = front.y > walkableRise * length(front) ? t->area + 1 : RC_NULL_AREA;
            Check(rcRasterizeTriangle(&context, &t->a.x, &t->b.x, &t->c.x, area, *field, stepCells), "rasterizing");
        }
        // Takes out cells beside a drop of more than a step, and then those with less headroom
        // than the agent's height.
        rcFilterLedgeSpans(&context, heightCells, stepCells, *field);
        rcFilterWalkableLowHeightSpans(&context, heightCells, *field);
        return field;
    }

    /// One layer for each floor that lies above another.
    Owned<rcHeightfieldLayerSet> SplitIntoLayers(rcHeightfield& field) {
        const Owned<rcCompactHeightfield> open(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
        Check(rcBuildCompactHeightfield(&context, heightCells, stepCells, field, *open), "compacting");
        // Pulls the walkable area in by the radius, so that the agent's centre may go right up to
        // a polygon's edge. CarvedMesh widens its boxes by the radius for the same reason.
        Check(rcErodeWalkableArea(&context, radiusCells, *open), "eroding");
        Owned<rcHeightfieldLayerSet> layers(rcAllocHeightfieldLayerSet(), rcFreeHeightfieldLayerSet);
        // The border has served its purpose and is cut off here, leaving layers of 64 by 64 cells.
        Check(rcBuildHeightfieldLayers(&context, *open, borderCells, heightCells, *layers), "layering");
        return layers;
    }

    static std::string Pack(const rcHeightfieldLayer& layer, int x, int z, int index) {
        dtTileCacheLayerHeader header;
        std::memset(&header, 0, sizeof header);  // Its padding goes into the file too.
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = x;
        // Detour's tile y runs along the world's z.
        header.ty = z;
        header.tlayer = index;
        rcVcopy(header.bmin, layer.bmin);
        rcVcopy(header.bmax, layer.bmax);
        header.hmin = layer.hmin;
        header.hmax = layer.hmax;
        header.width = layer.width;
        header.height = layer.height;
        header.minx = layer.minx;
        header.maxx = layer.maxx;
        header.miny = layer.miny;
        header.maxy = layer.maxy;

        TileCompressor compressor;
        unsigned char* data = nullptr;
        int size = 0;
        const dtStatus status =
            dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons, &data, &size);
        // Takes the buffer before the check, so it is freed when packing fails as well.
        const Owned<void> owner(data, dtFree);
        Check(dtStatusSucceed(status), "packing");
        return {reinterpret_cast<const char*>(data), size_t(size)};
    }

    // Built with false, which turns off Recast's logging and timers.
    rcContext context{false};
    const NavAgentType agent;
    const float cellSize;
    const Bounds bounds;
    // The order matters: borderCells is worked out from radiusCells, and members are set in the
    // order they are declared.
    const int radiusCells, heightCells, stepCells, borderCells;
};

}  // namespace

std::string BuildNavMesh(std::span<const NavTriangle> triangles, const NavMeshSettings& settings) {
    // Written as a negation so that a cell size that is not a number fails too.
    if (!(settings.cellSize >= kCellHeight)) Fail("cellSize: must be at least {}", kCellHeight);
    const Bounds bounds = CheckedBounds(triangles);
    NavMeshAsset asset;
    for (const NavAgentType& agent : settings.agentTypes) {
        asset.meshes.push_back(TileBuilder(agent, settings.cellSize, bounds).Build(triangles));
    }
    return asset.Encode();
}

}  // namespace nf
