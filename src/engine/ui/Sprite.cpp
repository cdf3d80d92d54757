/*
 * Makes sprites from whole textures or from areas of an atlas's shared texture, and reads them
 * from JSON by name. Named() decides by the colon in a reference whether an atlas or a PNG is
 * loaded, and the codec sends strings there.
 */
#include "engine/ui/Sprite.h"

#include "engine/render/Texture.h"

namespace nf {

std::shared_ptr<Sprite> Sprite::Load(const AssetFile& file) {
    auto sprite = Whole(Texture::Load(file));
    sprite->name = file.path.substr(file.path.rfind('/') + 1);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<Texture> texture) {
    auto sprite = std::make_shared<Sprite>();
    sprite->size = texture->Size();
    sprite->texture = std::move(texture);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Named(std::string_view reference) {
    const size_t colon = reference.find(':');
    if (colon == reference.npos) return Assets::Load<Sprite>(reference);
    const std::string atlas = fmt::format("Atlas/{}", reference.substr(0, colon));
    auto sprite = Assets::Load<Atlas>(atlas)->Find(reference.substr(colon + 1));
    if (!sprite) Fail("{} has no sprite {}", atlas, reference.substr(colon + 1));
    return sprite;
}

Rect Sprite::InnerUv() const {
    // A border is in pixels while uv is in shares of the texture: where 64 pixels span 0.25 of it,
    // a left border of 8 moves the inner edge in by 0.03125.
    const Vector2 perPixel = uv.Size() / size;
    return {uv.min + Vector2(border.x, border.y) * perPixel, uv.max - Vector2(border.z, border.w) * perPixel};
}

void AtlasEntry::Describe(Fields& fields) {
    fields.Required("area", area);
    fields.Optional("border", border);
}

std::shared_ptr<Atlas> Atlas::Load(const AssetFile& file) {
    auto atlas = std::make_shared<Atlas>();
    const auto texture = Assets::Load<Texture>(file.path);
    for (const auto& [name, entry] : FromJson<std::map<std::string, AtlasEntry>>(Json::Parse(file.bytes))) {
        // The map and this pointer share one object, so what is set below reaches the stored
        // sprite. Whole() gives the size and uv of the full texture, and both are replaced here.
        const auto sprite = atlas->sprites[name] = Sprite::Whole(texture);
        sprite->name = name;
        sprite->size = {entry.area.z, entry.area.w};
        if (sprite->size.x < 1 || sprite->size.y < 1) Fail("{}: the area is empty", name);
        // The area counts down from the top and uv counts up from the bottom. In a texture 256
        // high, an area at y 16 with height 64 has its bottom at 256 - 16 - 64 = 176.
        const Vector2 bottomLeft(entry.area.x, texture->Height() - entry.area.y - sprite->size.y);
        sprite->uv = {bottomLeft / texture->Size(), (bottomLeft + sprite->size) / texture->Size()};
        // The entry's order is left, top, right, bottom and the sprite's is left, bottom, right,
        // top, so y and w change places.
        sprite->border = {entry.border.x, entry.border.w, entry.border.z, entry.border.y};
    }
    return atlas;
}

std::shared_ptr<Sprite> Atlas::Find(std::string_view name) const {
    const auto found = sprites.find(name);
    return found == sprites.end() ? nullptr : found->second;
}

void Codec<std::shared_ptr<Sprite>>::Read(std::shared_ptr<Sprite>& sprite, const Json& json, FieldContext& context) {
    if (json.IsString()) {
        sprite = Sprite::Named(json.AsString());
    } else {
        // Null clears the sprite, and anything else that is not a string is read as a shared
        // object. Write() uses that shared form too, not the name.
        sprite = json.IsNull() ? nullptr : std::static_pointer_cast<Sprite>(context.ReadShared(json));
    }
}

Json Codec<std::shared_ptr<Sprite>>::Write(const std::shared_ptr<Sprite>& sprite, FieldContext& context) {
    return sprite ? context.WriteShared(sprite) : Json();
}

}  // namespace nf
