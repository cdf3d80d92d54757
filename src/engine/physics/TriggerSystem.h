// Finds what every trigger touches in each physics step, and tells both parties what has changed.
#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Solid.h"

namespace nf {

class TriggerSystem : public System {
public:
    /// It stays until it is disabled or is no longer a trigger. Called again when its object's layer changes.
    void Add(Solid& trigger);
    void Run(Phase phase) override;

private:
    /// A collider, for one spell of being enabled.
    struct Party {
        explicit Party(const Solid& solid) : collider(solid.collider), serial(solid.serial) {}
        /// Null once that spell is over.
        Solid* Get() const;
        bool operator<(const Party& other) const { return serial < other.serial; }

        Handle<Collider> collider;
        uint64_t serial;
    };
    using Touch = std::pair<Party, Party>;

    void Sense(const Party& trigger);
    static void Tell(const Touch& touch, const char* hookName, void (Component::*hook)(Collider&));

    // All in the order of their serials.
    std::vector<Party> triggers;
    /// Those whose layer senses nothing, which most bodies' hit boxes are: left out of the steps until Add() finds
    /// them on another layer. Those disabled since are cleared out now and then.
    std::vector<Party> quiet;
    size_t quietAfterClearing = 0;
    std::vector<Touch> touches;
    std::vector<Touch> earlierTouches;
};

}  // namespace nf
