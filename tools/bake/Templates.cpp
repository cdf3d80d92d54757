#include "bake/Templates.h"

#include "bake/Bake.h"
#include "bake/rooms/Markers.h"
#include "engine/scene/Template.h"

namespace nf::bake {
namespace {

void AddCopy(Bake& bake, const std::string& source, const std::string& target) {
    bake.Add(source, [=](Job& job) {
        job.Write(target,
                  source.ends_with(".json") ? PlaceAtMarkers(job.ReadJson(source), job).Dump() : job.Read(source));
    });
}

}  // namespace

void BakeTemplates(Bake& bake) {
    for (const std::string& file : bake.List("templates")) {
        AddCopy(bake, file, fmt::format("{}{}", StemBelow(file, "templates"), Template::kExtension));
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
