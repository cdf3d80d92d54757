// Steps the rigid bodies. Bullet's world holds only the bodies that are loose and stand-ins for the solids near them,
// so a scene in which nothing tumbles costs nothing.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/Solid.h"

namespace nf {

class Dynamics : public System {
public:
    Dynamics();
    ~Dynamics() override;

    /// It stays until it is disabled or made kinematic.
    void Add(RigidBody& body);
    void Run(Phase phase) override;

private:
    struct Actor;
    struct LooseBody {
        Handle<RigidBody> body;
        std::vector<uint64_t> serials;  ///< Of the solids that the actor's shape was made of.
        std::unique_ptr<Actor> actor;
        Vector3 centerOfMass;  ///< From the object's origin, along its axes, in metres.
        uint32_t transformVersion = 0;
    };
    struct StandIn {
        std::unique_ptr<Actor> actor;
        uint32_t revision = 0;
        bool needed = false;
    };

    void UpdateShape(LooseBody& loose);
    void Push(LooseBody& loose);
    void Pull(LooseBody& loose);
    void UpdateStandIns();
    bool IsPartOfLooseBody(const Solid& solid) const;
    void WakeAround(const Actor& actor);

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<LooseBody> bodies;
    std::map<uint64_t, StandIn> standIns;  ///< By the solid's serial.
};

}  // namespace nf
