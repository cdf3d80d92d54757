/*
 * Turns the layer names and numbers found in data into checked indices and bit masks. A mask is
 * read from a list of either kind but written back as numbers, so names do not survive a round
 * trip.
 */
#include "engine/scene/Layers.h"

#include "engine/assets/Assets.h"

namespace nf {
namespace {

struct LayerNames : Asset {
    void Describe(Fields& fields) { fields.Required("layers", layers); }

    std::map<std::string, int, std::less<>> layers;
};

}  // namespace

int LayerIndex(std::string_view name) {
    const auto names = Assets::Load<LayerNames>("Builtin/Layers");
    const auto found = names->layers.find(name);
    if (found == names->layers.end()) Fail("unknown layer {}", name);
    return found->second;
}

int ReadLayer(const Json& json) {
    const int layer = json.IsString() ? LayerIndex(json.AsString()) : FromJson<int>(json);
    // Names pass through this check too, since the number behind a name also comes from data.
    if (layer < 0 || layer >= kLayerCount) Fail("there is no layer {}", layer);
    return layer;
}

void Codec<LayerMask>::Read(LayerMask& mask, const Json& json, FieldContext&) {
    mask = {};
    // Repeated layers do no harm: [1, 3, 3] gives 2 | 8 | 8 = 10.
    for (const Json& layer : json.Items()) mask = mask | LayerMask::Of(ReadLayer(layer));
}

Json Codec<LayerMask>::Write(LayerMask mask, FieldContext&) {
    std::vector<int> layers;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (mask.Has(layer)) layers.push_back(layer);
    }
    return ToJson(layers);
}

}  // namespace nf
