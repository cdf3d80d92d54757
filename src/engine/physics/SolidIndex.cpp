#include "engine/physics/SolidIndex.h"

#include <bit>

namespace nf {
namespace {

/// How far a solid can move before its tree has to change.
constexpr float kSlack = 0.15f;
constexpr int kInsertionsWorthBalancing = 64;

template <class Visit>
void ForEachLayer(LayerMask mask, Visit visit) {
    for (uint32_t bits = mask.bits; bits != 0; bits &= bits - 1) visit(std::countr_zero(bits));
}

}  // namespace

/// The test of one search against a tree's boxes: whether its bounds, carried along `way` from where they are, touch a
/// box. A ray of sight or a mover's step passes dozens of inner boxes for each leaf that it reaches.
class SolidIndex::Probe {
public:
    Probe(const Bounds& bounds, Vector3 way) : bounds(bounds), way(way) {
        for (int axis = 0; axis < 3; ++axis) {
            inverse[axis] = way[axis] == 0 ? 0 : 1 / way[axis];
            quick = quick && std::isfinite(inverse[axis]);
        }
    }

    /// Whether the line from the origin to `way` enters the box grown by the bounds. A leaf is held to this.
    bool Crosses(const btDbvtAabbMm& box) const {
        const Vector3 min = FromBullet(box.Mins()) - bounds.max, max = FromBullet(box.Maxs()) - bounds.min;
        float enter = 0, leave = 1;
        for (int axis = 0; axis < 3; ++axis) {
            if (way[axis] == 0) {
                if (min[axis] > 0 || max[axis] < 0) return false;
                continue;
            }
            const float first = min[axis] / way[axis], second = max[axis] / way[axis];
            enter = std::max(enter, std::min(first, second));
            leave = std::min(leave, std::max(first, second));
        }
        return enter <= leave;
    }

    /// True wherever Crosses() is, for the box or for any box inside it, and cheaper: it multiplies where that divides,
    /// and allows for the difference in rounding, which is a few parts in ten million of the way at most.
    bool MayCross(const btDbvtAabbMm& box) const {
        constexpr float kRounding = 1e-5f;
        if (!quick) return Crosses(box);
        const btVector3 &low = box.Mins(), &high = box.Maxs();
        float enter = 0, leave = 1;
        for (int axis = 0; axis < 3; ++axis) {
            const float min = low[axis] - bounds.max[axis], max = high[axis] - bounds.min[axis];
            if (inverse[axis] == 0) {
                if (min > 0 || max < 0) return false;
                continue;
            }
            const float first = min * inverse[axis], second = max * inverse[axis];
            enter = std::max(enter, std::min(first, second));
            leave = std::min(leave, std::max(first, second));
        }
        return enter <= leave + kRounding;
    }

private:
    const Bounds& bounds;
    const Vector3 way;
    Vector3 inverse;
    /// False when a reciprocal of the way overflows, and every box is then tested as a leaf is.
    bool quick = true;
};

void SolidIndex::Queue(Solid& solid) {
    // After a change of layer, whichever of the two is searched first has to notice.
    const LayerMask concerned =
        LayerMask::Of(solid.collider.GetObject().Layer()) | (solid.leaf ? LayerMask::Of(solid.layer) : LayerMask());
    ForEachLayer(concerned & ~solid.queuedIn, [&](int layer) { layers[layer].queue.push_back(&solid); });
    solid.queuedIn = solid.queuedIn | concerned;
}

void SolidIndex::Remove(Solid& solid) {
    ForEachLayer(solid.queuedIn, [&](int layer) { std::erase(layers[layer].queue, &solid); });
    Unlink(solid);
}

bool SolidIndex::Update(Solid& solid) {
    ForEachLayer(solid.queuedIn, [&](int layer) { Flush(layer); });
    return solid.leaf != nullptr;
}

std::span<Solid* const> SolidIndex::Along(const Bounds& bounds, Vector3 way, LayerMask mask, Triggers triggers) {
    found.clear();
    if (!IsFinite(bounds.min + bounds.max + way)) return {};
    ForEachLayer(mask, [&](int layer) { Flush(layer); });
    const Probe probe(bounds, way);
    ForEachLayer(mask, [&](int layer) {
        if (const btDbvtNode* root = layers[layer].tree.m_root) Collect(*root, probe, triggers);
    });
    std::ranges::sort(found, {}, &Solid::serial);
    return found;
}

void SolidIndex::Flush(int index) {
    Layer& flushed = layers[index];
    for (Solid* solid : flushed.queue) {
        solid->queuedIn = solid->queuedIn & ~LayerMask::Of(index);
        if (solid->layer != solid->collider.GetObject().Layer()) Unlink(*solid);
        solid->Refresh();
        if (!solid->shape.IsSound()) {
            Unlink(*solid);
            continue;
        }
        const Bounds bounds = solid->shape.GetBounds();
        btDbvtVolume volume = btDbvtVolume::FromMM(ToBullet(bounds.min), ToBullet(bounds.max));
        Layer& home = layers[solid->layer];
        if (solid->leaf) {
            home.tree.update(solid->leaf, volume, kSlack);
        } else {
            solid->leaf = home.tree.insert(volume, solid);
            ++home.insertions;
        }
    }
    flushed.queue.clear();

    // A scene adds its boxes row by row, which leaves a lopsided tree.
    if (flushed.insertions > std::max(kInsertionsWorthBalancing, flushed.tree.m_leaves / 2)) {
        constexpr int kLeavesPairedByTrial = 8;
        flushed.tree.optimizeTopDown(kLeavesPairedByTrial);
        flushed.insertions = 0;
    }
}

void SolidIndex::Unlink(Solid& solid) {
    if (solid.leaf) layers[solid.layer].tree.remove(std::exchange(solid.leaf, nullptr));
}

// Crosses() refuses every box inside one that it refuses, and MayCross() refuses nothing that Crosses() takes: so the
// inner boxes can have the cheaper test, and only the leaves need the exact one.
void SolidIndex::Collect(const btDbvtNode& root, const Probe& probe, Triggers triggers) {
    pending.clear();
    const btDbvtNode* node = &root;
    while (true) {
        if (node->isinternal()) {
            if (probe.MayCross(node->volume)) {
                pending.push_back(node->childs[1]);
                node = node->childs[0];
                continue;
            }
        } else if (probe.Crosses(node->volume)) {
            Solid* solid = static_cast<Solid*>(node->data);
            if (triggers == Triggers::Include || !solid->collider.IsTrigger()) found.push_back(solid);
        }
        if (pending.empty()) return;
        node = pending.back();
        pending.pop_back();
    }
}

}  // namespace nf
