/*
 * Answers ray casts, sphere casts and overlap queries: SolidIndex supplies the candidates near the
 * query, and each Solid is then tested itself. The casts share Cast, a capsule shrunk to one point
 * that travels along a direction, and the two overlaps share one helper that takes a Shape. A ray
 * returns its hit, while the others fill the caller's buffer.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/LayerMatrix.h"
#include "engine/physics/SolidIndex.h"

namespace nf {
namespace {

/// Farther than any scene is wide, and near enough for a float to tell a hit from a miss.
constexpr float kLongestCast = 5000;

struct Cast {
    Cast(const Ray& ray, float radius, float maxDistance)
        : tip{ray.origin, ray.origin, radius},
          direction(Normalized(ray.direction)),
          reach(std::min(maxDistance, kLongestCast)) {}

    std::span<Solid* const> Candidates(LayerMask mask, Triggers triggers) const {
        // Written as a negation so that a reach that is not a number is turned away too; `reach <=
        // 0` would let it through.
        if (direction == Vector3(0) || !(reach > 0)) return {};
        return SolidIndex::Get().Along(tip.GetBounds(), direction * reach, mask, triggers);
    }

    Capsule tip;
    Vector3 direction;
    float reach;
};

int Overlap(const Shape& shape, LayerMask mask, std::span<Handle<Collider>> found, Triggers triggers) {
    size_t count = 0;
    for (const Solid* solid : SolidIndex::Get().Near(shape.GetBounds(), mask, triggers)) {
        // A full buffer skips the remaining tests. The results are in the order of the index, not
        // by distance.
        if (count < found.size() && solid->Overlaps(shape)) found[count++] = solid->collider;
    }
    return static_cast<int>(count);
}

}  // namespace

std::optional<RayHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask, Triggers triggers) {
    const Cast cast(ray, 0, maxDistance);
    std::optional<RayHit> nearest;
    for (const Solid* solid : cast.Candidates(mask, triggers)) {
        // Each hit shortens the sweep for the solids that follow. Of two hits at the same
        // distance, the first stays.
        const auto contact = solid->Sweep(cast.tip, cast.direction, nearest ? nearest->distance : cast.reach);
        if (contact && (!nearest || contact->distance < nearest->distance)) nearest = solid->ToHit(*contact);
    }
    return nearest;
}

int Physics::SphereCast(const Ray& ray, float radius, float maxDistance, LayerMask mask, std::span<RayHit> hits,
                        Triggers triggers) {
    const Cast cast(ray, std::max(radius, 0.0f), maxDistance);
    size_t count = 0;
    for (const Solid* solid : cast.Candidates(mask, triggers)) {
        // Asked before the sweep, so that a solid touched at the start counts. An overlap has a
        // negative distance, which is raised to 0 below.
        auto contact = solid->Penetration(cast.tip);
        if (!contact) contact = solid->Sweep(cast.tip, cast.direction, cast.reach);
        if (!contact) continue;
        contact->distance = std::max(contact->distance, 0.0f);

        // Into its place; with a full buffer, the farthest drops out.
        const auto place = std::ranges::upper_bound(hits.first(count), contact->distance, {}, &RayHit::distance);
        // True when the buffer is full of hits at least as near, or has no room at all.
        if (place == hits.end()) continue;
        count = std::min(count + 1, hits.size());
        // The count already includes the new hit. A full buffer of 1, 4 and 6 that gets a 2
        // becomes 1, 2 and 4.
        std::shift_right(place, hits.begin() + count, 1);
        *place = solid->ToHit(*contact);
    }
    return static_cast<int>(count);
}

int Physics::OverlapSphere(Vector3 center, float radius, LayerMask mask, std::span<Handle<Collider>> found,
                           Triggers triggers) {
    return Overlap({.radius = std::max(radius, 0.0f), .center = center}, mask, found, triggers);
}

int Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation, LayerMask mask,
                        std::span<Handle<Collider>> found, Triggers triggers) {
    return Overlap({.half = abs(halfExtents), .center = center, .rotation = rotation}, mask, found, triggers);
}

LayerMask Physics::CollisionMask(int layer) {
    return LayerMatrix::Get().collides.at(layer);
}

}  // namespace nf
