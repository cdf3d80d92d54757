/*
 * Keeps the triggers whose layers sense something and, in each physics phase, compares the pairs
 * they touch with those of the run before. Add() files a trigger as active or quiet; Run() drops
 * stale entries, gathers pairs through Sense() and reports the changes through Tell(). The binary
 * searches need sorted touch lists, which hold because both the triggers and the index's results
 * are walked in order of serial.
 */
#include "engine/physics/TriggerSystem.h"

#include "engine/physics/LayerMatrix.h"
#include "engine/physics/SolidIndex.h"

namespace nf {

Solid* TriggerSystem::Party::Get() const {
    Solid* solid = collider ? Solid::Of(*collider) : nullptr;
    // A collider that was disabled and enabled again has a solid with another serial, so the old
    // entry stays dead.
    return solid && solid->serial == serial ? solid : nullptr;
}

void TriggerSystem::Add(Solid& trigger) {
    const Party party(trigger);
    const auto listIn = [&](std::vector<Party>& list) {
        const auto place = std::lower_bound(list.begin(), list.end(), party);
        if (place == list.end() || place->serial != party.serial) list.insert(place, party);
    };
    const auto leave = [&](std::vector<Party>& list) {
        const auto place = std::lower_bound(list.begin(), list.end(), party);
        if (place != list.end() && place->serial == party.serial) list.erase(place);
    };
    if (LayerMatrix::Get().senses[trigger.collider.GetObject().Layer()] != LayerMask()) {
        leave(quiet);
        listIn(triggers);
        return;
    }
    leave(triggers);
    listIn(quiet);
    // Waiting for the list to double keeps the clearing cheap: if 100 remain after one, the next
    // comes at 200.
    if (quiet.size() >= std::max<size_t>(2 * quietAfterClearing, 64)) {
        std::erase_if(quiet, [](const Party& each) { return !each.Get() || !each.collider->IsTrigger(); });
        quietAfterClearing = quiet.size();
    }
}

void TriggerSystem::Run(Phase phase) {
    if (phase != Phase::Physics) return;
    // Sense() uses Get() without a check, so dead entries must go first.
    std::erase_if(triggers, [](const Party& trigger) { return !trigger.Get() || !trigger.collider->IsTrigger(); });
    std::swap(touches, earlierTouches);
    touches.clear();
    // Sensing ends before the first hook runs. A hook may lead to Add(), which changes `triggers`
    // but not the touch lists walked below.
    for (const Party& trigger : triggers) Sense(trigger);

    // Exits come last, so that whoever counts the contacts with several boxes never sees zero on a hop between them.
    for (const Touch& touch : touches) {
        const bool isNew = !std::binary_search(earlierTouches.begin(), earlierTouches.end(), touch);
        if (isNew) Tell(touch, "OnTriggerEnter", &Component::OnTriggerEnter);
        Tell(touch, "OnTriggerStay", &Component::OnTriggerStay);
    }
    for (const Touch& touch : earlierTouches) {
        const bool isOver = !std::binary_search(touches.begin(), touches.end(), touch);
        if (isOver) Tell(touch, "OnTriggerExit", &Component::OnTriggerExit);
    }
}

void TriggerSystem::Sense(const Party& trigger) {
    const LayerMatrix& matrix = LayerMatrix::Get();
    Solid& solid = *trigger.Get();
    const SceneObject& object = solid.collider.GetObject();
    const LayerMask sensed = matrix.senses[object.Layer()];
    if (sensed == LayerMask() || !SolidIndex::Get().Update(solid)) return;

    // The flight since the last step, as that of the largest ball that fits inside.
    const Shape& shape = solid.shape;
    const Vector3 from = solid.lastCenter.value_or(shape.center);
    // A box with half sizes 1, 0.5 and 2 and no radius flies as a ball of radius 0.5.
    const Capsule ball{from, from, shape.radius + std::min({shape.half.x, shape.half.y, shape.half.z})};
    const Vector3 flight = shape.center - from;
    const auto flewThrough = [&](const Solid& other) {
        // Whatever the ball already overlapped at the start is left out; only things met on the
        // way count.
        return flight != Vector3(0) && !other.Penetration(ball) &&
               other.Sweep(ball, Normalized(flight), length(flight));
    };
    if (matrix.swept.Has(object.Layer())) solid.lastCenter = shape.center;

    // The bounds are at the new place, so the search runs backwards over the flight.
    for (const Solid* other : SolidIndex::Get().Along(shape.GetBounds(), -flight, sensed, Triggers::Include)) {
        // Two triggers that both sense ignore each other, but one that senses nothing can still be
        // sensed.
        const bool isSensor = other->collider.IsTrigger() && matrix.senses[other->layer] != LayerMask();
        if (isSensor || &other->collider.GetObject() == &object) continue;
        if (other->Overlaps(shape) || flewThrough(*other)) touches.emplace_back(trigger, Party(*other));
    }
}

void TriggerSystem::Tell(const Touch& touch, const char* hookName, void (Component::*hook)(Collider&)) {
    // If either party is gone, neither hears of it, not even of an exit.
    if (!touch.first.Get() || !touch.second.Get()) return;
    const Ref<Collider> trigger = touch.first.collider.Get(), other = touch.second.collider.Get();
    const auto tell = [&](const Party& listener, Collider& about) {
        // The listener may have been disabled or recycled by the call before.
        if (!listener.Get() || !about.IsAlive()) return;
        const auto call = [&](Component& component) { (component.*hook)(about); };
        listener.collider->GetObject().Notify(hookName, call);
    };
    tell(touch.first, *other);
    tell(touch.second, *trigger);
}

}  // namespace nf
