#include "bake/Templates.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "bake/Bake.h"
#include "bake/rooms/Markers.h"
#include "engine/scene/Template.h"
#include "level/LevelIds.h"

namespace nf::bake {
namespace {

/// Moves the ids of the level `from` to the level `to`: its `levelId`, and every number, or text that is only a number,
/// that is the id of one of its points. Other numbers, such as message ids, stay.
Json MoveToLevel(const Json& json, int64_t from, int64_t to) {
    const auto move = [&](int64_t id) {
        return id / kPointsPerLevel == from ? to * kPointsPerLevel + id % kPointsPerLevel : id;
    };
    if (json.IsArray()) {
        std::vector<Json> items = json.Items();
        for (Json& item : items) item = MoveToLevel(item, from, to);
        return Json::Array(items);
    }
    if (json.IsMap()) {
        std::vector<Json::Member> members = json.Members();
        for (auto& [key, value] : members) {
            value = key == "levelId" && value.IsNumber() && value.AsInteger() == from ? Json::Integer(to)
                                                                                      : MoveToLevel(value, from, to);
        }
        return Json::Map(members);
    }
    if (json.IsNumber() && json.Raw().is_number_integer()) return Json::Integer(move(json.AsInteger()));
    if (json.IsString()) {
        const std::string& text = json.AsString();
        int64_t id = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
        if (error == std::errc{} && end == text.data() + text.size() && move(id) != id) {
            return Json::String(std::to_string(move(id)));
        }
    }
    return json;
}

void AddCopy(Bake& bake, const std::string& source, const std::string& target) {
    bake.Add(source, [=](Job& job) {
        job.Write(target,
                  source.ends_with(".json") ? PlaceAtMarkers(job.ReadJson(source), job).Dump() : job.Read(source));
    });
}

/// A level template may be the description of several levels: its root's "copiedAs" lists the ids of the others, which
/// are the same level with its ids moved to theirs. The story is one description at each difficulty.
void AddLevel(Bake& bake, const std::string& source, const std::string& target) {
    bake.Add(source, [=](Job& job) {
        const Json tree = PlaceAtMarkers(job.ReadJson(source), job);
        std::vector<Json::Member> members = tree.Members();
        std::erase_if(members, [](const Json::Member& member) { return member.first == "copiedAs"; });
        const Json level = Json::Map(members);
        job.Write(fmt::format("{}{}", target, Template::kExtension), level.Dump());
        if (!tree.Has("copiedAs")) return;
        const int64_t levelId = tree["TheLevel"]["levelId"].AsInteger();
        for (const Json& copy : tree["copiedAs"].Items()) {
            job.Write(fmt::format("LevelPrefabs/{}{}", copy.AsInteger(), Template::kExtension),
                      MoveToLevel(level, levelId, copy.AsInteger()).Dump());
        }
    });
}

}  // namespace

void BakeTemplates(Bake& bake) {
    for (const std::string& file : bake.List("templates")) {
        const std::string asset = StemBelow(file, "templates");
        if (asset.starts_with("LevelPrefabs/") && file.ends_with(".json")) {
            AddLevel(bake, file, asset);
        } else {
            AddCopy(bake, file, fmt::format("{}{}", asset, Template::kExtension));
        }
    }
    for (const std::string& file : bake.List("scenes")) {
        AddCopy(bake, file, fmt::format("Scenes/{0}/{0}{1}", StemBelow(file, "scenes"), Template::kExtension));
    }
    for (const std::string& file : bake.List("data")) AddCopy(bake, file, file.substr(file.find('/') + 1));
}

void CheckTemplates(Bake& bake) {
    for (const std::string& path : bake.ListAssets(Template::kExtension)) {
        bake.Check(path, [&] {
            const auto checked = Assets::Load<Template>(path);
            if (!checked->IsAbstract()) checked->Check();
        });
    }
}

}  // namespace nf::bake
