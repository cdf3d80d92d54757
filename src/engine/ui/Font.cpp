#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include "engine/core/Engine.h"

namespace nf {
namespace {

struct FontRecord {
    void Describe(Fields& fields) {
        fields.Required("file", file);
        fields.Optional("faces", faces);
    }

    std::string file;
    std::map<std::string, int> faces;
};

}  // namespace

struct FontFace::Libraries {
    ~Libraries() {
        hb_font_destroy(shaper);
        FT_Done_FreeType(freeType);
    }

    FT_Library freeType = nullptr;
    FT_Face outlines = nullptr;  ///< Goes with its library.
    hb_font_t* shaper = nullptr;
};

FontFace::FontFace(const std::filesystem::path& file, int index)
    : libraries(std::make_unique<Libraries>()), identity(std::filesystem::hash_value(file) + index) {
    if (FT_Init_FreeType(&libraries->freeType) != 0 ||
        FT_New_Face(libraries->freeType, file.c_str(), index, &libraries->outlines) != 0 ||
        !FT_IS_SCALABLE(libraries->outlines)) {
        Fail("{} is missing, or is not a font with a face {}", file.filename().string(), index);
    }
    hb_blob_t* mapped = hb_blob_create_from_file(file.c_str());
    hb_face_t* face = hb_face_create(mapped, index);
    libraries->shaper = hb_font_create(face);
    hb_face_destroy(face);
    hb_blob_destroy(mapped);
}

FontFace::~FontFace() = default;

std::vector<ShapedGlyph> FontFace::Shape(std::u32string_view text, const std::string& language) const {
    const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> owner(hb_buffer_create(), hb_buffer_destroy);
    hb_buffer_t* buffer = owner.get();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), std::ssize(text), 0, -1);
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer, hb_language_from_string(language.c_str(), -1));
    hb_buffer_guess_segment_properties(buffer);
    // Letters stay apart, since they are coloured, spaced and revealed one by one.
    const hb_feature_t noLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    hb_shape(libraries->shaper, buffer, &noLigatures, 1);

    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, nullptr);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer, nullptr);
    const float em = libraries->outlines->units_per_EM;
    std::vector<ShapedGlyph> glyphs(hb_buffer_get_length(buffer));
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Vector2 offset(places[i].x_offset, places[i].y_offset);
        glyphs[i] = {infos[i].codepoint, infos[i].cluster, places[i].x_advance / em, offset / em};
    }
    return glyphs;
}

GlyphBitmap FontFace::Rasterise(uint32_t glyph, float pixelsPerEm, float shift) const {
    constexpr float kSubpixels = 64;
    FT_Face face = libraries->outlines;
    FT_Vector pen{RoundToInt(shift * kSubpixels), 0};
    FT_Set_Transform(face, nullptr, &pen);
    if (FT_Set_Char_Size(face, 0, RoundToInt(pixelsPerEm * kSubpixels), 0, 0) != 0 ||
        FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) {
        return {};
    }
    const FT_Bitmap& drawn = face->glyph->bitmap;
    GlyphBitmap bitmap{{drawn.width, drawn.rows}};
    bitmap.bearing = {face->glyph->bitmap_left, face->glyph->bitmap_top - bitmap.size.y};
    for (int y = 0; y < bitmap.size.y && drawn.buffer; ++y) {
        const uint8_t* row = drawn.buffer + y * drawn.pitch;
        bitmap.coverage.insert(bitmap.coverage.end(), row, row + drawn.width);
    }
    return bitmap;
}

std::shared_ptr<Font> Font::Load(const AssetFile& file) {
    const auto record = FromJson<FontRecord>(Json::Parse(file.bytes));
    auto font = std::make_shared<Font>();
    font->file = Engine::Settings().packageDir / Assets::Locate(record.file);
    font->faceByLanguage = record.faces;
    // Opened now, so that a broken file is reported as this asset's fault.
    font->FaceFor("");
    return font;
}

const FontFace& Font::FaceFor(const std::string& language) {
    const auto named = faceByLanguage.find(language);
    const int index = named == faceByLanguage.end() ? 0 : named->second;
    return openFaces.try_emplace(index, file, index).first->second;
}

}  // namespace nf
