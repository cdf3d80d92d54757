/*
 * Adds one job that copies each listed font file into the package unchanged and writes a small
 * record next to it, which names that copy and its faces.
 */
#include "bake/sprites/Fonts.h"

#include "bake/Bake.h"
#include "engine/ui/Font.h"

namespace nf::bake {

void BakeFonts(Bake& bake) {
    bake.Add("fonts.json", [](Job& job) {
        for (const auto& [name, font] : job.ReadJson("fonts.json").Members()) {
            const std::string file = fmt::format("Fonts/{}.ttc", name);
            job.Write(file, job.Read(font["file"].AsString()));
            job.Write(fmt::format("Fonts/{}{}", name, Font::kExtension),
                      Json::Map({{"file", Json::String(file)}, {"faces", font["faces"]}}).Dump());
        }
    });
}

}  // namespace nf::bake
