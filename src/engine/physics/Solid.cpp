/*
 * Answers sweep, penetration and overlap queries against one collider by taking the query into the
 * shape's own frame and turning any contact back into the world's. A capsule is reduced to its
 * axis, and the solid to sharp cores, a box or triangles, with a radius around them. Separation()
 * measures the gap between the two, and SweepPiece() repeats that along the way. Bullet supplies
 * the triangle tree and decides box against box or triangle. A change of placement only queues the
 * solid; SolidIndex later calls Refresh(), and the queries answer for the state it left.
 */
#include "engine/physics/Solid.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

#include "engine/physics/SolidIndex.h"
#include "engine/physics/TriggerSystem.h"
#include "engine/render/Model.h"

// Capsules are tested in closed form. Bullet's iterative tests give normals too rough for a mover to slide on, and cost
// several times what a crowd of movers can afford.

namespace nf {
namespace {

/// A gap of this many metres counts as touching.
constexpr float kTouch = 2e-4f;
/// Below this length, the line between two nearest points has no reliable direction.
constexpr float kShortestNormal = 1e-2f;

// The ends must differ, for their squared distance is the divisor. From (0,0,0) to (4,0,0), the
// point (6,1,0) gives 24 / 16 = 1.5, which is clamped to 1 and so to the far end.
Vector3 NearestOnSegment(Vector3 a, Vector3 b, Vector3 point) {
    return a + (b - a) * Clamp01(dot(point - a, b - a) / dot(b - a, b - a));
}

// The two convex pieces. Escape() is the way out for a capsule whose very axis is inside.

struct RoundedBox {
    // Half the size of the sharp core; the radius lies outside it. With one nonzero axis this is a
    // capsule, and with none a ball.
    Vector3 half;
    float radius;

    // A point inside the core is its own nearest point, at distance zero, which sends Separation()
    // to Escape().
    Vector3 Nearest(Vector3 point) const { return glm::clamp(point, -half, half); }

    // The gap to a face is that of the capsule's deeper end, and the largest of the six is the
    // shortest way out. For a half size of 1 and a single point at (0.9,0,0), +x gives -0.1, -x
    // gives -1.9 and the others -1, so +x wins.
    Contact Escape(const Capsule& capsule) const {
        Contact best{.distance = -Physics::kUnlimited};
        for (int axis = 0; axis < 3; ++axis) {
            for (const float side : {1.0f, -1.0f}) {
                const float gap = std::min(capsule.a[axis] * side, capsule.b[axis] * side) - half[axis];
                if (gap <= best.distance) continue;
                best = {Nearest(capsule.a), {}, gap};
                best.normal[axis] = side;
            }
        }
        return best;
    }
};

// Has the same radius, Nearest() and Escape() as RoundedBox, so that the templates below take
// either.
struct Triangle {
    Vector3 a, b, c;
    static constexpr float radius = 0;

    Vector3 Nearest(Vector3 point) const {
        const Vector3 normal = cross(b - a, c - a);
        std::optional<Vector3> best;
        for (const auto& [from, to] : {std::pair(a, b), std::pair(b, c), std::pair(c, a)}) {
            // Negative means that the point lies beyond this edge. Past a corner that can hold for
            // two edges, and the nearer point is kept. If it holds for none, the point is over the
            // face and drops onto the plane.
            if (dot(cross(to - from, point - from), normal) >= 0) continue;
            const Vector3 onEdge = NearestOnSegment(from, to, point);
            if (!best || distance(onEdge, point) < distance(*best, point)) best = onEdge;
        }
        return best.value_or(point - normal * (dot(point - a, normal) / dot(normal, normal)));
    }

    Contact Escape(const Capsule& capsule) const {
        Vector3 normal = normalize(cross(b - a, c - a));
        // The side with the middle of the axis is the way out. Ends at heights 0.5 and -0.2 have
        // their middle at 0.15, so the normal stays and the distance is -0.2.
        if (dot((capsule.a + capsule.b) * 0.5f - a, normal) < 0) normal = -normal;
        return {Nearest(capsule.a), normal, std::min(dot(capsule.a - a, normal), dot(capsule.b - a, normal))};
    }
};

/// The point of a capsule's axis that is nearest to a piece. The distance is convex along the axis, so its slope says
/// which way to go.
template <class Piece>
Vector3 NearestOnAxis(const Piece& piece, const Capsule& capsule) {
    // Sixteen halvings leave 1/65536 of the axis, or about 0.03 mm of a two-metre one.
    constexpr int kHalvings = 16;
    // Only the sign matters: negative while the distance still shrinks towards `b`, and zero
    // inside the core.
    const auto slope = [&](Vector3 point) { return dot(point - piece.Nearest(point), capsule.b - capsule.a); };
    Vector3 low = capsule.a, high = capsule.b;
    if (low == high || slope(low) >= 0) return low;
    if (slope(high) <= 0) return high;
    for (int i = 0; i < kHalvings; ++i) {
        const Vector3 middle = (low + high) * 0.5f;
        (slope(middle) < 0 ? low : high) = middle;
    }
    return high;
}

template <class Piece>
Contact Separation(const Piece& piece, const Capsule& capsule) {
    const Vector3 onAxis = NearestOnAxis(piece, capsule);
    const Vector3 onCore = piece.Nearest(onAxis);
    const float apart = distance(onAxis, onCore);
    // Halving may stop just beside a thin triangle that the axis crosses, hence the tolerance. A
    // ball's centre needs no search, so only zero counts. Either way `apart` is above zero where
    // it divides.
    const bool pierced = apart <= (capsule.a == capsule.b ? 0 : kTouch);
    Contact contact = pierced ? piece.Escape(capsule) : Contact{onCore, (onAxis - onCore) / apart, apart};
    contact.point += contact.normal * piece.radius;
    contact.distance -= piece.radius + capsule.radius;
    return contact;
}

/// Advances to the plane that separates the two, again and again. It can never step through the piece.
template <class Piece>
std::optional<Contact> SweepPiece(const Piece& piece, const Capsule& capsule, Vector3 direction, float maxDistance) {
    constexpr int kMaxAdvances = 24;
    constexpr float kGrazing = 1e-4f;
    const bool isThin = piece.radius + capsule.radius < kShortestNormal;
    Contact contact = Separation(piece, capsule);
    if (capsule.radius == 0 && contact.distance <= 0) return std::nullopt;

    float travelled = 0;
    for (int i = 0; i < kMaxAdvances; ++i) {
        // The share of each metre that goes towards the piece. If it is next to nothing or
        // negative, the separating plane is never crossed, so there is no hit, even from an
        // overlap.
        const float closing = -dot(direction, contact.normal);
        if (closing < kGrazing) return std::nullopt;
        if (contact.distance <= kTouch) break;
        // With a gap of 1 and a closing share of 0.5, the capsule can go 2 before it reaches the
        // plane.
        travelled += contact.distance / closing;
        if (travelled > maxDistance) return std::nullopt;
        const Vector3 lastNormal = contact.normal;
        contact = Separation(piece, capsule.Moved(direction * travelled));
        // At the touch, the cores of a thin pair are too close to give a direction, so the normal
        // from before the last advance stands.
        if (isThin && contact.distance <= kTouch) contact.normal = lastNormal;
    }
    return Contact{contact.point, contact.normal, travelled};
}

bool Intersect(const btConvexShape& a, const btConvexShape& b, const btTransform& bInA) {
    btGjkEpaSolver2::sResults results;
    // Distance() returns true only for shapes that are apart, so false is read as an overlap.
    // `bInA` places the second shape in the frame of the first, and {1, 0, 0} is merely the first
    // guess at a direction.
    return !btGjkEpaSolver2::Distance(&a, btTransform::getIdentity(), &b, bInA, {1, 0, 0}, results);
}

/// A box without the rounded edges that Bullet gives it.
struct SharpBox : btBoxShape {
    explicit SharpBox(Vector3 half) : btBoxShape(ToBullet(half)) { btBoxShape::setMargin(0); }
};

template <class Visit>
struct TriangleVisitor : btTriangleCallback {
    explicit TriangleVisitor(Visit& visit) : visit(visit) {}
    void processTriangle(btVector3* corners, int, int) override {
        visit(Triangle{FromBullet(corners[0]), FromBullet(corners[1]), FromBullet(corners[2])});
    }

    Visit& visit;
};

}  // namespace

/// A model's triangles at one scale, around the centre of their bounds.
class TriangleMesh {
public:
    TriangleMesh(std::shared_ptr<const Model> source, Vector3 scale) : model(std::move(source)), scale(scale) {
        const Mesh& merged = *model->Merged();
        for (const MeshPart& part : merged.Parts()) {
            if (part.onDeviceOnly) Fail("{}: its vertices are held by the device alone", model->Path());
            const auto corner = [&](size_t i) {
                // Centring puts the vertices in the frame that ToLocal() produces, whose origin is
                // the shape's centre.
                return ToBullet((part.vertices[part.indices[i]].position - merged.GetBounds().Center()) * scale);
            };
            for (size_t i = 0; i + 2 < part.indices.size(); i += 3) Add(corner(i), corner(i + 1), corner(i + 2));
        }
        // The tree refers to `triangles`, so it is built once they are all in, and none may be
        // added later.
        if (triangles.getNumTriangles() > 0) tree.emplace(&triangles, true);
    }

    /// Every triangle that the bounds may touch on their way.
    template <class Visit>
    void Along(const Bounds& bounds, Vector3 way, Visit visit) {
        if (!tree) return;
        TriangleVisitor<Visit> visitor(visit);
        const Bounds padded = Grown(bounds, Vector3(kTouch));
        // A very short way gives the cast no dependable direction. The box is grown by it on both
        // sides instead, which may offer extra triangles; the exact tests weed those out.
        if (length(way) < kShortestNormal) {
            const Bounds all = Grown(padded, abs(way));
            tree->processAllTriangles(&visitor, ToBullet(all.min), ToBullet(all.max));
        } else {
            const btVector3 from = ToBullet(padded.Center()), half = ToBullet(padded.Size() * 0.5f);
            tree->performConvexcast(&visitor, from, from + ToBullet(way), -half, half);
        }
    }

    const std::shared_ptr<const Model> model;
    const Vector3 scale;
    btTriangleMesh triangles;
    // Empty if no triangle passed Add(). It stands after `triangles` so that it is destroyed
    // before them.
    std::optional<btBvhTriangleMeshShape> tree;

private:
    void Add(const btVector3& a, const btVector3& b, const btVector3& c) {
        constexpr float kLeastSquaredArea = 1e-14f;
        // The squared cross product is four times the squared area, so areas up to 5e-8 are
        // dropped, repeated corners included. Nearest() and Escape() divide by this normal's
        // length.
        if ((b - a).cross(c - a).length2() > kLeastSquaredArea) triangles.addTriangle(a, b, c);
    }
};

Solid::Solid(Collider& collider) : collider(collider), serial(SolidIndex::Get().NextSerial()) {
    collider.GetTransform().Watch(*this);
    // Queues the solid for the first time. Shape, layer and mesh are not filled in until the index
    // flushes that queue.
    OnPlacementChanged();
}

Solid::~Solid() {
    collider.GetTransform().Unwatch(*this);
    // The index holds plain pointers to this solid in its queues and tree, so they must go before
    // it does.
    if (SolidIndex* index = Engine::Find<SolidIndex>()) index->Remove(*this);
}

Shape Solid::WorldShapeOf(const Collider& collider) {
    const Transform& transform = collider.GetTransform();
    Shape shape = collider.MakeShape(abs(transform.WorldScale()));
    shape.center = transform.TransformPoint(collider.center + shape.center);
    shape.rotation = transform.Rotation();
    return shape;
}

void Solid::OnPlacementChanged() {
    SolidIndex::Get().Queue(*this);
}

void Solid::OnLayerChanged() {
    if (!collider.IsTrigger()) return;
    if (TriggerSystem* triggers = Engine::Find<TriggerSystem>()) triggers->Add(*this);
}

void Solid::Refresh() {
    shape = WorldShapeOf(collider);
    // SolidIndex::Flush() has to unlink the solid from its old tree before this, because Unlink()
    // finds the tree by `layer`.
    layer = collider.GetObject().Layer();
    ++revision;
    // The mesh takes the scale with its signs, so a mirrored model gets mirrored vertices. Moving
    // or turning leaves the mesh as it is; only a new model or scale rebuilds it.
    const Vector3 scale = collider.GetTransform().WorldScale();
    if (!shape.model || !shape.IsSound()) {
        mesh = nullptr;
    } else if (!mesh || mesh->model != shape.model || mesh->scale != scale) {
        mesh = std::make_shared<TriangleMesh>(shape.model, scale);
    }
}

std::optional<Contact> Solid::Sweep(const Capsule& capsule, Vector3 direction, float maxDistance) const {
    const Capsule local = ToLocal(capsule);
    direction = conjugate(shape.rotation) * direction;
    if (!mesh) return ToWorld(SweepPiece(RoundedBox{shape.half, shape.radius}, local, direction, maxDistance));

    std::optional<Contact> first;
    mesh->Along(local.GetBounds(), direction * maxDistance, [&](const Triangle& triangle) {
        // Each hit shortens the way for the triangles after it, so any later hit is at least as
        // near and may replace it. After one at 3, a triangle at 5 gives nothing and one at 2
        // takes over.
        const auto contact = SweepPiece(triangle, local, direction, first ? first->distance : maxDistance);
        if (contact) first = contact;
    });
    return ToWorld(first);
}

std::optional<Contact> Solid::Penetration(const Capsule& capsule) const {
    const Capsule local = ToLocal(capsule);
    std::optional<Contact> deepest;
    const auto test = [&](const auto& piece) {
        const Contact contact = Separation(piece, local);
        // Starting from 0 lets a bare touch count; after that, only an equal or deeper contact
        // replaces the last.
        if (contact.distance <= (deepest ? deepest->distance : 0)) deepest = contact;
    };
    if (mesh) {
        mesh->Along(local.GetBounds(), {}, test);
    } else {
        test(RoundedBox{shape.half, shape.radius});
    }
    return ToWorld(deepest);
}

bool Solid::Overlaps(const Shape& other) const {
    if (other.IsRound()) return Penetration(other.AsCapsule()).has_value();

    const Quaternion inverse = conjugate(shape.rotation);
    const Shape local{other.half, 0, inverse * (other.center - shape.center), inverse * other.rotation};
    if (shape.IsRound()) {
        const Quaternion back = conjugate(local.rotation);
        // The roles are swapped here: this solid's axis goes into the other box's frame, so that
        // the closed form serves again.
        const Capsule own{back * (-shape.half - local.center), back * (shape.half - local.center), shape.radius};
        return Separation(RoundedBox{other.half, 0}, own).distance <= 0;
    }

    const SharpBox box(other.half);
    const btTransform placement = ToBullet(local.center, local.rotation);
    if (!mesh) return Intersect(SharpBox(shape.half), box, placement);
    bool found = false;
    mesh->Along(local.GetBounds(), {}, [&](const Triangle& t) {
        // Once one triangle overlaps, the rest are still visited but no longer tested.
        found = found || Intersect(btTriangleShape(ToBullet(t.a), ToBullet(t.b), ToBullet(t.c)), box, placement);
    });
    return found;
}

std::shared_ptr<btCollisionShape> Solid::MakeBulletShape() const {
    // The pointer is to the tree but shares ownership of the whole mesh, so the triangles outlive
    // a Refresh() that replaces `mesh`.
    if (mesh && mesh->tree) return {mesh, &*mesh->tree};
    if (mesh) return std::make_shared<btEmptyShape>();
    if (!shape.IsRound()) return std::make_shared<btBoxShape>(ToBullet(shape.half));
    const btVector3 ends[] = {ToBullet(-shape.half), ToBullet(shape.half)};
    const float radii[] = {shape.radius, shape.radius};
    return std::make_shared<btMultiSphereShape>(ends, radii, 2);
}

Capsule Solid::ToLocal(const Capsule& capsule) const {
    // The conjugate is the inverse only of a unit quaternion. No scale is involved, so radius and
    // distances carry over unchanged.
    const Quaternion inverse = conjugate(shape.rotation);
    return {inverse * (capsule.a - shape.center), inverse * (capsule.b - shape.center), capsule.radius};
}

std::optional<Contact> Solid::ToWorld(std::optional<Contact> contact) const {
    if (!contact) return std::nullopt;
    return Contact{shape.center + shape.rotation * contact->point, shape.rotation * contact->normal, contact->distance};
}

}  // namespace nf
