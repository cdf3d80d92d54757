// Pictures for the interface: a whole PNG, or one of the many that share an atlas's texture.
#pragma once

#include <map>
#include <memory>

#include "engine/assets/Assets.h"

namespace nf {

class Texture;

/// In a template, "Theme:Panel" is the sprite Panel of "Atlas/Theme"; anything else is the path of a PNG.
struct Sprite : Asset {
    static constexpr std::string_view kExtension = ".png";
    static std::shared_ptr<Sprite> Load(const AssetFile& file);
    static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> texture);
    /// By either form of name. Throws if there is none.
    static std::shared_ptr<Sprite> Named(std::string_view reference);

    bool HasBorder() const { return border != Vector4(0); }
    /// The uv inside the border.
    Rect InnerUv() const;

    std::string name;
    std::shared_ptr<Texture> texture;
    Rect uv{{0, 0}, {1, 1}};
    Vector2 size;    ///< In pixels, each of which is a canvas unit.
    Vector4 border;  ///< Left, bottom, right, top: what slicing does not stretch.
};

/// An atlas's file maps names to these; its picture is the PNG of the same path. Pixels count from the top left.
struct AtlasEntry {
    void Describe(Fields& fields);

    Vector4 area;    ///< x, y, width, height.
    Vector4 border;  ///< Left, top, right, bottom.
};

/// Lies at "Atlas/<name>". Its sprites outlive it.
class Atlas : public Asset {
public:
    static constexpr std::string_view kExtension = ".atlas.json";
    static std::shared_ptr<Atlas> Load(const AssetFile& file);

    /// Null if there is no such sprite.
    std::shared_ptr<Sprite> Find(std::string_view name) const;

private:
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
};

template <>
struct Codec<std::shared_ptr<Sprite>> {
    static void Read(std::shared_ptr<Sprite>& sprite, const Json& json, FieldContext& context);
    static Json Write(const std::shared_ptr<Sprite>& sprite, FieldContext& context);
};

}  // namespace nf
