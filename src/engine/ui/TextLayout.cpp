/*
 * Turns styled text into placed glyphs. The constructor finds the possible line breaks and shapes
 * the characters once, so Break() can then try any width and scale without going back to the font.
 * Arrange() repeats it at smaller and smaller scales until the lines fit, then sets the pens that
 * CellOf() reads.
 */
#include "engine/ui/TextLayout.h"

#include <linebreak.h>

namespace nf {
namespace {

/// Ems from the baseline to the middle of a line: that of capitals and of Han characters alike.
constexpr float kMiddle = 0.37f;
constexpr float kShrinkStep = 0.95f;
/// Lets a rectangle that was fitted to the text hold it despite rounding.
constexpr float kSlack = 0.05f;

std::vector<char> FindBreaks(const std::u32string& characters) {
    [[maybe_unused]] static const bool ready = (init_linebreak(), true);
    std::vector<char> breaks(characters.size());
    if (characters.empty()) return breaks;
    set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(characters.data()), characters.size(), nullptr,
                         breaks.data());
    return breaks;
}

}  // namespace

// Breaks are looked up in the initialisers, before line feeds turn into spaces: a line feed still
// ends its line, yet counts as a blank.
TextLayout::TextLayout(StyledText source, const FontFace& face, const std::string& language, float tracking,
                       float lineHeight)
    : text(std::move(source)), face(face), lineHeight(lineHeight), breaks(FindBreaks(text.characters)) {
    // Fonts have no glyphs for line feeds and tabs.
    std::ranges::replace_if(text.characters, [](char32_t code) { return code < U' '; }, U' ');
    for (const ShapedGlyph& shape : face.Shape(text.characters, language)) {
        glyphs.push_back({shape, (shape.advance + tracking) * text.styles.at(shape.character).size});
    }
}

bool TextLayout::IsBlank(const Glyph& glyph) const {
    const char32_t code = text.characters[glyph.shape.character];
    return code == U' ' || code == U'\u3000';
}

// Reads the break behind the last character before the next glyph's, so a glyph that covers
// several characters breaks after them all. Glyphs of the same character stay together. The last
// glyph always ends a line, which ends the loop in FindLineEnd().
char TextLayout::BreakAfter(size_t glyph) const {
    if (glyph + 1 == glyphs.size()) return LINEBREAK_MUSTBREAK;
    const uint32_t next = glyphs[glyph + 1].shape.character;
    return next > glyphs[glyph].shape.character ? breaks[next - 1] : LINEBREAK_NOBREAK;
}

// Blanks may hang over the edge. With room for 100 and glyphs 40 wide, "ab cd" passes 100 at the
// space but breaks only at "c", returning 3. A line takes at least one glyph however narrow the
// room, or Break() would never advance.
size_t TextLayout::FindLineEnd(size_t begin, float room, bool& splitsWord) const {
    size_t lastChance = begin;
    float width = 0;
    for (size_t i = begin;; ++i) {
        width += glyphs[i].width;
        if (width > room && i > begin && !IsBlank(glyphs[i])) {
            splitsWord |= lastChance == begin;
            return lastChance > begin ? lastChance : i;
        }
        if (BreakAfter(i) == LINEBREAK_MUSTBREAK) return i + 1;
        if (BreakAfter(i) == LINEBREAK_ALLOWBREAK) lastChance = i + 1;
    }
}

TextLayout::Lines TextLayout::Break(float wrapWidth, float shrink) const {
    Lines result;
    for (size_t begin = 0; begin < glyphs.size(); begin = result.lines.back().end) {
        // Glyph widths are unshrunk, so the room is enlarged instead of shrinking each of them.
        Line line{begin, FindLineEnd(begin, (wrapWidth + kSlack) / shrink, result.splitsWord)};
        float width = 0;
        for (size_t i = line.begin; i < line.end; ++i) {
            width += glyphs[i].width * shrink;
            if (!IsBlank(glyphs[i])) line.width = width;
            line.fontSize = std::max(line.fontSize, StyleOf(glyphs[i]).size * shrink);
        }
        result.extent = {std::max(result.extent.x, line.width), result.extent.y + line.fontSize * lineHeight};
        result.lines.push_back(line);
    }
    return result;
}

void TextLayout::Arrange(const Rect& area, Align align, bool wrap, float minScale) {
    // A rectangle without a width or a height sets no limit on that axis.
    const Vector2 room(area.Size().x > 0 ? area.Size().x : INFINITY, area.Size().y > 0 ? area.Size().y : INFINITY);
    const auto fits = [&](const Lines& tried) {
        // A single line is never shrunk for its height, only for its width.
        const bool highEnough = tried.lines.size() <= 1 || tried.extent.y <= room.y + kSlack;
        return highEnough && tried.extent.x <= room.x + kSlack && !tried.splitsWord;
    };
    minScale = std::clamp(minScale, 0.1f, 1.0f);
    const float wrapWidth = wrap ? room.x : INFINITY;
    Lines broken = Break(wrapWidth, scale = 1);
    while (scale > minScale && !fits(broken))
        broken = Break(wrapWidth, scale = std::max(scale * kShrinkStep, minScale));

    lineCount = std::ssize(broken.lines);
    const Vector2 side = FractionOf(align);
    // Spare height is split by the alignment: none above for the top row, half for the middle.
    float top = area.max.y - (area.Size().y - broken.extent.y) * (1 - side.y);
    for (const Line& line : broken.lines) {
        // The font size is already scaled here. At size 100 and line height 1.2, the baseline lies
        // 60 + 37 = 97 below the top.
        Vector2 pen(area.min.x + (area.Size().x - line.width) * side.x,
                    top - line.fontSize * (lineHeight / 2 + kMiddle));
        for (size_t i = line.begin; i < line.end; ++i) {
            glyphs[i].pen = pen;
            pen.x += glyphs[i].width * scale;
        }
        top -= line.fontSize * lineHeight;
    }
}

Rect TextLayout::CellOf(const Glyph& glyph) const {
    const float size = StyleOf(glyph).size * scale;
    return {glyph.pen + Vector2(0, size * (kMiddle - lineHeight / 2)),
            glyph.pen + Vector2(glyph.width * scale, size * (kMiddle + lineHeight / 2))};
}

}  // namespace nf
