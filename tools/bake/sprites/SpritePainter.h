// Turns sprite recipes into pixels.
#pragma once

#include <functional>
#include <map>

#include "bake/sprites/Portrait.h"
#include "engine/render/Texture.h"

namespace nf::bake {

class Job;

class SpritePainter {
public:
    /// The job is asked for the fonts and models, if a recipe needs them.
    explicit SpritePainter(Job& job) : job(job) {}

    Bitmap Paint(const SpriteRecipe& recipe);

private:
    /// How much of the pixel at a point a shape covers.
    using Coverage = std::function<float(Vector2)>;

    Coverage CoverageOf(const SpriteLayer& layer, const Rect& area);
    char32_t IconCode(const std::string& name);

    Job& job;
    std::string iconFont, iconNames, letterFont;
    std::optional<PortraitStudio> studio;
};

}  // namespace nf::bake
