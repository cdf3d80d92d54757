#include "engine/physics/CharacterMover.h"

#include "engine/core/Time.h"
#include "engine/physics/SolidIndex.h"

namespace nf {
namespace {

/// Sweeps use a capsule this much thinner, so that the seams of a floor or a wall do not catch it.
constexpr float kSkin = 0.004f;
/// How far below its feet a falling mover finds ground.
constexpr float kLandingReach = 0.02f;
/// A contact whose normal rises less than this is a wall, and holds nothing up.
constexpr float kLeastSupport = 0.02f;
constexpr float kLeastMove = 1e-5f;
constexpr int kMaxSlides = 6;
constexpr int kMaxPushOuts = 3;

Capsule Upright(Vector3 feet, float radius, float height) {
    return {feet + kUp * radius, feet + kUp * std::max(height - radius, radius), radius};
}

Vector3 Clipped(Vector3 vector, Vector3 normal) {
    return vector - normal * std::min(dot(vector, normal), 0.0f);
}

struct Touch : Contact {
    const Solid* solid;
};

/// How far a move has got.
struct Progress {
    Vector3 feet;
    Vector3 velocity;
    std::vector<RayHit> obstacles;
    /// Something low enough to be a step was among them.
    bool struckLow = false;
};

struct Footing {
    Touch touch;
    bool walkable;
};

/// The geometry of one move: a capsule among the solids within its reach.
struct Stride {
    Capsule At(Vector3 feet) const { return Upright(feet, radius, height); }

    Capsule SlimAt(Vector3 feet) const {
        Capsule capsule = At(feet);
        capsule.radius -= kSkin;
        return capsule;
    }

    std::optional<Touch> Sweep(Vector3 feet, Vector3 direction, float reach) const {
        std::optional<Touch> first;
        for (const Solid* solid : solids) {
            if (solid == self) continue;
            const auto contact = solid->Sweep(SlimAt(feet), direction, first ? first->distance : reach);
            if (contact) first = Touch{*contact, solid};
        }
        return first;
    }

    /// Out of whatever has moved into it, or that it was put in.
    Vector3 PushOut(Vector3 feet) const {
        for (int pass = 0; pass < kMaxPushOuts; ++pass) {
            const Vector3 before = feet;
            for (const Solid* solid : solids) {
                const auto contact = solid == self ? std::nullopt : solid->Penetration(At(feet));
                if (!contact) continue;
                // Ground is left its skin: to be pushed along a slope's normal in every frame is to creep down it.
                const float allowed = contact->normal.y > kLeastSupport ? kSkin : kSkin / 4;
                if (-contact->distance > allowed) feet -= contact->normal * contact->distance;
            }
            if (feet == before) break;
        }
        return feet;
    }

    /// A walker keeps its horizontal way over slopes, and takes whatever is steeper for an upright wall.
    void Slide(Progress& progress, Vector3 way, bool walking) const {
        Vector3 lastWall;
        for (int i = 0; i < kMaxSlides && length(way) > kLeastMove; ++i) {
            const Vector3 direction = normalize(way);
            const auto touch = Sweep(progress.feet, direction, length(way));
            const Vector3 advance = touch ? direction * touch->distance : way;
            progress.feet += advance;
            if (!touch) break;
            way -= advance;

            Vector3 normal = touch->normal;
            if (normal.y >= walkableRise) {
                way.y = -dot(Flat(way), normal) / normal.y;
                // It has landed, and walks the rest of the way.
                progress.velocity.y = 0;
                walking = true;
                continue;
            }
            progress.obstacles.push_back(touch->solid->ToHit(*touch));
            progress.struckLow |= touch->point.y - progress.feet.y <= stepHeight + kSkin;
            if (walking) {
                normal = Normalized(Flat(normal));
                way = Flat(way);
            }
            way = Clipped(way, normal);
            progress.velocity = Clipped(progress.velocity, normal);
            if (dot(way, lastWall) < -kLeastMove) {
                // Between two walls, only the line in which they meet is left.
                const Vector3 crease = Normalized(cross(lastWall, normal));
                way = crease * dot(way, crease);
                progress.velocity = crease * dot(progress.velocity, crease);
            }
            lastWall = normal;
        }
    }

    /// On the edge of a stair, the contact is steep although the tread behind it is level.
    bool IsWalkable(const Touch& touch, Vector3 feet) const {
        constexpr float kInset = 0.02f, kAbove = 0.05f;
        if (touch.normal.y >= walkableRise) return true;
        if (touch.point.y - (feet.y - touch.distance) > stepHeight + 2 * kSkin) return false;
        const Vector3 start = touch.point - Normalized(Flat(touch.normal)) * kInset + kUp * kAbove;
        const auto top = touch.solid->Sweep({start, start}, -kUp, 2 * kAbove);
        return top && top->normal.y >= walkableRise;
    }

    /// The touch's distance is how far the feet have to go down.
    std::optional<Footing> FindFooting(Vector3 feet, float reach) const {
        std::optional<Footing> best;
        const auto rank = [](const Footing& footing) {
            // At the foot of a steep bank, the floor counts although the bank is touched first.
            return footing.touch.distance - (footing.walkable ? kLandingReach : 0);
        };
        for (const Solid* solid : solids) {
            const auto contact = solid == self ? std::nullopt : solid->Sweep(SlimAt(feet), -kUp, reach + kSkin);
            if (!contact || contact->normal.y < kLeastSupport) continue;
            Footing footing{{*contact, solid}};
            footing.walkable = IsWalkable(footing.touch, feet);
            footing.touch.distance -= kSkin;
            if (!best || rank(footing) < rank(*best)) best = footing;
        }
        return best;
    }

    /// Goes along the ground from a footing at `level`, over a step if that gets it farther.
    void Walk(Progress& progress, Vector3 way, float level) const {
        Progress raised = progress;
        const Vector3 start = progress.feet;
        Slide(progress, way, true);
        if (!progress.struckLow) return;

        const auto ceiling = Sweep(start, kUp, stepHeight);
        const float lift = ceiling ? ceiling->distance : stepHeight;
        raised.feet.y += lift;
        Slide(raised, way, true);
        if (dot(raised.feet - progress.feet, way) <= 0) return;
        const auto footing = FindFooting(raised.feet, lift + stepHeight);
        if (!footing || !footing->walkable || footing->touch.point.y - level > stepHeight + 2 * kSkin) return;
        raised.feet.y -= footing->touch.distance;
        progress = std::move(raised);
    }

    float radius;
    float height;
    float stepHeight;
    float walkableRise;  ///< The least y of a walkable normal.
    const Solid* self;
    std::span<Solid* const> solids;
};

}  // namespace

void CharacterMover::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("radius", radius);
    fields.Optional("height", height);
    fields.Optional("stepHeight", stepHeight);
    fields.Optional("slopeLimit", slopeLimit);
    fields.Optional("pushesBodies", pushesBodies);
    fields.Optional("collisionLayers", collisionLayers);
}

void CharacterMover::Validate() {
    if (radius <= 2 * kSkin) Fail("radius: too small");
    if (slopeLimit <= 0 || slopeLimit > 85) Fail("slopeLimit: must be above 0 and at most 85 degrees");
}

void CharacterMover::Move(float seconds) {
    const Vector3 start = GetTransform().Position();
    if (!(seconds > 0) || !IsFinite(start)) return;
    velocity += std::exchange(pendingVelocity, {});
    if (!IsFinite(velocity)) velocity = {};
    // The ground of the last move says nothing about the place of a teleport.
    const bool walking = IsGrounded() && distance(start, ground.point) <= radius + stepHeight + kLandingReach;
    if (IsGrounded()) velocity.y = 0;
    const Vector3 way = velocity * seconds;

    Stride stride{radius, height, stepHeight, std::cos(slopeLimit * kDegToRad), OwnSolid()};
    // Down a slope at speed, the ground falls away by more than a step.
    const float snapReach = stepHeight + (walking && ground.normal.y < 0.99f ? length(way) : 0);
    const Vector3 reach = Vector3(length(way) + kSkin) + kUp * (snapReach + kLandingReach);
    stride.solids =
        SolidIndex::Get().Near(Grown(stride.At(start).GetBounds(), reach), CollisionLayers(), Triggers::Ignore);

    Progress progress{stride.PushOut(start), velocity};
    const float heightBefore = progress.feet.y;
    if (walking) {
        stride.Walk(progress, way, ground.point.y);
    } else {
        stride.Slide(progress, way, false);
    }

    const auto footing = stride.FindFooting(progress.feet, walking ? snapReach : kLandingReach);
    const bool wedged =
        way.y < -kLeastMove && progress.feet.y - heightBefore > way.y * 0.01f && progress.obstacles.size() > 1;
    onWalkableGround = footing && (footing->walkable || wedged) && (walking || velocity.y <= 0);
    const bool touching = onWalkableGround || (footing && footing->touch.distance <= kLandingReach);
    ground = touching ? footing->touch.solid->ToHit(footing->touch) : RayHit{.normal = kUp};
    if (IsGrounded()) {
        progress.feet.y -= footing->touch.distance;
        progress.velocity.y = 0;
    }

    // Left alone when it stands still, so that nothing below it has to be placed again.
    if (distance(progress.feet, start) > kLeastMove) GetTransform().SetPosition(progress.feet);
    Announce(progress.obstacles, std::exchange(velocity, progress.velocity));
}

void CharacterMover::Announce(const std::vector<RayHit>& hits, Vector3 approach) {
    const Ref<CharacterMover> pinned = this;
    for (const RayHit& hit : hits) {
        const bool isFirst = &*std::ranges::find(hits, hit.collider, &RayHit::collider) == &hit;
        if (!isFirst || !hit.collider || !IsAlive()) continue;
        if (const auto body = pushesBodies ? hit.GetObject().GetComponentInParent<RigidBody>() : nullptr) {
            const Vector3 away = -Normalized(Flat(hit.normal));
            body->AddForce(away * std::max(dot(approach - body->Velocity(), away), 0.0f), ForceMode::VelocityChange);
        }
        collided(hit);
    }
}

void CharacterMover::AddForce(Vector3 force, ForceMode mode) {
    pendingVelocity += VelocityFromPush(force, mode, 1, Time::Delta());
}

void CharacterMover::SetDimensions(float newRadius, float newHeight) {
    radius = std::max(newRadius, 2 * kSkin);
    height = newHeight;
    capsule = GetObject().GetOrAddComponent<CapsuleCollider>();
    capsule->SetRadius(radius);
    capsule->SetHeight(height);
    capsule->SetCenter(kUp * std::max(height / 2, radius));
}

bool CharacterMover::FitsHeight(float wanted) const {
    const Vector3 feet = GetTransform().Position();
    const Capsule present = Upright(feet, radius, height);
    const float growth = Upright(feet, radius, wanted).b.y - present.b.y;
    if (growth <= 0) return true;

    // Thinner again than in a sweep, so that a wall that it leans on is no ceiling.
    const Capsule head{present.b, present.b, radius - 2 * kSkin};
    const Solid* self = OwnSolid();
    const auto above = SolidIndex::Get().Along(head.GetBounds(), kUp * growth, CollisionLayers(), Triggers::Ignore);
    return std::ranges::none_of(above,
                                [&](const Solid* solid) { return solid != self && solid->Sweep(head, kUp, growth); });
}

float CharacterMover::Headroom(float upTo) const {
    const Vector3 feet = GetTransform().Position();
    const Capsule present = Upright(feet, radius, height);
    // Measured with the head of FitsHeight, whose top lies two skins below the capsule's.
    const float top = present.b.y + radius - 2 * kSkin - feet.y;
    const float reach = upTo - top;
    if (reach <= 0) return upTo;
    const Capsule head{present.b, present.b, radius - 2 * kSkin};
    const Solid* self = OwnSolid();
    float free = reach;
    for (const Solid* solid :
         SolidIndex::Get().Along(head.GetBounds(), kUp * reach, CollisionLayers(), Triggers::Ignore)) {
        if (solid == self) continue;
        if (const auto contact = solid->Sweep(head, kUp, free))
            free = std::min(free, std::max(contact->distance, 0.0f));
    }
    return top + free;
}

const Solid* CharacterMover::OwnSolid() const {
    if (!capsule) capsule = GetComponent<CapsuleCollider>();
    return capsule ? Solid::Of(*capsule) : nullptr;
}

LayerMask CharacterMover::CollisionLayers() const {
    return collisionLayers ? *collisionLayers : Physics::CollisionMask(GetObject().Layer());
}

}  // namespace nf
