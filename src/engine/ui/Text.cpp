/*
 * Turns a string into glyph quads in stages that are made only when asked for. Shaped() builds the
 * layout, Arranged() fits it to the present rectangle, and BuildMesh() adds the quads. Setters
 * that alter the layout drop it through Invalidate(), while those that alter only the drawing just
 * mark the mesh. The const helpers read the layout directly, so Arranged() has to run before them.
 */
#include "engine/ui/Text.h"

#include "engine/core/Engine.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/GlyphCache.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextLayout.h"

namespace nf {
namespace {

struct TextLanguage {
    std::string code = "en";
};

// In ems.
constexpr float kUnderlineDrop = 0.18f;
constexpr float kUnderlineThickness = 0.05f;

}  // namespace

Text::Text() = default;
Text::~Text() = default;

void Text::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Optional("text", text);
    fields.Optional("font", font);
    fields.Optional("language", language);
    fields.Optional("size", fontSize);
    fields.Optional("minScale", minScale);
    fields.Optional("align", align);
    fields.Optional("wrap", wrap);
    fields.Optional("markup", markup);
    fields.Optional("lineHeight", lineHeight);
    fields.Optional("tracking", tracking);
}

void Text::SetLanguage(std::string code) {
    if (std::exchange(Engine::Get<TextLanguage>().code, code) == code) return;
    // Inactive texts are included because they keep their layouts too, and would come back with
    // the old language's shapes.
    for (const Handle<Text>& shown : Scenes::FindAll<Text>(Inactive::Include)) shown->Invalidate();
}

template <class T>
void Text::Change(T& field, T value) {
    if (field == value) return;
    field = std::move(value);
    Invalidate();
}

void Text::SetText(std::string value) {
    Change(text, std::move(value));
}

void Text::SetPlainText(std::string value) {
    // Markup stays off for later SetText() calls as well, until SetMarkup() turns it on again.
    SetMarkup(false);
    SetText(std::move(value));
}

void Text::SetMarkup(bool value) {
    Change(markup, value);
}

void Text::SetFont(std::shared_ptr<Font> value) {
    Change(font, std::move(value));
}

void Text::SetFontSize(float value) {
    Change(fontSize, value);
}

void Text::SetAlign(Align value) {
    Change(align, value);
}

void Text::SetVisibleCharacters(int count) {
    // The layout is kept, so characters revealed one by one do not shift those already drawn.
    if (std::exchange(visibleCharacters, count) != count) MarkMeshDirty();
}

void Text::SetRaster(float pixelsPerUnit, int cacheGeneration) {
    // The mesh holds places in the glyph cache, so a new filling of the cache makes it stale even
    // at the same scale.
    if (pixelsPerUnit == rasterScale && cacheGeneration == rasterGeneration) return;
    rasterScale = pixelsPerUnit;
    rasterGeneration = cacheGeneration;
    MarkMeshDirty();
}

void Text::Invalidate() {
    layout.reset();
    // Has to go together with the layout: if it still matched the rectangle, Arranged() would skip
    // Shaped() and dereference a null layout.
    arrangedIn.reset();
    MarkMeshDirty();
    if (GetRect().Fits(kAxisX) || GetRect().Fits(kAxisY)) Layout::MarkDirty(GetRect());
}

TextLayout& Text::Shaped() {
    // Built at the first request after Invalidate(), so several setters in a row cost one shaping.
    // A null font is replaced for good here, and GetFont() returns the default from then on.
    if (!layout) {
        if (!font) font = Assets::Load<Font>(Font::kDefault);
        const std::string& code = language.empty() ? Engine::Get<TextLanguage>().code : language;
        layout = std::make_unique<TextLayout>(markup ? ParseMarkup(text, fontSize) : PlainText(text, fontSize),
                                              font->FaceFor(code), code, tracking, lineHeight);
    }
    return *layout;
}

TextLayout& Text::Arranged() {
    const Rect area = GetRect().LocalRect();
    // An empty arrangedIn differs from every rectangle, so a text that was just invalidated is
    // always arranged again.
    if (arrangedIn != area) Shaped().Arrange(area, align, wrap, minScale);
    arrangedIn = area;
    return *layout;
}

float Text::PreferredSize(Axis axis) {
    // A wrapped height depends on the width that the rectangle has now, so the width must be
    // settled before the height is asked for. Otherwise the text is measured without a limit.
    return Shaped().Extent(axis == kAxisY && wrap ? GetRect().Size().x : INFINITY)[axis];
}

int Text::CharacterCount() {
    return std::ssize(Shaped().Source().characters);
}

int Text::LineCount() {
    return Arranged().LineCount();
}

float Text::FittedFontSize() {
    return fontSize * Arranged().Scale();
}

std::optional<std::string> Text::LinkAt(Vector2 screenPoint) {
    const Vector2 point = GetRect().ScreenToLocal(screenPoint);
    for (const TextLayout::Glyph& glyph : Arranged().Glyphs()) {
        const int link = layout->StyleOf(glyph).link;
        if (link >= 0 && layout->CellOf(glyph).Contains(point)) return layout->Source().links[link];
    }
    return std::nullopt;
}

float Text::CaretX(int character) {
    const auto& glyphs = Arranged().Glyphs();
    for (const TextLayout::Glyph& glyph : glyphs) {
        // A character need not have a glyph of its own: where neighbouring glyphs carry characters
        // 0 and 2, asking for 1 gives the x of the one at 2.
        if (std::cmp_greater_equal(glyph.shape.character, character)) return glyph.pen.x;
    }
    return glyphs.empty() ? GetRect().LocalRect().min.x : layout->CellOf(glyphs.back()).max.x;
}

void Text::BuildMesh(UiMesh& mesh) {
    if (text.empty()) return;
    const auto& glyphs = Arranged().Glyphs();
    const auto isHidden = [&](const TextLayout::Glyph& glyph) {
        return visibleCharacters >= 0 && std::cmp_greater_equal(glyph.shape.character, visibleCharacters);
    };
    // Drawing stops at the first hidden glyph. With a count of 3, characters 0 to 2 are drawn, and
    // a count of 0 draws none.
    const size_t shown = std::ranges::find_if(glyphs, isHidden) - glyphs.begin();
    for (size_t i = 0; i < shown; ++i) {
        if (!layout->IsBlank(glyphs[i])) AddGlyph(mesh, i);
    }
    // Blank glyphs are not skipped here, so that the line runs on beneath spaces.
    for (size_t i = 0; i < shown; ++i) {
        if (layout->StyleOf(glyphs[i]).underline) AddUnderline(mesh, i);
    }
}

Color Text::ColorOfGlyph(size_t index) const {
    const std::optional<Color>& own = layout->StyleOf(layout->Glyphs()[index]).color;
    // A colour from the markup still fades with the graphic: an alpha of 0.5 under an Alpha() of
    // 0.5 gives 0.25.
    return own ? own->WithAlpha(own->a * Alpha()) : GetColor();
}

void Text::AddGlyph(UiMesh& mesh, size_t index) const {
    const TextLayout::Glyph& glyph = layout->Glyphs()[index];
    const float size = layout->StyleOf(glyph).size * layout->Scale();
    // The quad lies on whole pixels; what is left of the pen's x is drawn into the glyph.
    const Vector2 pen = (glyph.pen + glyph.shape.offset * size) * rasterScale;
    const Vector2 pixel(std::floor(pen.x), std::round(pen.y));
    // The fraction of a pixel picks one of kShifts drawings of the glyph. For a pen just below a
    // whole pixel, the subtraction can round to exactly 1, and the minimum keeps that in range.
    const int shift = std::min(FloorToInt((pen.x - pixel.x) * GlyphCache::kShifts), GlyphCache::kShifts - 1);
    const auto entry = Engine::Get<GlyphCache>().Find(layout->Face(), glyph.shape.id, size * rasterScale, shift);
    mesh.AddQuad({(pixel + entry.box.min) / rasterScale, (pixel + entry.box.max) / rasterScale}, ColorOfGlyph(index),
                 entry.uv);
}

void Text::AddUnderline(UiMesh& mesh, size_t index) const {
    const TextLayout::Glyph& glyph = layout->Glyphs()[index];
    const float size = layout->StyleOf(glyph).size * layout->Scale();
    const float bottom = glyph.pen.y - size * kUnderlineDrop;
    // At least one pixel, which is 1 / rasterScale units: at size 12 and scale 1, 0.6 becomes 1.
    const float thickness = std::max(size * kUnderlineThickness, 1 / rasterScale);
    mesh.AddQuad({{glyph.pen.x, bottom}, {layout->CellOf(glyph).max.x, bottom + thickness}}, ColorOfGlyph(index),
                 GlyphCache::SolidUv());
}

}  // namespace nf
