// One page of glyphs, each drawn at the very size at which it is shown. The renderer mirrors the page in a texture.
#pragma once

#include <map>
#include <tuple>
#include <vector>

#include "engine/ui/Font.h"

namespace nf {

class GlyphCache {
public:
    static constexpr int kPageSize = 2048;
    /// A glyph is kept at this many positions within a pixel, which keeps the gaps between letters even.
    static constexpr int kShifts = 3;

    struct Entry {
        Rect box;  ///< Pixels from the pen. Empty for a blank.
        Rect uv;
    };

    GlyphCache();

    Entry Find(const FontFace& face, uint32_t glyph, float pixelsPerEm, int shift);
    /// Of a patch that is fully covered, for underlines.
    static Rect SolidUv();

    /// Goes up when a full page is wiped, which makes every entry given out so far worthless.
    int Generation() const { return generation; }
    /// Rows from the bottom.
    const std::vector<uint8_t>& Page() const { return page; }
    /// The first row, and the one past the last, that changed since the last call.
    std::pair<int, int> TakeChangedRows();

private:
    void Wipe();
    glm::ivec2 Reserve(glm::ivec2 size);
    Entry Store(const GlyphBitmap& bitmap);

    std::map<std::tuple<size_t, uint32_t, float, int>, Entry> entries;
    std::vector<uint8_t> page;
    glm::ivec2 cursor;
    int shelfTop = 0;
    int firstChangedRow = 0;
    int generation = 0;
};

}  // namespace nf
