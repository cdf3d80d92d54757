// How a surface looks. A plain value: every renderer has copies of its own.
#pragma once

#include <map>
#include <string>

#include "engine/render/Texture.h"

namespace nf {

enum class Blend {
    Opaque,
    Cutout,  ///< Opaque where the opacity is a half or more, absent elsewhere.
    Alpha,
    Additive,
};

/// A pixel is texture × color × vertex tint × (light + emission), in fog. Colours are multiplied as they are written,
/// with no gamma conversion.
struct Material {
    void Describe(Fields& fields);

    /// Its own value of that name, or else the global one.
    float GetFloat(std::string_view valueName) const;
    void SetFloat(const std::string& valueName, float value) { values[valueName] = value; }

    bool IsTransparent() const { return blend == Blend::Alpha || blend == Blend::Additive; }
    bool operator==(const Material&) const = default;

    std::shared_ptr<Texture> texture;
    Color color;
    Color emission{0, 0, 0};
    Blend blend = Blend::Opaque;
    bool unlit = false;
    bool twoSided = false;
    bool fog = true;
    /// Lies on another surface, and wins against it in the depth test.
    bool decal = false;
    Vector2 tiling{1};
    /// Texture repeats for each second of the value named by `clock`, or of game time if that is empty.
    Vector2 scroll;
    std::string clock;

    // Each of these names the value, from 0 to 1, that drives an effect. Empty switches the effect off.
    std::string dissolve;                 ///< Burns the surface away.
    Color dissolveEdge{1, 0.35f, 0.08f};  ///< The colour of the edge along which it burns.
    std::string frost;                    ///< Ices it over.
    std::string ghost;                    ///< Shows it only as a glowing outline of this strength.

    std::map<std::string, float, std::less<>> values;
};

}  // namespace nf
