// A sprite as content describes it: shapes, icons and letters laid over one another. docs/content.md has the format.
// Lengths are pixels, from the top left.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace nf::bake {

/// Which way a layer's colour turns into its second one.
enum class Gradient { Down, Right, Outwards, Sideways };

/// How a layer shows the sprite's model: in its colours, in their brightness alone, or only as a shape.
enum class Portrait { None, Lit, Grey, Shape };

/// The model that a sprite shows.
struct Sitter {
    void Describe(Fields& fields);

    std::string model;         ///< "File/Name".
    Vector3 view{200, 20, 0};  ///< The viewer's yaw, pitch and roll; a yaw of 180 sees the front.
};

/// A box, unless it says otherwise.
struct SpriteLayer {
    void Describe(Fields& fields);

    std::string icon, text;
    std::vector<Vector2> polygon, line;
    Portrait portrait = Portrait::None;
    bool ellipse = false;
    float radius = 0, cut = 0;  ///< Of a box's corners.

    std::optional<Vector4> at;  ///< x, y, width, height.
    float inset = 0;
    float rotate = 0;
    float stroke = 0;
    float blur = 0;
    float rough = 0;
    float grunge = 0;
    Vector2 grain{24};
    int seed = 0;

    Color color;
    std::optional<Color> to;
    Gradient blend = Gradient::Down;
    Vector2 span{0, 1};
    bool erase = false;
};

struct SpriteRecipe {
    Vector2 size{128};
    Vector4 border;
    Sitter sitter;
    std::vector<SpriteLayer> layers;
};

}  // namespace nf::bake
