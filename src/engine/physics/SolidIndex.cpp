#include "engine/physics/SolidIndex.h"

#include <bit>

namespace nf {
namespace {

/// How far a solid can move before its tree has to change.
constexpr float kSlack = 0.15f;
constexpr int kInsertionsWorthBalancing = 64;

/// Whether the line from the origin to `way` enters the box.
bool Crosses(Vector3 way, Vector3 min, Vector3 max) {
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

template <class Visit>
void ForEachLayer(LayerMask mask, Visit visit) {
    for (uint32_t bits = mask.bits; bits != 0; bits &= bits - 1) visit(std::countr_zero(bits));
}

}  // namespace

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
    ForEachLayer(mask, [&](int layer) {
        if (const btDbvtNode* root = layers[layer].tree.m_root) Collect(*root, bounds, way, triggers);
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

void SolidIndex::Collect(const btDbvtNode& node, const Bounds& bounds, Vector3 way, Triggers triggers) {
    if (!Crosses(way, FromBullet(node.volume.Mins()) - bounds.max, FromBullet(node.volume.Maxs()) - bounds.min)) return;
    if (node.isinternal()) {
        for (const btDbvtNode* child : node.childs) Collect(*child, bounds, way, triggers);
        return;
    }
    Solid* solid = static_cast<Solid*>(node.data);
    if (triggers == Triggers::Include || !solid->collider.IsTrigger()) found.push_back(solid);
}

}  // namespace nf
