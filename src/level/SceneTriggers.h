// Small components that levels and scenes place.
#pragma once

#include "engine/core/Maths.h"
#include "engine/scene/Component.h"

namespace nf {

class MultiTrigger;

/// Tells MapCore that the player has come.
class MapTinyAreaTrigger : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnCreated() override;

    int tinyAreaId = 0;
    /// The first on or below the object, unless another is named.
    Handle<MultiTrigger> trigger;
};

/// Keeps the player burning while they stand in its trigger.
class SceneFireTrap : public Component {
public:
    void Describe(Fields& fields) override;
    void OnTriggerStay(Collider& other) override;

private:
    float time = 0;  ///< Seconds of burning.
    float damage = 0;
};

/// Thins out a terrain's details, which are its object's children, by the graphics quality.
class SceneTerrainQuality : public Component {
private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate(float) override;
    void ApplyQuality();

    float detailDensity = 1;   ///< The share that is shown.
    float detailDistance = 0;  ///< From the camera.
};

}  // namespace nf
