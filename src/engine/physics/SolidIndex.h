// Finds the solids near a place. Each layer has a tree of its own, which is brought up to date only when it is
// searched: bones that move every frame cost next to nothing until something shoots at them.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <array>
#include <span>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Solid.h"

namespace nf {

class SolidIndex {
public:
    static SolidIndex& Get() { return Engine::Get<SolidIndex>(); }

    uint64_t NextSerial() { return ++lastSerial; }
    /// Notes that a solid is new or has changed.
    void Queue(Solid& solid);
    void Remove(Solid& solid);
    /// Brings one solid up to date. False if it has no sound shape.
    bool Update(Solid& solid);

    /// The solids that the bounds may touch on their way, oldest first. Good until the next search.
    std::span<Solid* const> Along(const Bounds& bounds, Vector3 way, LayerMask mask, Triggers triggers);
    std::span<Solid* const> Near(const Bounds& bounds, LayerMask mask, Triggers triggers) {
        return Along(bounds, {}, mask, triggers);
    }

private:
    class Probe;
    struct Layer {
        btDbvt tree;
        std::vector<Solid*> queue;
        int insertions = 0;  ///< Since the tree was last balanced.
    };

    void Flush(int layer);
    void Unlink(Solid& solid);
    void Collect(const btDbvtNode& root, const Probe& probe, Triggers triggers);

    std::array<Layer, kLayerCount> layers;
    std::vector<Solid*> found;
    std::vector<const btDbvtNode*> pending;
    uint64_t lastSerial = 0;
};

}  // namespace nf
