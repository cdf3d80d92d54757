/*
 * Paints a sprite in software, layer by layer from the bottom up. For each layer, Paint gets a
 * Coverage function (from the distance to a shape, a mask of glyphs or a model's opacity), samples
 * it at a distorted point for every pixel into a Mask, blurs that if asked, then colours it and
 * lays it over the pixels or erases them with it. Fonts, icon names and the model studio are
 * loaded at first need and kept for later sprites.
 */
#include "bake/sprites/SpritePainter.h"

#include <stb/stb_truetype.h>

#include "bake/Bake.h"
#include "bake/textures/Painter.h"
#include "engine/ui/Utf8.h"

namespace nf::bake {
namespace {

constexpr const char* kIconFont = "/usr/share/fonts-materialdesignicons-webfont/fonts/materialdesignicons-webfont.ttf";
constexpr const char* kIconNames = "/usr/share/fonts-materialdesignicons-webfont/css/materialdesignicons.css";
constexpr const char* kLetterFont = "Fonts/Title.ttc";
/// Ems from the baseline to the middle of an icon or a capital.
constexpr float kGlyphMiddle = 0.375f;
/// Clear pixels keep a trace of each layer, and so a colour, which filtering would otherwise darken edges with.
constexpr float kTrace = 1e-5f;

struct Mask {
    explicit Mask(glm::ivec2 size) : size(size), values(size.x * size.y) {}

    float& operator[](glm::ivec2 at) { return values[at.y * size.x + at.x]; }
    float At(glm::ivec2 at) const {
        return at.x < 0 || at.y < 0 || at.x >= size.x || at.y >= size.y ? 0 : values[at.y * size.x + at.x];
    }
    // Values sit at the middles of pixels: 2.5 reads pixel 2 alone, and 3.0 mixes pixels 2 and 3
    // equally.
    float Sample(Vector2 point) const {
        const glm::ivec2 at = glm::floor(point - 0.5f);
        const Vector2 t = point - 0.5f - Vector2(at);
        const auto row = [&](int y) { return Lerp(At({at.x, y}), At({at.x + 1, y}), t.x); };
        return Lerp(row(at.y), row(at.y + 1), t.y);
    }

    glm::ivec2 size;
    std::vector<float> values;
};

// Goes row by row, left to right; Blur needs the pixel before, along either axis, to be done
// already.
template <class Visit>
void ForEachPixel(glm::ivec2 size, Visit visit) {
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) visit(glm::ivec2(x, y));
    }
}

/// Two running averages each way, which spread an edge over `radius` pixels.
void Blur(Mask& mask, float radius) {
    const int reach = CeilToInt(radius / 2);
    for (const glm::ivec2& step : {glm::ivec2(1, 0), {0, 1}, {1, 0}, {0, 1}}) {
        const Mask source = mask;
        ForEachPixel(mask.size, [&](glm::ivec2 at) {
            if (at.x * step.x + at.y * step.y > 0) {
                // The window slides by one: add the value that enters and drop the one that
                // leaves. Both come from the copy, as the mask behind is already blurred.
                const float change = source.At(at + step * reach) - source.At(at - step * (reach + 1));
                mask[at] = mask[at - step] + change / (2 * reach + 1);
                return;
            }
            mask[at] = 0;
            for (int i = 0; i <= reach; ++i) mask[at] += source.At(at + step * i) / (2 * reach + 1);
        });
    }
}

/// From 0 to 1, with detail at several scales.
float Clouds(Vector2 point, int seed) {
    constexpr glm::ivec2 kNoRepeat(4096);
    float sum = 0;
    for (const auto& [frequency, weight] : {std::pair{1.0f, 0.45f}, {2.3f, 0.27f}, {5.1f, 0.17f}, {11.0f, 0.11f}}) {
        sum += Noise(point * frequency, kNoRepeat, seed + frequency * 10) * weight;
    }
    return sum;
}

float DistanceToSegment(Vector2 point, Vector2 a, Vector2 b) {
    const float t = glm::dot(point - a, b - a) / std::max(glm::dot(b - a, b - a), 1e-6f);
    return glm::distance(point, Lerp(a, b, t));
}

// Fewer than two points give infinity, which covers nothing.
float DistanceToLine(Vector2 point, const std::vector<Vector2>& points) {
    float nearest = INFINITY;
    for (size_t i = 1; i < points.size(); ++i) {
        nearest = std::min(nearest, DistanceToSegment(point, points[i - 1], points[i]));
    }
    return nearest;
}

// A ray to the right that crosses an odd number of edges starts inside. In a square from 0 to 10,
// the ray from (4, 5) crosses only the edge at x = 10, and the result is -4. Needs at least one
// corner.
float DistanceToPolygon(Vector2 point, const std::vector<Vector2>& corners) {
    bool inside = false;
    Vector2 a = corners.back();
    for (const Vector2& b : corners) {
        const bool crosses = (a.y > point.y) != (b.y > point.y);
        if (crosses && point.x < a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
        a = b;
    }
    // By now `a` is the last corner again, so this adds the closing edge.
    const float nearest = std::min(DistanceToLine(point, corners), DistanceToSegment(point, a, corners.front()));
    return inside ? -nearest : nearest;
}

/// Negative inside.
float DistanceToShape(Vector2 point, const SpriteLayer& layer, const Rect& area) {
    if (!layer.polygon.empty()) return DistanceToPolygon(point, layer.polygon);
    const Vector2 half = area.Size() / 2.0f, offset = glm::abs(point - area.Center());
    if (layer.ellipse) return (glm::length(offset / half) - 1) * std::min(half.x, half.y);
    // With half sizes of 50 and 20 and a radius of 5, an offset of (52, 0) gives (7, -15), and so
    // a distance of 7 - 5 = 2.
    const Vector2 beyond = offset - half + layer.radius;
    const float box = glm::length(glm::max(beyond, 0.0f)) + std::min(std::max(beyond.x, beyond.y), 0.0f) - layer.radius;
    // The larger distance keeps only what lies within both the box and the slanted line. A cut of
    // 10 puts the sharp corner 10 / sqrt(2), about 7.1 pixels, outside.
    return std::max(box, (offset.x + offset.y - half.x - half.y + layer.cut) / std::numbers::sqrt2_v<float>);
}

/// One line, centred in a mask of that size, with an em as high as the mask unless that would be too wide.
Mask WriteGlyphs(const std::string& fontFile, const std::u32string& codes, glm::ivec2 size) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(fontFile.data());
    stbtt_fontinfo font;
    if (!stbtt_InitFont(&font, bytes, stbtt_GetFontOffsetForIndex(bytes, 0))) Fail("the font cannot be read");
    const auto advanceOf = [&](char32_t code) {
        int advance = 0;
        stbtt_GetCodepointHMetrics(&font, code, &advance, nullptr);
        return advance;
    };
    float width = 0;
    for (const char32_t code : codes) width += advanceOf(code);
    const float perEm = stbtt_ScaleForMappingEmToPixels(&font, 1);
    // Advances are in font units. Text 5 ems wide in a mask of 200 by 50 gets an em of 40 pixels,
    // as 50 would need a width of 250.
    const float scale = std::min(perEm * size.y, size.x / width);

    Mask mask(size);
    // y runs down, so the baseline lies below the middle: by 15 pixels for an em of 40.
    Vector2 pen((size.x - width * scale) / 2, size.y / 2.0f + kGlyphMiddle * scale / perEm);
    for (const char32_t code : codes) {
        glm::ivec2 extent, corner;
        unsigned char* drawn =
            stbtt_GetCodepointBitmap(&font, scale, scale, code, &extent.x, &extent.y, &corner.x, &corner.y);
        ForEachPixel(extent, [&](glm::ivec2 at) {
            const glm::ivec2 to = glm::ivec2(glm::round(pen)) + corner + at;
            // Drops what sticks out of the mask. Overlapping glyphs can sum to more than 1, which
            // Paint clamps.
            if (to == glm::clamp(to, glm::ivec2(0), size - 1)) mask[to] += drawn[at.y * extent.x + at.x] / 255.0f;
        });
        stbtt_FreeBitmap(drawn, nullptr);
        pen.x += advanceOf(code) * scale;
    }
    return mask;
}

Color ColorAt(Vector2 point, const SpriteLayer& layer, const Rect& area) {
    if (!layer.to) return layer.color;
    const Vector2 share = (point - area.min) / area.Size();
    float along = 0;
    switch (layer.blend) {
        case Gradient::Down: along = share.y; break;
        case Gradient::Right: along = share.x; break;
        case Gradient::Outwards: along = glm::length(share * 2.0f - 1.0f); break;
        case Gradient::Sideways: along = std::abs(share.x * 2 - 1); break;
    }
    return Lerp(layer.color, *layer.to, glm::smoothstep(layer.span.x, layer.span.y, along));
}

Color PortraitColor(const Bitmap& picture, Portrait kind, glm::ivec2 at) {
    if (kind == Portrait::None || kind == Portrait::Shape) return {};
    // The opacity is already in the coverage and must not count twice.
    const Color color = picture.At(at.x, at.y).WithAlpha(1);
    const float grey = std::sqrt(0.3f * color.r + 0.59f * color.g + 0.11f * color.b);
    return kind == Portrait::Lit ? color : Color{grey, grey, grey};
}

auto CoverageOfPicture(const Bitmap& picture) {
    Mask mask({picture.width, picture.height});
    ForEachPixel(mask.size, [&](glm::ivec2 at) { mask[at] = picture.At(at.x, at.y).a; });
    return [mask = std::move(mask)](Vector2 at) { return mask.Sample(at); };
}

// Needs a resulting alpha above zero, which kTrace ensures. Half-opaque over half-opaque gives
// 0.75, with two thirds of the colour from the top.
Color Over(Color top, Color bottom) {
    const float alpha = top.a + bottom.a * (1 - top.a);
    return Lerp(bottom, top, top.a / alpha).WithAlpha(alpha);
}

// An `at` of (10, 10, 50, 20) with an inset of 5 leaves (15, 15) to (55, 25).
Rect AreaOf(const SpriteLayer& layer, Vector2 spriteSize) {
    const Vector4 at = layer.at.value_or(Vector4(0, 0, spriteSize));
    const Rect area{Vector2(at) + layer.inset, Vector2(at.x + at.z, at.y + at.w) - layer.inset};
    if (area.Size().x < 1 || area.Size().y < 1) Fail("a layer has no area");
    return area;
}

/// The point of the untouched shape that a pixel shows, once the layer is turned and roughened.
Vector2 Distort(Vector2 point, const SpriteLayer& layer, const Rect& area) {
    if (layer.rotate != 0) {
        const float sine = std::sin(layer.rotate * kDegToRad), cosine = std::cos(layer.rotate * kDegToRad);
        // Turning the point one way turns the picture the other: at 90 degrees the right end of a
        // shape shows at its top, so positive angles run counterclockwise.
        point = area.Center() + glm::mat2(cosine, sine, -sine, cosine) * (point - area.Center());
    }
    if (layer.rough == 0) return point;
    const Vector2 push(Clouds(point / layer.grain, layer.seed + 1), Clouds(point / layer.grain, layer.seed + 2));
    // Moves the point by up to twice `rough` pixels along each axis.
    return point + (push - 0.5f) * (4 * layer.rough);
}

}  // namespace

Bitmap SpritePainter::Paint(const SpriteRecipe& recipe) {
    const glm::ivec2 size = recipe.size;
    std::vector<Color> pixels(size.x * size.y, Color().WithAlpha(0));
    Bitmap portrait;
    Rect portraitArea;
    for (const SpriteLayer& layer : recipe.layers) {
        const Rect area = AreaOf(layer, size);
        const bool showsModel = layer.portrait != Portrait::None;
        if (showsModel && !studio) studio.emplace(job);
        // Sitter and size are the same for all layers of a recipe, so the model is drawn again
        // only when the area changes.
        if (showsModel && std::exchange(portraitArea, area) != area) portrait = studio->Draw(recipe.sitter, size, area);
        const Coverage coverage = showsModel ? CoverageOfPicture(portrait) : CoverageOf(layer, area);
        Mask mask(size);
        // The whole mask is filled before any colouring, since the blur reads neighbours.
        ForEachPixel(size, [&](glm::ivec2 at) { mask[at] = coverage(Distort(Vector2(at) + 0.5f, layer, area)); });
        if (layer.blur > 0) Blur(mask, layer.blur);
        ForEachPixel(size, [&](glm::ivec2 at) {
            const Vector2 point = Vector2(at) + 0.5f;
            Color paint = ColorAt(point, layer, area) * PortraitColor(portrait, layer.portrait, at);
            paint.a *= Clamp01(mask[at]);
            if (layer.grunge > 0 && paint.a > 0) {
                // Clouds of 0.5 are halfway, so a grunge of 0.4 leaves 0.8 of the opacity there.
                paint.a *= 1 - layer.grunge * glm::smoothstep(0.35f, 0.65f, Clouds(point / layer.grain, layer.seed));
            }
            Color& pixel = pixels[at.y * size.x + at.x];
            pixel = layer.erase ? pixel.WithAlpha(pixel.a * (1 - paint.a))
                                : Over(paint.WithAlpha(std::max(paint.a, kTrace)), pixel);
        });
    }
    Bitmap bitmap(size.x, size.y);
    ForEachPixel(size, [&](glm::ivec2 at) { bitmap.Set(at.x, at.y, pixels[at.y * size.x + at.x]); });
    return bitmap;
}

// An icon goes before text, text before a line, and a line before a polygon, ellipse or box. The
// function for shapes refers to the layer, which must outlive it.
SpritePainter::Coverage SpritePainter::CoverageOf(const SpriteLayer& layer, const Rect& area) {
    const auto written = [&](const std::string& font, const std::u32string& codes) -> Coverage {
        return [area, mask = WriteGlyphs(font, codes, area.Size())](Vector2 at) { return mask.Sample(at - area.min); };
    };
    if (!layer.icon.empty()) {
        if (iconFont.empty()) iconFont = job.Read(kIconFont);
        return written(iconFont, {IconCode(layer.icon)});
    }
    if (!layer.text.empty()) {
        if (letterFont.empty()) letterFont = job.ReadAsset(kLetterFont);
        return written(letterFont, DecodeUtf8(layer.text));
    }
    return [&layer, area](Vector2 point) {
        // A stroke of 4 covers fully up to 1.5 pixels from the line, half at 2 and nothing from
        // 2.5; thinner ones than 1 count as 1.
        if (!layer.line.empty())
            return Clamp01(0.5f + std::max(layer.stroke, 1.0f) / 2 - DistanceToLine(point, layer.line));
        const float distance = DistanceToShape(point, layer, area);
        // A stroke lies within the edge: 4 wide, it covers distances from -4 to 0, with half
        // coverage at both ends.
        return Clamp01(0.5f - (layer.stroke > 0 ? std::max(distance, -distance - layer.stroke) : distance));
    };
}

char32_t SpritePainter::IconCode(const std::string& name) {
    if (iconNames.empty()) iconNames = job.Read(kIconNames);
    // A rule reads: .mdi-pill:before { content: "\F402"; }
    const size_t rule = iconNames.find(fmt::format(".mdi-{}:before", name));
    if (rule == std::string::npos) Fail("there is no icon \"{}\" in {}", name, kIconNames);
    // Reads the hexadecimal digits after the backslash and stops at the quote: \F402 gives 0xF402.
    return std::strtoul(&iconNames[iconNames.find('\\', rule) + 1], nullptr, 16);
}

}  // namespace nf::bake
