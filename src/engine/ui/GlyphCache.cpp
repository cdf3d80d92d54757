/*
 * Packs glyph bitmaps into one square page, from left to right on shelves that stack up from row
 * 0. Find returns a known entry, or rasterises the glyph and passes it to Store, which gets room
 * from Reserve and copies the rows in. A full page is wiped whole and packing starts over.
 */
#include "engine/ui/GlyphCache.h"

namespace nf {
namespace {

constexpr int kSolidSize = 4;
/// A clear rim, so that filtering never reaches a neighbour.
constexpr int kGap = 1;

}  // namespace

GlyphCache::GlyphCache() {
    Wipe();
}

void GlyphCache::Wipe() {
    entries.clear();
    page.assign(kPageSize * kPageSize, 0);
    cursor = {};
    shelfTop = firstChangedRow = 0;
    ++generation;
    // The cursor must be back at the origin by now: SolidUv expects this patch in the bottom left
    // corner.
    Store({glm::ivec2(kSolidSize), {}, std::vector<uint8_t>(kSolidSize * kSolidSize, 255)});
}

Rect GlyphCache::SolidUv() {
    const Vector2 middle((kGap + kSolidSize / 2.0f) / kPageSize);
    return {middle, middle};
}

GlyphCache::Entry GlyphCache::Find(const FontFace& face, uint32_t glyph, float pixelsPerEm, int shift) {
    const std::tuple key{face.Identity(), glyph, pixelsPerEm, shift};
    if (const auto found = entries.find(key); found != entries.end()) return found->second;
    const GlyphBitmap bitmap = face.Rasterise(glyph, pixelsPerEm, static_cast<float>(shift) / kShifts);
    const bool storable = !bitmap.coverage.empty() && std::max(bitmap.size.x, bitmap.size.y) <= kPageSize / 2;
    const Entry entry = storable ? Store(bitmap) : Entry();
    // Entered only after Store, which may have wiped the map. Blank and oversized glyphs get an
    // empty entry, so they are not rasterised again.
    return entries[key] = entry;
}

glm::ivec2 GlyphCache::Reserve(glm::ivec2 size) {
    if (cursor.x + size.x > kPageSize) cursor = {0, shelfTop};
    // Wipe comes back through here to place the solid patch, and leaves the cursor beside it on
    // row 0.
    if (cursor.y + size.y > kPageSize) Wipe();
    shelfTop = std::max(shelfTop, cursor.y + size.y);
    firstChangedRow = std::min(firstChangedRow, cursor.y);
    return std::exchange(cursor, {cursor.x + size.x, cursor.y});
}

GlyphCache::Entry GlyphCache::Store(const GlyphBitmap& bitmap) {
    const glm::ivec2 size = bitmap.size;
    const glm::ivec2 at = Reserve(size + 2 * kGap) + kGap;
    for (int y = 0; y < size.y; ++y) {
        // The bitmap has its top row first and the page its bottom row, so rows are copied in
        // reverse.
        std::copy_n(&bitmap.coverage[(size.y - 1 - y) * size.x], size.x, &page[(at.y + y) * kPageSize + at.x]);
    }
    return {{bitmap.bearing, bitmap.bearing + size},
            {Vector2(at) / float{kPageSize}, Vector2(at + size) / float{kPageSize}}};
}

std::pair<int, int> GlyphCache::TakeChangedRows() {
    return {std::min(std::exchange(firstChangedRow, kPageSize), shelfTop), shelfTop};
}

}  // namespace nf
