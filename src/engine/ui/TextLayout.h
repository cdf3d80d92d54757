// Breaks a shaped text into lines and places its glyphs. All in canvas units, so the result is the same on any screen.
#pragma once

#include "engine/ui/Font.h"
#include "engine/ui/Markup.h"
#include "engine/ui/UiRect.h"

namespace nf {

class TextLayout {
public:
    struct Glyph {
        ShapedGlyph shape;
        float width;  ///< Before shrinking.
        Vector2 pen;  ///< On the baseline. Set by Arrange().
    };

    /// `tracking` and `lineHeight` are in ems.
    TextLayout(StyledText text, const FontFace& face, const std::string& language, float tracking, float lineHeight);

    /// What it covers at full size when wrapped at that width, which may be infinite.
    Vector2 Extent(float wrapWidth) const { return Break(wrapWidth, 1).extent; }
    /// Shrinks it as little as it takes to fit, and no further than `minScale`.
    void Arrange(const Rect& area, Align align, bool wrap, float minScale);

    const StyledText& Source() const { return text; }
    const FontFace& Face() const { return face; }
    const std::vector<Glyph>& Glyphs() const { return glyphs; }
    const CharacterStyle& StyleOf(const Glyph& glyph) const { return text.styles[glyph.shape.character]; }
    bool IsBlank(const Glyph& glyph) const;

    // After Arrange().
    float Scale() const { return scale; }
    int LineCount() const { return lineCount; }
    /// As wide as its advance, and as high as a line.
    Rect CellOf(const Glyph& glyph) const;

private:
    struct Line {
        size_t begin, end;
        float width = 0;  ///< Without trailing blanks.
        float fontSize = 0;
    };

    struct Lines {
        std::vector<Line> lines;
        Vector2 extent;
        bool splitsWord = false;
    };

    Lines Break(float wrapWidth, float shrink) const;
    size_t FindLineEnd(size_t begin, float room, bool& splitsWord) const;
    char BreakAfter(size_t glyph) const;

    StyledText text;
    const FontFace& face;
    float lineHeight;
    std::vector<Glyph> glyphs;
    std::vector<char> breaks;  ///< By character.
    float scale = 1;
    int lineCount = 0;
};

}  // namespace nf
