/*
 * Turns text into placed glyphs with HarfBuzz and glyphs into coverage bitmaps with FreeType, both
 * working from one open file. Font::Load parses the asset's record, opens the file and opens a
 * first face; FaceFor opens further faces when they are first asked for. A FontFace gives HarfBuzz
 * a callback that copies out single tables, and FreeType a stream that fetches pieces on demand.
 * The glyph ids that Shape returns are the ones that Rasterise takes.
 */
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

/// Where each table of a face lies in its file, so that the shaper can have the few that it uses, copied out, and never
/// the outlines. The file is a single face, or a collection of faces with a table of contents in front.
struct FaceTables {
    // The offset counts from the start of the file, in a collection too, so Copy reads at it
    // without adding the face's own position.
    struct Place {
        uint32_t offset, length;
    };

    FaceTables(std::shared_ptr<const OpenFile> from, int index) : file(std::move(from)) {
        const auto number = [this](uint64_t at, size_t size) {
            const std::string bytes = file->Read(at, size);
            uint32_t value = 0;
            // The cast matters where char is signed: a byte such as 0xF0 would otherwise extend to
            // a negative number and set all the higher bits. Bytes come highest first, so 01 02
            // reads as 258.
            for (const char byte : bytes) value = value << 8 | uint8_t(byte);
            return value;
        };
        uint64_t directory = 0;
        // A collection has its face count at byte 8 and, from byte 12, a four-byte position for
        // each face's directory; that of face 2 stands at byte 20. A plain file has its directory
        // at 0 and accepts only index 0.
        if (file->Read(0, 4) == "ttcf") {
            // A negative index turns into a huge unsigned number, so this one test refuses it too.
            if (uint32_t(index) >= number(8, 4)) Fail("it has no face {}", index);
            directory = number(12 + 4 * uint64_t(index), 4);
        } else if (index != 0) {
            Fail("it has no face {}", index);
        }
        const uint32_t tables = number(directory + 4, 2);
        // The directory is a 12-byte header followed by 16 bytes for each table: its tag at 0,
        // offset at 8 and length at 12. All records are fetched in one read and decoded from
        // memory.
        const std::string records = file->Read(directory + 12, size_t(tables) * 16);
        for (uint32_t table = 0; table < tables; ++table) {
            const auto field = [&](int at) {
                uint32_t value = 0;
                for (int i = 0; i < 4; ++i) value = value << 8 | uint8_t(records[table * 16 + at + i]);
                return value;
            };
            // The tag's four letters packed highest first give the same number as HarfBuzz's
            // hb_tag_t, which is what lets Copy look up by it.
            places[field(0)] = {field(8), field(12)};
        }
    }

    /// The table, or an empty one where the face has none or it cannot be read.
    hb_blob_t* Copy(hb_tag_t tag) const {
        const auto place = places.find(tag);
        if (place == places.end()) return hb_blob_get_empty();
        // The string lives on the heap because the blob points into its bytes. The blob's destroy
        // callback deletes it once HarfBuzz drops the last reference; a short read deletes it at
        // once and counts as a missing table.
        auto* bytes = new std::string(place->second.length, '\0');
        if (file->ReadAt(place->second.offset, *bytes) != bytes->size()) {
            delete bytes;
            return hb_blob_get_empty();
        }
        return hb_blob_create(bytes->data(), unsigned(bytes->size()), HB_MEMORY_MODE_WRITABLE, bytes,
                              [](void* owner) { delete static_cast<std::string*>(owner); });
    }

    std::shared_ptr<const OpenFile> file;
    std::map<hb_tag_t, Place> places;
};

}  // namespace

struct FontFace::Libraries {
    // Runs before the members go, so the stream still exists while FreeType closes the face that
    // reads through it. A FontFace constructor that throws also ends up here, with the handles
    // that it had not yet made still null, which both calls accept.
    ~Libraries() {
        hb_font_destroy(shaper);
        FT_Done_FreeType(freeType);
    }

    FT_StreamRec stream{};  ///< How the rasteriser reads the file; outlives its face.
    FT_Library freeType = nullptr;
    FT_Face outlines = nullptr;  ///< Goes with its library.
    hb_font_t* shaper = nullptr;
};

// Members are set in the order of their declaration, so `file` is already filled when the identity
// is computed from its path. The index is added to tell faces of one file apart: face 1 has the
// number of face 0 plus one.
FontFace::FontFace(std::shared_ptr<const OpenFile> from, int index)
    : file(std::move(from)),
      libraries(std::make_unique<Libraries>()),
      identity(std::filesystem::hash_value(file->Path()) + index) {
    FT_StreamRec& stream = libraries->stream;
    stream.size = static_cast<unsigned long>(file->Size());
    stream.descriptor.pointer = const_cast<OpenFile*>(file.get());
    stream.read = [](FT_Stream self, unsigned long offset, unsigned char* into, unsigned long count) -> unsigned long {
        // A count of 0 asks whether the place can be read from, and answers 0 for yes.
        if (count == 0) return offset <= self->size ? 0 : 1;
        const auto* read = static_cast<const OpenFile*>(self->descriptor.pointer);
        return read->ReadAt(offset, {reinterpret_cast<char*>(into), count});
    };
    FT_Open_Args opening{};
    opening.flags = FT_OPEN_STREAM;
    opening.stream = &stream;
    const std::string name = file->Path().filename().string();
    // The tests stop at the first failure, so no face is opened without a library and none is
    // examined unless it opened. A font with bitmaps alone is refused, as Rasterise draws from
    // outlines.
    if (FT_Init_FreeType(&libraries->freeType) != 0 ||
        FT_Open_Face(libraries->freeType, &opening, index, &libraries->outlines) != 0 ||
        !FT_IS_SCALABLE(libraries->outlines)) {
        Fail("{} is not a font with a face {}", name, index);
    }
    auto tables = Within(name, [&] { return std::make_unique<FaceTables>(file, index); });
    // The face takes over the tables, and its destroy callback deletes them when the last
    // reference to the face goes.
    hb_face_t* face = hb_face_create_for_tables(
        [](hb_face_t*, hb_tag_t tag, void* of) { return static_cast<const FaceTables*>(of)->Copy(tag); },
        tables.release(), [](void* of) { delete static_cast<FaceTables*>(of); });
    // A new HarfBuzz font is scaled to the face's units per em, so its positions come in font
    // units, which Shape divides away. It holds its own reference to the face, hence the release
    // of ours that follows.
    libraries->shaper = hb_font_create(face);
    hb_face_destroy(face);
}

// Defined where Libraries is complete, which the unique_ptr needs in order to delete it.
FontFace::~FontFace() = default;

std::vector<ShapedGlyph> FontFace::Shape(std::u32string_view text, const std::string& language) const {
    const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> owner(hb_buffer_create(), hb_buffer_destroy);
    hb_buffer_t* buffer = owner.get();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), std::ssize(text), 0, -1);
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer, hb_language_from_string(language.c_str(), -1));
    // Fills in only what is still unset, such as the script, so the direction stays left to right
    // whatever the letters are.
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
        // Shaping has replaced each character by a glyph id in `codepoint`, while `cluster` still
        // gives the index in the text. With 1000 units to the em, an advance of 500 becomes 0.5.
        glyphs[i] = {infos[i].codepoint, infos[i].cluster, places[i].x_advance / em, offset / em};
    }
    return glyphs;
}

GlyphBitmap FontFace::Rasterise(uint32_t glyph, float pixelsPerEm, float shift) const {
    constexpr float kSubpixels = 64;
    FT_Face face = libraries->outlines;
    FT_Vector pen{RoundToInt(shift * kSubpixels), 0};
    // FreeType counts in 64ths of a pixel, so a shift of 1/3 becomes 21. The face keeps its
    // transform and size between calls, so both are set each time.
    FT_Set_Transform(face, nullptr, &pen);
    // With a resolution of 0 FreeType assumes 72 dots per inch, where a point is a pixel: 16
    // pixels per em is passed as 1024.
    if (FT_Set_Char_Size(face, 0, RoundToInt(pixelsPerEm * kSubpixels), 0, 0) != 0 ||
        FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) {
        return {};
    }
    const FT_Bitmap& drawn = face->glyph->bitmap;
    GlyphBitmap bitmap{{drawn.width, drawn.rows}};
    // FreeType gives the height of the top row above the baseline. With a top of 12 and 15 rows,
    // the bottom lies at -3.
    bitmap.bearing = {face->glyph->bitmap_left, face->glyph->bitmap_top - bitmap.size.y};
    for (int y = 0; y < bitmap.size.y && drawn.buffer; ++y) {
        // Rows start `pitch` bytes apart, which may differ from the width, so they are copied one
        // by one without padding.
        const uint8_t* row = drawn.buffer + y * drawn.pitch;
        bitmap.coverage.insert(bitmap.coverage.end(), row, row + drawn.width);
    }
    return bitmap;
}

std::shared_ptr<Font> Font::Load(const AssetFile& file) {
    const auto record = FromJson<FontRecord>(Json::Parse(file.bytes));
    auto font = std::make_shared<Font>();
    font->file = std::make_shared<const OpenFile>(Engine::Settings().packageDir / Assets::Locate(record.file));
    font->faceByLanguage = record.faces;
    // Opened now, so that a broken file is reported as this asset's fault.
    font->FaceFor("");
    return font;
}

const FontFace& Font::FaceFor(const std::string& language) {
    const auto named = faceByLanguage.find(language);
    const int index = named == faceByLanguage.end() ? 0 : named->second;
    // A face is constructed only if its index is not yet in the map, so languages with the same
    // index share one. Map nodes do not move, so references given out earlier stay valid as more
    // faces open. If the constructor throws, nothing is inserted and the next call tries again.
    return openFaces.try_emplace(index, file, index).first->second;
}

}  // namespace nf
