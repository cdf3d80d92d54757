/*
 * Keeps each plan's markers in a JSON file and swaps marker references in a tree for plain
 * positions and rotations. WriteMarkers and ReadMarkers agree on the file through FileOf.
 * PlaceAtMarkers walks the tree with a Placer, which reads a plan's file when a reference first
 * needs it and keeps it for that one call.
 */
#include "bake/rooms/Markers.h"

#include "bake/Bake.h"

namespace nf::bake {
namespace {

std::string FileOf(const std::string& plan) {
    return fmt::format("Plans/{}.markers.json", plan);
}

class Placer {
public:
    explicit Placer(Job& job) : job(job) {}

    Json Place(const Json& json) {
        if (json.IsArray()) {
            std::vector<Json> items = json.Items();
            for (Json& item : items) item = Place(item);
            return Json::Array(items);
        }
        if (!json.IsMap()) return json;
        std::vector<Json::Member> members = json.Members();
        // Children are resolved from their own markers alone; the parent's marker does not shift
        // them.
        for (auto& [key, value] : members) value = Place(value);
        if (!json["marker"].IsString()) return Json::Map(members);

        const Marker& marker = Find(json["marker"].AsString());
        const auto own = [&](const char* key) { return json.Has(key) ? FromJson<Vector3>(json[key]) : Vector3(); };
        // Removed so that the two added below are not there twice; own still reads them from json,
        // which is untouched.
        std::erase_if(members, [](const Json::Member& member) {
            return member.first == "marker" || member.first == "position" || member.first == "rotation";
        });
        // The offset turns with the marker, while rotations simply add: a yaw of 30 and an own
        // turn of 15 about kUp give 45.
        members.emplace_back("position", ToJson(marker.position + AngleAxis(marker.yaw, kUp) * own("position")));
        members.emplace_back("rotation", ToJson(kUp * marker.yaw + own("rotation")));
        return Json::Map(members);
    }

private:
    const Marker& Find(const std::string& path) {
        const size_t slash = path.find('/');
        // Split at the first slash, so "A/B/C" is marker "B/C" of plan "A".
        const std::string plan = path.substr(0, slash);
        if (!plans.contains(plan)) plans[plan] = ReadMarkers(job, plan);
        const auto found = plans[plan].find(path.substr(slash + 1));
        if (found == plans[plan].end()) Fail("there is no marker {}", path);
        return found->second;
    }

    Job& job;
    std::map<std::string, Markers> plans;
};

}  // namespace

void Marker::Describe(Fields& fields) {
    fields.Required("position", position);
    fields.Required("yaw", yaw);
    fields.Required("size", size);
}

void WriteMarkers(Job& job, const std::string& plan, const Markers& markers) {
    job.Write(FileOf(plan), ToJson(markers).Dump());
}

Markers ReadMarkers(Job& job, const std::string& plan) {
    return FromJson<Markers>(Json::Parse(job.ReadAsset(FileOf(plan))));
}

Json PlaceAtMarkers(const Json& tree, Job& job) {
    return Placer(job).Place(tree);
}

}  // namespace nf::bake
