/*
 * Reads and writes navigation meshes as one block of bytes, and packs their tiles with zlib. The
 * file is a signature, a checksum of all that follows, and then the meshes one after another up to
 * the end, each tile preceded by its size. Load() and Encode() must go through the fields in the
 * same order and with the same widths. Values are stored as they lie in memory, so the layout of
 * dtTileCacheParams is part of the format.
 */
#include "engine/navigation/NavMeshAsset.h"

#include <zlib.h>

#include <cstring>

namespace nf {
namespace {

constexpr std::string_view kSignature = "NFNAV001";

/// Detour trusts its input, so the file as a whole is vouched for.
uint32_t Checksum(std::string_view bytes) {
    return crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
}

// Callers name the type where the width matters: a size_t count is written as 4 bytes, as Take()
// reads it.
template <class T>
void Put(std::string& bytes, const T& value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Cuts bytes off the front: taking 4 of 10 returns the first 4 and leaves `rest` with 6. The
// result is a view into the file, not a copy.
std::string_view TakeBytes(std::string_view& rest, size_t count) {
    if (rest.size() < count) Fail("the navigation mesh is cut short");
    return std::exchange(rest, rest.substr(count)).substr(0, count);
}

template <class T>
T Take(std::string_view& rest) {
    T value;
    // Copied because the bytes may lie at an address that is not aligned for T.
    std::memcpy(&value, TakeBytes(rest, sizeof value).data(), sizeof value);
    return value;
}

dtStatus RunZlib(decltype(uncompress) run, const unsigned char* from, int size, unsigned char* to, int room,
                 int* written) {
    // Goes in as the room in `to` and comes back as the length used.
    uLongf length = room;
    const int result = run(to, &length, from, size);
    *written = static_cast<int>(length);
    return result == Z_OK ? DT_SUCCESS : DT_FAILURE;
}

}  // namespace

std::shared_ptr<NavMeshAsset> NavMeshAsset::Load(const AssetFile& file) {
    std::string_view rest = file.bytes;
    if (TakeBytes(rest, kSignature.size()) != kSignature) Fail("this is no navigation mesh");
    const auto checksum = Take<uint32_t>(rest);
    if (checksum != Checksum(rest)) Fail("the navigation mesh is damaged or cut short");

    auto asset = std::make_shared<NavMeshAsset>();
    while (!rest.empty()) {
        NavTiles& mesh = asset->meshes.emplace_back();
        mesh.agentType = Take<int32_t>(rest);
        mesh.params = Take<dtTileCacheParams>(rest);
        for (auto count = Take<uint32_t>(rest); count > 0; --count) {
            const auto size = Take<uint32_t>(rest);
            // Detour reads a layer header from the front of each tile, so there must be more than
            // that.
            if (size <= sizeof(dtTileCacheLayerHeader)) Fail("a tile is empty");
            mesh.tiles.emplace_back(TakeBytes(rest, size));
        }
    }
    return asset;
}

std::string NavMeshAsset::Encode() const {
    std::string body;
    for (const NavTiles& mesh : meshes) {
        Put<int32_t>(body, mesh.agentType);
        Put(body, mesh.params);
        Put<uint32_t>(body, mesh.tiles.size());
        for (const std::string& tile : mesh.tiles) {
            Put<uint32_t>(body, tile.size());
            body += tile;
        }
    }
    // The checksum stands before the body but is taken from it, so the body is made first.
    std::string head(kSignature);
    Put(head, Checksum(body));
    return head + body;
}

int TileCompressor::maxCompressedSize(int size) {
    return static_cast<int>(compressBound(size));
}

dtStatus TileCompressor::compress(const unsigned char* from, int size, unsigned char* to, int room, int* written) {
    // The member's own name hides zlib's function, hence the leading colons.
    return RunZlib(::compress, from, size, to, room, written);
}

dtStatus TileCompressor::decompress(const unsigned char* from, int size, unsigned char* to, int room, int* written) {
    return RunZlib(uncompress, from, size, to, room, written);
}

}  // namespace nf
