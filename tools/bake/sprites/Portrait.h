// Draws a model into a small picture, without a graphics device: the icons of weapons and items.
#pragma once

#include "bake/models/Library.h"
#include "bake/sprites/SpriteRecipe.h"
#include "engine/render/Texture.h"

namespace nf::bake {

class PortraitStudio {
public:
    /// The job is asked for the model files and textures that the sitters need.
    explicit PortraitStudio(Job& job) : job(job), library(job) {}

    /// Without perspective, lit from the upper left, and as large as fits the area of a picture of that size.
    Bitmap Draw(const Sitter& sitter, glm::ivec2 size, const Rect& area);

private:
    const Bitmap* TextureOf(const Finish& finish);

    Job& job;
    Library library;
    std::map<std::string, Bitmap> textures;
};

}  // namespace nf::bake
