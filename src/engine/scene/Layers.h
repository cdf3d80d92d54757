// The 32 layers that cameras and physics queries select objects by. The game names them in "Builtin/Layers".
#pragma once

#include <cstdint>

#include "engine/core/Fields.h"

namespace nf {

inline constexpr int kLayerCount = 32;

/// Throws if no layer has the name.
int LayerIndex(std::string_view name);
/// A layer as data gives it: by name or by number.
int ReadLayer(const Json& json);

/// A set of layers; in data, a list of them.
struct LayerMask {
    uint32_t bits = 0;

    static constexpr LayerMask All() { return {~0u}; }
    static constexpr LayerMask Of(std::same_as<int> auto... layers) { return {(0u | ... | (1u << layers))}; }

    constexpr bool Has(int layer) const { return bits >> layer & 1; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    constexpr LayerMask operator&(LayerMask other) const { return {bits & other.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
    bool operator==(const LayerMask&) const = default;
};

template <>
struct Codec<LayerMask> {
    static void Read(LayerMask& mask, const Json& json, FieldContext&);
    static Json Write(LayerMask mask, FieldContext&);
};

}  // namespace nf
