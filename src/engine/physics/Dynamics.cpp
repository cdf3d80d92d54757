#include "engine/physics/Dynamics.h"

#include "engine/core/Time.h"
#include "engine/physics/SolidIndex.h"

namespace nf {
namespace {

// A body that stays slower than this for two seconds goes to sleep.
constexpr float kRestingSpeed = 0.15f;
// Radians per second. A body must stay below both limits to fall asleep.
constexpr float kRestingSpin = 0.5f;
constexpr float kRollingFriction = 0.01f;
/// How far around a body, beyond where its velocity takes it, solids get a stand-in.
constexpr float kLookAhead = 0.25f;

/// The sound, solid colliders that make up a body.
std::vector<Solid*> SolidsOf(const RigidBody& body) {
    std::vector<Solid*> solids;
    for (const auto& collider : body.GetObject().GetComponentsInChildren<Collider>()) {
        Solid* solid = Solid::Of(*collider);
        // The nearest rigid body above a collider owns it, so the colliders of a body nested below
        // this one are left to that one.
        if (!solid || collider->IsTrigger() || collider->GetObject().GetComponentInParent<RigidBody>() != &body)
            continue;
        if (SolidIndex::Get().Update(*solid) && !solid->shape.model) solids.push_back(solid);
    }
    return solids;
}

}  // namespace

/// A Bullet body that is in the world for as long as it exists, with the shapes that it needs.
struct Dynamics::Actor {
    using Shapes = std::vector<std::shared_ptr<btCollisionShape>>;

    /// The first shape is the body's own. Without mass, it never moves.
    Actor(btDynamicsWorld& world, Shapes parts, float mass, const btTransform& placement, int layer)
        : world(world), shapes(std::move(parts)), body(mass, nullptr, shapes.front().get()), layer(layer) {
        body.setCenterOfMassTransform(placement);
        body.setFriction(1);
        // Must be set before the body is added, or Bullet would give it the world's gravity.
        // Push() sets gravity for each body instead.
        body.setFlags(BT_DISABLE_WORLD_GRAVITY);
        world.addRigidBody(&body, int(LayerMask::Of(layer).bits), int(Physics::CollisionMask(layer).bits));
    }
    // The world keeps a plain pointer to the body, so it has to let go before the body is
    // destroyed.
    ~Actor() { world.removeRigidBody(&body); }

    Bounds GetBounds() const {
        btVector3 min, max;
        body.getAabb(min, max);
        return {FromBullet(min), FromBullet(max)};
    }

    btDynamicsWorld& world;
    // Declared before the body, which points to the first shape: members are built in this order
    // and destroyed in reverse. It also keeps alive the parts that a compound shape only points
    // to.
    Shapes shapes;
    btRigidBody body;
    int layer;
};

Dynamics::Dynamics() = default;
Dynamics::~Dynamics() = default;

void Dynamics::Add(RigidBody& body) {
    // Enabling a body and making it loose both lead here, so one that is already listed is left
    // alone. Its actor is made in the next Run().
    if (std::ranges::none_of(bodies, [&](const LooseBody& loose) { return loose.body == &body; })) {
        bodies.push_back({body});
    }
}

void Dynamics::Run(Phase phase) {
    if (phase != Phase::Physics) return;
    // Comes first, because the code below dereferences the handles without asking. Erasing an
    // entry also takes its actor out of the world.
    std::erase_if(bodies, [](const LooseBody& loose) {
        return !loose.body || !loose.body->IsActiveAndEnabled() || loose.body->isKinematic ||
               !IsFinite(loose.body->GetTransform().Position());
    });
    for (LooseBody& loose : bodies) {
        UpdateShape(loose);
        Push(loose);
    }
    UpdateStandIns();
    if (bodies.empty()) return;
    // With 0 substeps, Bullet takes a single step of just this length instead of dividing the time
    // itself.
    world.stepSimulation(Time::kFixedDelta, 0);
    for (LooseBody& loose : bodies) Pull(loose);
}

void Dynamics::UpdateShape(LooseBody& loose) {
    const RigidBody& body = *loose.body;
    const std::vector<Solid*> solids = SolidsOf(body);
    // The shape is kept while the same solids come in the same order.
    if (loose.actor && std::ranges::equal(solids, loose.serials, {}, &Solid::serial)) return;

    const Transform& transform = body.GetTransform();
    Vector3 center = transform.Position();
    float thinnest = Physics::kUnlimited;
    loose.serials.clear();
    for (const Solid* solid : solids) {
        const Shape& shape = solid->shape;
        loose.serials.push_back(solid->serial);
        // Adds up to the plain average of the centres: from an origin at 10, centres at 11 and 13
        // give 10 + 0.5 + 1.5 = 12. Without solids it stays at the origin.
        center += (shape.center - transform.Position()) / float(solids.size());
        // Half the thickness of the thinnest solid: a box of 2 by 1 by 0.2 gives 0.1, and a sphere
        // or capsule its radius.
        thinnest = std::min(thinnest, shape.radius + std::min({shape.half.x, shape.half.y, shape.half.z}));
    }
    // Kept along the object's own axes, so that Push() and Pull() can turn it with the object.
    loose.centerOfMass = transform.InverseTransformDirection(center - transform.Position());

    const btTransform placement = ToBullet(center, transform.Rotation());
    const auto compound = std::make_shared<btCompoundShape>(false);
    Actor::Shapes shapes{compound};
    for (const Solid* solid : solids) {
        shapes.push_back(solid->MakeBulletShape());
        // Bullet turns a body about its centre of mass, so each part is placed relative to that
        // and not to the object's origin.
        compound->addChildShape(placement.inverseTimes(ToBullet(solid->shape.center, solid->shape.rotation)),
                                shapes.back().get());
    }
    const int layer = solids.empty() ? body.GetObject().Layer() : solids.front()->layer;
    loose.actor = std::make_unique<Actor>(world, std::move(shapes), body.mass, placement, layer);

    btRigidBody& rigid = loose.actor->body;
    rigid.setFriction(body.friction);
    rigid.setRollingFriction(kRollingFriction);
    rigid.setDamping(body.damping, body.angularDamping);
    rigid.setSleepingThresholds(kRestingSpeed, kRestingSpin);
    // Without solids the inertia stays zero, which Bullet takes to mean that no torque turns the
    // body; it can still fall.
    if (!solids.empty()) {
        btVector3 inertia;
        compound->calculateLocalInertia(body.mass, inertia);
        rigid.setMassProps(body.mass, inertia);
        // A body that would cross its own thickness in one step is swept.
        rigid.setCcdMotionThreshold(thinnest);
        rigid.setCcdSweptSphereRadius(thinnest * 0.5f);
    }
    // Forgets the version that Pull() noted, so that Push() takes a transform with any other
    // version as moved and fills the new actor with velocity and gravity.
    loose.transformVersion = 0;
}

void Dynamics::Push(LooseBody& loose) {
    RigidBody& body = *loose.body;
    btRigidBody& rigid = loose.actor->body;
    const Transform& transform = body.GetTransform();
    const bool teleported = transform.Version() != loose.transformVersion;
    // The flag is read first so that it is cleared after a teleport too; the other way round, &&
    // would skip it and the next step would wake the body again.
    if (!std::exchange(body.disturbed, false) && !teleported) return;

    const Vector3 center = transform.Position() + transform.TransformDirection(loose.centerOfMass);
    if (teleported) rigid.setCenterOfMassTransform(ToBullet(center, transform.Rotation()));
    rigid.setGravity(ToBullet(body.useGravity ? Physics::kGravity : Vector3(0)));
    rigid.setLinearVelocity(ToBullet(body.velocity));
    rigid.setAngularVelocity(ToBullet(body.angularVelocity));
    rigid.activate();
}

void Dynamics::Pull(LooseBody& loose) {
    RigidBody& body = *loose.body;
    const btRigidBody& rigid = loose.actor->body;
    Transform& transform = body.GetTransform();
    // A sleeping body leaves its transform alone, so the version does not change for nothing.
    if (rigid.isActive()) {
        const Quaternion rotation = FromBullet(rigid.getOrientation());
        transform.SetRotation(rotation);
        transform.SetPosition(FromBullet(rigid.getCenterOfMassPosition()) - rotation * loose.centerOfMass);
    }
    // Noted after the writes above, or the next Push() would take them for a teleport.
    loose.transformVersion = transform.Version();
    body.velocity = FromBullet(rigid.getLinearVelocity());
    body.angularVelocity = FromBullet(rigid.getAngularVelocity());
}

void Dynamics::UpdateStandIns() {
    for (const LooseBody& loose : bodies) {
        if (loose.serials.empty()) continue;
        const Bounds reach =
            Grown(loose.actor->GetBounds(), abs(loose.body->velocity) * Time::kFixedDelta + kLookAhead);
        const LayerMask blockers = Physics::CollisionMask(loose.actor->layer);
        for (const Solid* solid : SolidIndex::Get().Near(reach, blockers, Triggers::Ignore)) {
            if (IsPartOfLooseBody(*solid)) continue;
            StandIn& standIn = standIns[solid->serial];
            standIn.needed = true;
            if (std::exchange(standIn.revision, solid->revision) == solid->revision) continue;
            // Wakes what may have rested on the old placement, while the old actor still knows
            // where that was.
            if (standIn.actor) WakeAround(*standIn.actor);
            standIn.actor = std::make_unique<Actor>(world, Actor::Shapes{solid->MakeBulletShape()}, 0,
                                                    ToBullet(solid->shape.center, solid->shape.rotation), solid->layer);
        }
    }
    for (auto entry = standIns.begin(); entry != standIns.end();) {
        if (std::exchange(entry->second.needed, false)) {
            ++entry;
        } else {
            WakeAround(*entry->second.actor);
            entry = standIns.erase(entry);
        }
    }
}

bool Dynamics::IsPartOfLooseBody(const Solid& solid) const {
    return std::ranges::any_of(
        bodies, [&](const LooseBody& loose) { return std::ranges::count(loose.serials, solid.serial) > 0; });
}

void Dynamics::WakeAround(const Actor& actor) {
    const Bounds around = Grown(actor.GetBounds(), Vector3(kLookAhead));
    for (const LooseBody& loose : bodies) {
        const Bounds own = loose.actor->GetBounds();
        // Growing one box by half the other's size and testing the centre is an overlap test: if
        // the surroundings end at 1, a body of size 1 centred at 1.4 is within 1.5 and wakes.
        if (Grown(around, own.Size() * 0.5f).Contains(own.Center())) loose.actor->body.activate();
    }
}

}  // namespace nf
