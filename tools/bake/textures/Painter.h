// Paints textures from the recipes in content/textures: coat upon coat, each a colour laid on through a pattern. All
// patterns repeat seamlessly.
#pragma once

#include "bake/models/Script.h"

namespace nf::bake {

class Bake;
class Job;

/// Rows run from the top.
struct Painting {
    int width = 0, height = 0;
    std::vector<Color> pixels;
};

/// `recipe` is a "texture" line. The job is only asked for fonts.
Painting Paint(const Line& recipe, Job& job);

std::string EncodePng(const Painting& painting);

/// Smooth noise from 0 to 1 that repeats every `period` cells.
float Noise(Vector2 point, glm::ivec2 period, uint32_t seed);

/// Writes each texture as "Textures/Name".
void BakeTextures(Bake& bake);

}  // namespace nf::bake
