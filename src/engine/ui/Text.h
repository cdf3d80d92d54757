// Shaped, wrapped text. By default it shrinks when it would not fit, since the same label holds nine languages.
//
// Markup: <color=#RRGGBB[AA]>, <size=24> or <size=80%>, <link=id> and <u>, each with its closing tag, and <br>.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace nf {

class TextLayout;

class Text : public Graphic {
public:
    Text();
    ~Text() override;
    void Describe(Fields& fields) override;

    /// The language, by the game's code ("en", "zh", "tw", "ja", "ko"...), that decides the shapes of Han characters.
    static void SetLanguage(std::string code);

    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    /// For names and whatever else players wrote: switches markup off, and sets the text.
    void SetPlainText(std::string value);
    void SetMarkup(bool value);

    const std::shared_ptr<Font>& GetFont() const { return font; }
    /// Null is the default font.
    void SetFont(std::shared_ptr<Font> value);
    float FontSize() const { return fontSize; }
    void SetFontSize(float value);
    void SetAlign(Align value);

    /// Code points, not counting markup.
    int CharacterCount();
    /// Draws only the first so many, each where it will finally be. Negative draws all.
    void SetVisibleCharacters(int count);
    int LineCount();
    /// The font size after shrinking.
    float FittedFontSize();
    /// The id of the link under a screen point.
    std::optional<std::string> LinkAt(Vector2 screenPoint);
    /// The local x at which a character begins; past the last one, where that ends.
    float CaretX(int character);

    float PreferredSize(Axis axis) override;
    /// For the renderer: the glyphs are drawn for this many pixels to the unit, from that filling of the glyph cache.
    void SetRaster(float pixelsPerUnit, int cacheGeneration);

protected:
    void BuildMesh(UiMesh& mesh) override;

private:
    void Invalidate();
    template <class T>
    void Change(T& field, T value);
    // By a glyph's place in the layout.
    Color ColorOfGlyph(size_t index) const;
    void AddGlyph(UiMesh& mesh, size_t index) const;
    void AddUnderline(UiMesh& mesh, size_t index) const;
    TextLayout& Shaped();
    TextLayout& Arranged();

    std::string text;
    std::shared_ptr<Font> font;
    std::string language;  ///< Empty follows SetLanguage().
    float fontSize = 32;
    float minScale = 0.5f;  ///< How far it may shrink; 1 is not at all.
    Align align = Align::Center;
    bool wrap = true;
    bool markup = true;
    float lineHeight = 1.3f;  ///< In ems.
    float tracking = 0;       ///< Extra ems after each character.
    int visibleCharacters = -1;

    std::unique_ptr<TextLayout> layout;
    std::optional<Rect> arrangedIn;
    float rasterScale = 1;
    int rasterGeneration = 0;
};

}  // namespace nf
