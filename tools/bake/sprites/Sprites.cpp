/*
 * Reads sprite recipes, has them painted and stores the results. BakeSprites adds one job for each
 * atlas folder and one for each pictures file. PaintFile turns a file's records into recipes and
 * bitmaps one after another, as a recipe may build on an earlier one. BakeAtlas gathers the files
 * of its folder, then packs them into a page and writes it with its entries; BakePictures writes
 * each bitmap by itself.
 */
#include "bake/sprites/Sprites.h"

#include "bake/Bake.h"
#include "bake/sprites/SpritePainter.h"
#include "engine/ui/Sprite.h"

namespace nf::bake {
namespace {

constexpr int kLargestSide = 4096;
/// Each sprite's edge is repeated this far, so that filtering never reaches a neighbour.
constexpr int kPadding = 4;
/// The key of a list of icons, each of which becomes a sprite of its own name.
constexpr std::string_view kIconsKey = "icons";
/// Names a file that lists records; the sprite is made once with each record's keys added to its own.
constexpr std::string_view kEachKey = "each";
/// Clear pixels around a model for which the sprite has no layer.
constexpr float kPortraitInset = 6;

using Recipes = std::map<std::string, SpriteRecipe>;

/// An icon's name, or a record in which whatever is not the sprite's own makes one more layer, on top.
SpriteRecipe ReadRecipe(const Json& json, const Recipes& earlier) {
    if (json.IsString()) return {.layers = {{.icon = json.AsString()}}};
    SpriteRecipe recipe;
    // Copies size, border, sitter and layers; the keys below change them or add to them.
    if (json.Has("like")) {
        const auto base = earlier.find(json["like"].AsString());
        if (base == earlier.end()) Fail("like: {} is not among the sprites before it", json["like"].Dump());
        recipe = base->second;
    }
    std::vector<Json::Member> topLayer, sitter;
    for (const auto& [key, value] : json.Members()) {
        if (key == "size") {
            // Paint cuts the size to whole pixels and the atlas entry stores it as it is, so
            // rounding here keeps the two equal.
            recipe.size = glm::round(FromJson<Vector2>(value));
        } else if (key == "border") {
            recipe.border = FromJson<Vector4>(value);
        } else if (key == "layers") {
            for (const SpriteLayer& layer : FromJson<std::vector<SpriteLayer>>(value)) recipe.layers.push_back(layer);
        } else if (key == "model" || key == "view") {
            sitter.emplace_back(key, value);
        } else if (key != "like") {
            topLayer.emplace_back(key, value);
        }
    }
    // Comes after the loop, so this layer lies above those in "layers" wherever its keys stand in
    // the record.
    if (!topLayer.empty()) recipe.layers.push_back(FromJson<SpriteLayer>(Json::Map(topLayer)));
    FieldContext context;
    // Reads into the inherited sitter instead of a new one.
    Codec<Sitter>::Read(recipe.sitter, Json::Map(sitter), context);
    const auto showsModel = [](const SpriteLayer& layer) { return layer.portrait != Portrait::None; };
    if (!recipe.sitter.model.empty() && std::ranges::none_of(recipe.layers, showsModel)) {
        recipe.layers.push_back({.portrait = Portrait::Lit, .inset = kPortraitInset});
    }
    // At most 2048 a side, which leaves room for the padding in a page of 4096.
    if (recipe.size != glm::clamp(recipe.size, 1.0f, kLargestSide / 2.0f)) Fail("size: out of range");
    return recipe;
}

/// One of the sprites that an "each" stands for. The record's "id" and "name" fill the pattern of its name.
Json::Member Specialise(const std::string& pattern, const Json& shared, const Json& record) {
    std::vector<Json::Member> members;
    for (const Json::Member& member : shared.Members()) {
        // The record's value wins over a shared one with the same key.
        if (member.first != kEachKey && !record.Has(member.first)) members.push_back(member);
    }
    for (const Json::Member& member : record.Members()) {
        if (member.first != "id" && member.first != "name") members.push_back(member);
    }
    const std::string id = record["id"].Dump(), name = record["name"].AsString();
    // The pattern "weapon_{id}" and an id of 7 give "weapon_7".
    return {fmt::format(fmt::runtime(pattern), fmt::arg("id", id), fmt::arg("name", name)), Json::Map(members)};
}

/// Adds a file's recipes to `recipes`, and their pictures to `painted`.
void PaintFile(Job& job, SpritePainter& painter, const std::string& file, Recipes& recipes,
               std::map<std::string, Bitmap>& painted) {
    const auto add = [&](const std::string& name, const Json& json) {
        Within(file + ": " + name, [&] {
            // The recipe is read before its name is entered, so it cannot be `like` itself. In an
            // atlas, `recipes` spans all the files, so names must be unique across them.
            if (!recipes.try_emplace(name, ReadRecipe(json, recipes)).second) Fail("the name is taken");
            painted[name] = painter.Paint(recipes[name]);
        });
    };
    for (const auto& [name, json] : job.ReadJson(file).Members()) {
        // The key is a pattern for names here, and the entry itself becomes no sprite.
        if (json.Has(kEachKey)) {
            for (const Json& record : job.ReadJson(json[kEachKey].AsString()).Items()) {
                std::apply(add, Specialise(name, json, record));
            }
            continue;
        }
        if (name != kIconsKey) {
            add(name, json);
            continue;
        }
        // Several files may well ask for the same icon.
        for (const Json& icon : json.Items()) {
            // The sprite that already has the name is kept, whatever made it. A plain record that
            // comes after an icon of its name fails instead.
            if (!recipes.contains(icon.AsString())) add(icon.AsString(), icon);
        }
    }
}

struct Packing {
    // Where the sprite itself begins, inside its padding.
    std::map<std::string, glm::ivec2> corners;
    glm::ivec2 size;
};

/// In shelves, tallest first, on a page that is about square.
Packing Pack(const std::map<std::string, Bitmap>& painted) {
    std::vector<std::pair<std::string, glm::ivec2>> cells;
    Packing packing{.size = {1, 1}};
    int area = 0;
    for (const auto& [name, bitmap] : painted) {
        const glm::ivec2 cell = glm::ivec2(bitmap.width, bitmap.height) + 2 * kPadding;
        cells.emplace_back(name, cell);
        area += cell.x * cell.y;
        packing.size.x = std::max(packing.size.x, cell.x);
    }
    // The name settles ties between equal heights, so the order is the same at each run.
    std::ranges::sort(cells, {}, [](const auto& cell) { return std::pair(-cell.second.y, cell.first); });
    // A fifth is added for gaps. For 100 cells of 136 by 136 the width is 1490, which holds ten to
    // a shelf. It is never less than the widest cell.
    packing.size.x = std::max(packing.size.x, std::min(CeilToInt(std::sqrt(area * 1.2)), kLargestSide));
    glm::ivec2 cursor;
    for (const auto& [name, cell] : cells) {
        // The first cell of a shelf is its tallest, so the height so far is where the next shelf
        // starts.
        if (cursor.x + cell.x > packing.size.x) cursor = {0, packing.size.y};
        packing.corners[name] = cursor + kPadding;
        packing.size.y = std::max(packing.size.y, cursor.y + cell.y);
        cursor.x += cell.x;
    }
    if (packing.size.y > kLargestSide) Fail("the sprites do not fit one atlas");
    return packing;
}

// Positions outside the sprite take its nearest edge pixel. They stay on the page because Pack
// counted the padding into each cell.
void PasteWithPadding(Bitmap& page, const Bitmap& sprite, glm::ivec2 corner) {
    for (int y = -kPadding; y < sprite.height + kPadding; ++y) {
        for (int x = -kPadding; x < sprite.width + kPadding; ++x) {
            page.Set(corner.x + x, corner.y + y,
                     sprite.At(std::clamp(x, 0, sprite.width - 1), std::clamp(y, 0, sprite.height - 1)));
        }
    }
}

void BakeAtlas(Job& job, const std::string& atlas) {
    SpritePainter painter(job);
    Recipes recipes;
    std::map<std::string, Bitmap> painted;
    for (const std::string& file : job.List("sprites/" + atlas)) PaintFile(job, painter, file, recipes, painted);

    const Packing packing = Pack(painted);
    Bitmap page(packing.size.x, packing.size.y);
    std::map<std::string, AtlasEntry> entries;
    for (const auto& [name, corner] : packing.corners) {
        PasteWithPadding(page, painted[name], corner);
        entries[name] = {{corner, recipes[name].size}, recipes[name].border};
    }
    job.Write(fmt::format("Atlas/{}{}", atlas, Texture::kExtension), page.EncodePng());
    job.Write(fmt::format("Atlas/{}{}", atlas, Atlas::kExtension), ToJson(entries).Dump());
}

// Names serve as paths in the package here. Each file has recipes of its own, so `like` reaches
// only within it, and borders are not written.
void BakePictures(Job& job, const std::string& file) {
    SpritePainter painter(job);
    Recipes recipes;
    std::map<std::string, Bitmap> painted;
    PaintFile(job, painter, file, recipes, painted);
    for (const auto& [path, bitmap] : painted) job.Write(path + std::string(Sprite::kExtension), bitmap.EncodePng());
}

}  // namespace

void Sitter::Describe(Fields& fields) {
    fields.Optional("model", model);
    fields.Optional("view", view);
}

// These keys share a record with those that ReadRecipe takes for the sprite, so a field here must
// not be called size, border, layers, model, view or like; nor each, id or name, which Specialise
// removes.
void SpriteLayer::Describe(Fields& fields) {
    fields.Optional("icon", icon);
    fields.Optional("text", text);
    fields.Optional("polygon", polygon);
    fields.Optional("line", line);
    fields.Optional("portrait", portrait);
    fields.Optional("ellipse", ellipse);
    fields.Optional("radius", radius);
    fields.Optional("cut", cut);
    fields.Optional("at", at);
    fields.Optional("inset", inset);
    fields.Optional("rotate", rotate);
    fields.Optional("stroke", stroke);
    fields.Optional("blur", blur);
    fields.Optional("rough", rough);
    fields.Optional("grunge", grunge);
    fields.Optional("grain", grain);
    fields.Optional("seed", seed);
    fields.Optional("color", color);
    fields.Optional("to", to);
    fields.Optional("blend", blend);
    fields.Optional("span", span);
    fields.Optional("erase", erase);
}

void BakeSprites(Bake& bake) {
    std::set<std::string> atlases;
    for (const std::string& file : bake.List("sprites")) {
        const std::string stem = StemBelow(file, "sprites");
        if (stem.find('/') == stem.npos) Fail("{} belongs in the folder of an atlas", file);
        // A stem of "hud/icons" belongs to the atlas "hud", and so does "hud/a/b". The set leaves
        // one job for many files.
        atlases.insert(stem.substr(0, stem.find('/')));
    }
    // The name is captured by copy, so the job does not depend on the set, which ends with this
    // function.
    for (const std::string& atlas : atlases) bake.Add("sprites/" + atlas, [atlas](Job& job) { BakeAtlas(job, atlas); });
    for (const std::string& file : bake.List("pictures")) bake.Add(file, [file](Job& job) { BakePictures(job, file); });
}

}  // namespace nf::bake
