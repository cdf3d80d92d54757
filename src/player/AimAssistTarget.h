// A point on an enemy that draws the player's aim, for as long as it is enabled.
#pragma once

#include "engine/core/Maths.h"
#include "engine/scene/Component.h"

namespace nf {

class AimAssistTarget : public Component {
public:
    void Describe(Fields& fields) override;
    void Validate() override;

    bool InRange(Vector3 eye) const;
    /// Whether nothing stands between it and the eye, which is the camera and can sit outside the player's capsule:
    /// the player's own capsule does not hide him.
    bool RayPlayer(Vector3 eye) const;
    /// Whether it is ahead, and near enough to the line of aim to be held.
    bool Intersect(const Ray& aim) const;
    /// From the line of aim; 0 if it is behind.
    float DistanceToCenter(const Ray& aim) const;

    // Metres.
    float maxDistance = 10;
    float magneticRadius = 1;
    float dampingRadius = 1.5f;

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace nf
