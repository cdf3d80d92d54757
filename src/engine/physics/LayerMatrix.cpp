/*
 * Reads the layer tables from an asset once, when the matrix is built, and makes the blocking
 * table mutual.
 */
#include "engine/physics/LayerMatrix.h"

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"

namespace nf {
namespace {

struct MatrixFile : Asset {
    void Describe(Fields& fields) {
        fields.Required("collides", collides);
        fields.Required("senses", senses);
        fields.Required("swept", swept);
    }

    std::map<std::string, LayerMask> collides, senses;
    LayerMask swept;
};

}  // namespace

LayerMatrix::LayerMatrix() {
    const auto file = Assets::Load<MatrixFile>("Builtin/Physics");
    for (const auto& [name, others] : file->collides) {
        const int layer = LayerIndex(name);
        // Adds to the mask instead of replacing it, since an earlier row may have set bits here.
        // If layer 2 lists 5, then 5 also gets 2.
        collides.at(layer) = collides.at(layer) | others;
        for (int other = 0; other < kLayerCount; ++other) {
            if (others.Has(other)) collides[other] = collides[other] | LayerMask::Of(layer);
        }
    }
    // Sensing stays one-way, so each row is simply taken over.
    for (const auto& [name, others] : file->senses) senses.at(LayerIndex(name)) = others;
    swept = file->swept;
}

const LayerMatrix& LayerMatrix::Get() {
    return Engine::Get<LayerMatrix>();
}

}  // namespace nf
