// A typeface. Its file is read in parts as they are needed, never whole (its outlines make up most of it), and may hold
// a face for each language; the faces share the open file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Files.h"

namespace nf {

/// Lengths are in ems.
struct ShapedGlyph {
    uint32_t id;
    uint32_t character;  ///< Its place in the text.
    float advance;
    Vector2 offset;
};

struct GlyphBitmap {
    glm::ivec2 size;
    glm::ivec2 bearing;             ///< From the pen to the bottom left.
    std::vector<uint8_t> coverage;  ///< Rows from the top.
};

class FontFace {
public:
    /// Throws if the file is no font or lacks that face.
    FontFace(std::shared_ptr<const OpenFile> file, int index);
    ~FontFace();

    std::vector<ShapedGlyph> Shape(std::u32string_view text, const std::string& language) const;
    /// `shift` is the fraction of a pixel by which the pen stands to the right.
    GlyphBitmap Rasterise(uint32_t glyph, float pixelsPerEm, float shift) const;
    /// The same for every face opened from the same place.
    size_t Identity() const { return identity; }

private:
    struct Libraries;

    std::shared_ptr<const OpenFile> file;  ///< Outlives the libraries, which read it.
    std::unique_ptr<Libraries> libraries;
    size_t identity;
};

class Font : public Asset {
public:
    static constexpr std::string_view kExtension = ".font.json";
    static constexpr std::string_view kDefault = "Fonts/Body";
    static std::shared_ptr<Font> Load(const AssetFile& file);

    /// The face whose characters have that language's shapes; the first, for a language without one.
    const FontFace& FaceFor(const std::string& language);

private:
    std::shared_ptr<const OpenFile> file;
    std::map<std::string, int> faceByLanguage;
    std::map<int, FontFace> openFaces;
};

}  // namespace nf
