/*
 * Paints a texture by laying the child lines of its recipe, in order, on an image that starts out
 * clear. PatternOf turns each line into a function from (u, v) to a cover from 0 to 1, and Coat
 * calls that function for every pixel and blends the colour in accordingly. Chance comes from Hash
 * alone, which depends on nothing but the cell and a seed, so a recipe draws the same noise at
 * each bake.
 */
#include "bake/textures/Painter.h"

#include <stb_truetype.h>

#include "bake/Bake.h"
#include "bake/textures/Lettering.h"
#include "engine/render/Texture.h"

namespace nf::bake {
namespace {

/// How much of a coat covers a point (u, v), from 0 to 1.
using Pattern = std::function<float(float, float)>;

// Mixes the cell and the seed into 32 bits and keeps the upper 24, which a float holds exactly;
// the result is therefore always below 1.
float Hash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x9E3779B1u ^ static_cast<uint32_t>(y) * 0x85EBCA77u ^ seed * 0xC2B2AE3Du;
    h = (h ^ h >> 15) * 0x2C1B3C6Du;
    h = (h ^ h >> 13) * 0x297A2D39u;
    return (h >> 8) / 16777216.0f;
}

// Eases from 0 to 1 as the value goes from one end to the other, and stays flat outside. The ends
// must differ, because their distance is the divisor.
float Ramp(float from, float to, float value) {
    const float t = Clamp01((value - from) / (to - from));
    return t * t * (3 - 2 * t);
}

/// Noise with finer and finer detail.
Pattern Clouds(Vector2 cells, int octaves, uint32_t seed) {
    return [count = glm::max(glm::ivec2(cells), 1), octaves, seed](float u, float v) {
        float sum = 0, total = 0, weight = 1;
        for (int i = 0; i < octaves; ++i, weight *= 0.6f) {
            // Each octave doubles the cells and the period together, so every layer still closes
            // at the texture's edges.
            const int across = count.x << i, down = count.y << i;
            sum += weight * Noise({u * across, v * down}, {across, down}, seed + i);
            total += weight;
        }
        // Dividing by the summed weights, 1 + 0.6 + 0.36 for three octaves, keeps the result
        // between 0 and 1. It needs at least one octave.
        return sum / total;
    };
}

/// The joints between tiles, the tiles by chance, or every other tile.
Pattern Tiles(const Line& line, uint32_t seed) {
    const Vector2 count = line.At(1).Pair(), cut = line.Get("cut", Vector2(0, 1));
    const float shift = line.Get("shift", 0.0f), gap = line.Get("gap", 0.006f);
    return [=, kind = line.word](float u, float v) {
        const float y = v * count.y, x = u * count.x + std::floor(y) * shift;
        // The remainder makes a tile cut by the right edge go on at the left. With 4 columns and a
        // shift of 0.5, row 1 has x = 4.3 at u = 0.95 and x = 0.7 at u = 0.05: column 0 both
        // times.
        const int column = static_cast<int>(x) % std::max(1, static_cast<int>(count.x)), row = y;
        if (kind == "checks") return static_cast<float>((column + row) % 2);
        if (kind == "tiles") return Ramp(cut.x, cut.y, Hash(column, row, seed));
        // Dividing by the counts turns the distance to the nearest joint into a share of the
        // texture, so the joint's width doesn't depend on the number of tiles. A gap of 0.006 is
        // solid up to 0.0015 and gone at 0.006.
        return 1 - Ramp(gap / 4, gap,
                        std::min(std::abs(x - std::round(x)) / count.x, std::abs(y - std::round(y)) / count.y));
    };
}

Pattern Letters(const std::string& font, int width, int height) {
    using namespace lettering;
    stbtt_fontinfo face;
    if (!stbtt_InitFont(&face, reinterpret_cast<const unsigned char*>(font.data()), 0)) Fail("that is no font");
    const int cellWidth = width / kColumns, cellHeight = height / kRows;
    const float scaleY = stbtt_ScaleForMappingEmToPixels(&face, cellHeight * 0.92f);
    // Letters are squeezed here as much as the sign's panels stretch them. A texture of 512 by 512
    // has cells of 32 by 85, shown as if 51 wide, so the glyphs get 32/51 of their natural width.
    const float scaleX = scaleY * cellWidth / (cellHeight * kAspect);
    const std::map<int, int> arrows{{'<', 0x2190}, {'^', 0x2191}, {'>', 0x2192}};

    std::vector<unsigned char> cover(width * height);
    // The last cell would be code 127, which is not printable, so it stays empty.
    for (int cell = 0; cell < kColumns * kRows - 1; ++cell) {
        const int code = arrows.contains(kFirst + cell) ? arrows.at(kFirst + cell) : kFirst + cell;
        int x0, y0, x1, y1;
        stbtt_GetCodepointBitmapBox(&face, code, scaleX, scaleY, &x0, &y0, &x1, &y1);
        const int w = std::min(x1 - x0, cellWidth), h = std::min(y1 - y0, cellHeight);
        const int left = cell % kColumns * cellWidth + (cellWidth - w) / 2;
        // The baseline lies four fifths down the cell, and y0 is negative for what rises above it.
        // The clamp keeps the glyph inside its own cell, and so inside the buffer.
        const int top = cell / kColumns * cellHeight + std::clamp(cellHeight * 4 / 5 + y0, 0, cellHeight - h);
        stbtt_MakeCodepointBitmap(&face, &cover[top * width + left], w, h, width, scaleX, scaleY, code);
    }
    return [=](float u, float v) {
        return cover[static_cast<int>(v * height) * width + static_cast<int>(u * width)] / 255.0f;
    };
}

Pattern PatternOf(const Line& line, uint32_t seed, const Painting& painting, Job& job) {
    const std::string& kind = line.word;
    if (kind == "fill") return [](float, float) { return 1.0f; };
    if (kind == "joints" || kind == "tiles" || kind == "checks") return Tiles(line, seed);
    if (kind == "letters") return Letters(job.Read(line.At(1).text), painting.width, painting.height);
    if (kind == "rect") {
        const Rect rect{line.At(1).Pair(), line.At(2).Pair()};
        return [=](float u, float v) { return rect.Contains({u, v}) ? 1.0f : 0.0f; };
    }
    // The patterns from here on are built on noise. The limit of 8 octaves also bounds the seeds
    // that Clouds uses, from seed to seed + 7.
    const int octaves = std::clamp(RoundToInt(line.Get("detail", 4.0f)), 1, 8);
    const Pattern clouds = Clouds(line.At(1).Pair(), octaves, seed);
    if (kind == "stains") {
        const Vector2 cut = line.Get("cut", Vector2(0.35f, 0.75f));
        return [=](float u, float v) { return Ramp(cut.x, cut.y, clouds(u, v)); };
    }
    if (kind == "cracks") {
        // A second, coarse noise decides where cracks show at all; its seed lies beyond those of
        // the first.
        const Pattern where = Clouds(Vector2(3), 1, seed + 100);
        return [=, width = line.Get("gap", 0.006f)](float u, float v) {
            const float strength = Ramp(0.45f, 0.7f, where(u, v));
            // A crack follows the line where the noise passes 0.5. Its width is thus measured in
            // noise values, and it widens where the noise is flat.
            return strength > 0 ? strength * (1 - Ramp(0, width, std::abs(clouds(u, v) - 0.5f))) : 0;
        };
    }
    if (kind != "blot") Fail("there is no pattern called {}", kind);
    const Vector2 centre = line.Get("at", Vector2(0.5f)), radii = line.Get("radius", Vector2(0.3f));
    return [=, ragged = line.Get("ragged", 1.0f), soft = line.Get("soft", 0.1f)](float u, float v) {
        // Fades the blot out towards the texture's border, so that it is never cut off there.
        const float edge = Ramp(0, 0.06f, std::min({u, v, 1 - u, 1 - v}));
        // Without noise, reach is 1 on the ellipse given by the radii. With ragged at 1, noise of
        // 0.75 adds 0.5, so the blot ends there at half its radius.
        const float reach = glm::length((Vector2(u, v) - centre) / radii) + (clouds(u, v) - 0.5f) * 2 * ragged;
        return edge * (1 - Ramp(1 - soft, 1, reach));
    };
}

void Coat(Painting& painting, Color color, const Pattern& pattern) {
    for (int y = 0; y < painting.height; ++y) {
        for (int x = 0; x < painting.width; ++x) {
            Color& pixel = painting.pixels[y * painting.width + x];
            // Sampling at pixel centres keeps u and v below 1, which Letters relies on to index
            // its buffer.
            const float cover = color.a * pattern((x + 0.5f) / painting.width, (y + 0.5f) / painting.height);
            // Cover 0.5 over a pixel of alpha 0.5 gives alpha 0.75, of which the new colour makes
            // up two thirds.
            const float alpha = cover + pixel.a * (1 - cover);
            // Clear pixels take the colour too, or filtering would draw a fringe around a decal.
            pixel = Lerp(pixel, color, alpha > 0 ? cover / alpha : 1).WithAlpha(alpha);
        }
    }
}

}  // namespace

std::string EncodePng(const Painting& painting) {
    Bitmap bitmap(painting.width, painting.height);
    for (int i = 0; i < std::ssize(painting.pixels); ++i) {
        bitmap.Set(i % painting.width, i / painting.width, painting.pixels[i]);
    }
    return bitmap.EncodePng();
}

float Noise(Vector2 point, glm::ivec2 period, uint32_t seed) {
    const int x = std::floor(point.x), y = std::floor(point.y);
    const float s = Ramp(0, 1, point.x - x), t = Ramp(0, 1, point.y - y);
    // Corners wrap at the period: with a period of 4, cell 3 blends corners 3 and 0. Points must
    // not be negative, since their remainders would be negative too and miss the wrapped corners.
    const int x0 = x % period.x, x1 = (x + 1) % period.x, y0 = y % period.y, y1 = (y + 1) % period.y;
    return (Hash(x0, y0, seed) * (1 - s) + Hash(x1, y0, seed) * s) * (1 - t) +
           (Hash(x0, y1, seed) * (1 - s) + Hash(x1, y1, seed) * s) * t;
}

Painting Paint(const Line& recipe, Job& job) {
    Painting painting;
    recipe.Interpret([&] {
        if (recipe.word != "texture") Fail("{} cannot stand here", recipe.word);
        const glm::ivec2 size = glm::clamp(recipe.Get("size", Vector2(256)), 16.0f, 2048.0f);
        painting = {size.x, size.y, std::vector(size.x * size.y, Color().WithAlpha(0))};
        uint32_t seed = 0;
        // The name seeds the chance, so renaming a texture changes its noise.
        for (const char letter : recipe.At(0).text) seed = seed * 31 + letter;
        for (const Line& coat : recipe.children) {
            // Each coat moves the seed on by 16, more than the octaves of one coat use. Inserting
            // a coat therefore changes the noise of those after it.
            coat.Interpret([&] { Coat(painting, coat.At(0).Colour(), PatternOf(coat, seed += 16, painting, job)); });
        }
    });
    return painting;
}

void BakeTextures(Bake& bake) {
    for (const std::string& source : bake.List("textures")) {
        bake.Add(source, [source](Job& job) {
            for (const Line& recipe : Line::Parse(job.Read(source), source)) {
                const std::string png = EncodePng(Paint(recipe, job));
                job.Write(fmt::format("Textures/{}.png", recipe.At(0).text), png);
            }
        });
    }
}

}  // namespace nf::bake
