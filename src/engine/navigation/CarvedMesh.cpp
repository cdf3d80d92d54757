/*
 * Keeps a Detour mesh in step with a changing set of boxes and answers nearest-point and path
 * questions on it. The constructor feeds the stored tiles to a tile cache and builds each of them
 * once. Carve() then compares the wanted boxes with those in place, queues the differences as
 * obstacle requests and has the touched tiles rebuilt. Nearest() gives the Spots that FindPath()
 * takes. A Spot holds a polygon reference, so it should be asked for again after a Carve().
 */
#include "engine/navigation/CarvedMesh.h"

#include <recastnavigation/DetourNavMeshBuilder.h>

#include <bit>

namespace nf {
namespace {

constexpr int kMaxObstaclePieces = 1024;
// A search that runs out of nodes still returns the best path it has, which FindPath() then
// reports as Partial.
constexpr int kMaxSearchNodes = 4096;
constexpr int kMaxPathPolygons = 1024;
constexpr int kMaxCorners = 256;
/// What a polygon's reference has left for the numbers of its tile and of the polygon in that tile.
constexpr int kTileAndPolygonBits = 22;
/// Detour queues 64 tiles for rebuilding, and drops the rest.
constexpr int kRequestsPerRebuild = 64 / DT_MAX_TOUCHED_TILES;

// Looks at the failure bit alone. Detour marks a partial result as a success with a detail bit, so
// such results pass.
void Check(dtStatus status, std::string_view step) {
    if (dtStatusFailed(status)) Fail("navigation: {} failed ({:#x})", step, status);
}

dtQueryFilter FilterOf(uint32_t areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask));
    return filter;
}

}  // namespace

// Areas are stored plus 1: a stored 3 is area 2 and gets flag 4, which is bit 2 of an area mask.
// The flags are 16 bits wide.
void CarvedMesh::AreaFlags::process(dtNavMeshCreateParams* params, unsigned char* areas, unsigned short* flags) {
    for (int i = 0; i < params->polyCount; ++i) flags[i] = 1 << (areas[i] - 1);
}

CarvedMesh::CarvedMesh(NavTiles tiles) : source(std::move(tiles)) {
    dtTileCacheParams& params = source.params;
    // A power of two, so that the tile number takes a whole count of bits. 100 tiles make room for
    // 128, which takes 7 bits and leaves 15 of the 22, or 32768 polygons in a tile.
    const unsigned tileRoom = std::bit_ceil(std::max<unsigned>(source.tiles.size(), 64));
    params.maxTiles = static_cast<int>(tileRoom);
    params.maxObstacles = kMaxObstaclePieces;
    const dtNavMeshParams meshParams{{params.orig[0], params.orig[1], params.orig[2]},
                                     params.width * params.cs,
                                     params.height * params.cs,
                                     params.maxTiles,
                                     1 << (kTileAndPolygonBits - std::countr_zero(tileRoom))};
    // The cache keeps pointers to these three helpers, and the query one to the mesh, so they are
    // declared before their users and destroyed after them.
    Check(cache.init(&params, &allocator, &compressor, &areaFlags), "making the tile cache");
    Check(mesh.init(&meshParams), "making the mesh");
    Check(query.init(&mesh, kMaxSearchNodes), "making the query");
    for (std::string& tile : source.tiles) {
        dtCompressedTileRef added = 0;
        // With flags 0 the cache neither copies nor frees the bytes. They stay in `source.tiles`,
        // which must not change while the cache lives.
        Check(cache.addTile(reinterpret_cast<unsigned char*>(tile.data()), int(tile.size()), 0, &added),
              "adding a tile");
        Check(cache.buildNavMeshTile(added, &mesh), "building a tile");
    }
}

void CarvedMesh::Carve(std::span<const CarvingBox> boxes) {
    // Boxes are compared exactly, so one that has moved a little is taken out here and added
    // afresh below.
    std::erase_if(carvings, [&](const Carving& carving) {
        if (std::ranges::count(boxes, carving.box) > 0) return false;
        for (const dtObstacleRef piece : carving.pieces) {
            Check(cache.removeObstacle(piece), "removing an obstacle");
            CountRequest();
        }
        return true;
    });
    for (const CarvingBox& box : boxes) {
        // Checked against what is already in place, so a box listed twice is carved once.
        if (std::ranges::count(carvings, box, &Carving::box) == 0) Add(box);
    }
    Rebuild();
}

void CarvedMesh::Add(const CarvingBox& box) {
    // A walker's centre keeps its radius away, and a box that hangs above the floor is in its way as well.
    const dtTileCacheParams& params = source.params;
    const Vector3 half = box.half + Vector3(params.walkableRadius, params.walkableHeight / 2, params.walkableRadius);
    // The top ends up 2 cells higher and the bottom lower by the walker's height less 2 cells. For
    // a height of 2 and cells of 0.05, a box from 1 to 2 carves from -0.9 to 2.1, and so cuts a
    // floor at 0.
    const Vector3 center = box.center - kUp * (params.walkableHeight / 2 - 2 * params.ch);

    // Detour carves only so many tiles for one obstacle, so a long box goes in as several.
    const float longestHalf = params.width * params.cs / 3;
    const Vector3 counts(std::ceil(half.x / longestHalf), 1, std::ceil(half.z / longestHalf));
    if (counts.x * counts.z > kMaxObstaclePieces) Fail("navigation: an obstacle is too large");
    const Vector3 pieceHalf = half / counts;
    Carving& carving = carvings.emplace_back(Carving{box});
    for (int x = 0; x < counts.x; ++x) {
        for (int z = 0; z < counts.z; ++z) {
            // For a half length of 12 in three pieces, each piece's half is 4 and the offsets are
            // -8, 0 and 8. They are turned with the box, since the pieces lie along its own axes.
            const Vector3 at = center + AngleAxis(box.yaw, kUp) * (pieceHalf * Vector3(2 * x + 1, 1, 2 * z + 1) - half);
            dtObstacleRef piece = 0;
            Check(cache.addBoxObstacle(&at.x, &pieceHalf.x, box.yaw * kDegToRad, &piece), "adding an obstacle");
            carving.pieces.push_back(piece);
            CountRequest();
        }
    }
}

void CarvedMesh::CountRequest() {
    // Each request can touch up to DT_MAX_TOUCHED_TILES tiles, so the queue is emptied before it
    // could overflow.
    if (++requests == kRequestsPerRebuild) Rebuild();
}

void CarvedMesh::Rebuild() {
    requests = 0;
    // Old answers may name polygons of tiles that are about to be replaced.
    asked = {};
    // One update handles only part of the queue, so it is repeated until Detour reports that
    // nothing is left.
    for (bool done = false; !done;) Check(cache.update(0, &mesh, &done), "carving");
}

std::optional<CarvedMesh::Spot> CarvedMesh::Nearest(Vector3 position, float maxDistance, uint32_t areaMask) const {
    const std::array<uint32_t, 5> question{std::bit_cast<uint32_t>(position.x), std::bit_cast<uint32_t>(position.y),
                                           std::bit_cast<uint32_t>(position.z), std::bit_cast<uint32_t>(maxDistance),
                                           areaMask};
    if (asked[0] && asked[0]->question == question) return asked[0]->answer;
    if (asked[1] && asked[1]->question == question) {
        std::swap(asked[0], asked[1]);
        return asked[0]->answer;
    }
    // The latest question moves to the second slot. After the shared end, an enemy's start pushes
    // it there, and the next ask for the end finds it and swaps it back to the front. Finding
    // nothing is remembered as well.
    asked[1] = std::exchange(asked[0], Asked{question, Sought(position, maxDistance, areaMask)});
    return asked[0]->answer;
}

std::optional<CarvedMesh::Spot> CarvedMesh::Sought(Vector3 position, float maxDistance, uint32_t areaMask) const {
    const dtQueryFilter filter = FilterOf(areaMask);
    const Vector3 reach(maxDistance);
    Spot spot{};
    Check(query.findNearestPoly(&position.x, &reach.x, &filter, &spot.polygon, &spot.sample.position.x), "sampling");
    // Detour searches a box, whose corners lie farther off than maxDistance: with a limit of 1, a
    // point 0.9 away on two axes is 1.27 away and is refused.
    if (!spot.polygon || distance(spot.sample.position, position) > maxDistance) return std::nullopt;
    unsigned char area = 0;
    mesh.getPolyArea(spot.polygon, &area);
    spot.sample.area = area - 1;
    return spot;
}

NavPath CarvedMesh::FindPath(const Spot& from, const Spot& to, uint32_t areaMask) const {
    const dtQueryFilter filter = FilterOf(areaMask);
    const float* start = &from.sample.position.x;
    const float* target = &to.sample.position.x;
    std::array<dtPolyRef, kMaxPathPolygons> polygons;
    int polygonCount = 0;
    Check(query.findPath(from.polygon, to.polygon, start, target, &filter, polygons.data(), &polygonCount,
                         kMaxPathPolygons),
          "finding a path");

    // If the target cannot be reached, the path leads to the polygon nearest to it that the search
    // found, and the end becomes the point there closest to the target.
    const dtPolyRef last = polygons.at(polygonCount - 1);
    Vector3 end;
    Check(query.closestPointOnPoly(last, target, &end.x, nullptr), "finding a path's end");
    std::array<Vector3, kMaxCorners> corners;
    int cornerCount = 0;
    Check(query.findStraightPath(start, &end.x, polygons.data(), polygonCount, &corners[0].x, nullptr, nullptr,
                                 &cornerCount, kMaxCorners),
          "straightening a path");
    // A full corner buffer counts as cut short, since it cannot be told from one that had more to
    // hold.
    const bool arrives = last == to.polygon && cornerCount < kMaxCorners;
    return {arrives ? PathStatus::Complete : PathStatus::Partial, {corners.begin(), corners.begin() + cornerCount}};
}

}  // namespace nf
