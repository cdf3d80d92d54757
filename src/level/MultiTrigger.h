// A volume of any shape, made of box triggers, that tells when the player has entered it and has left all of it.
#pragma once

#include "engine/core/Maths.h"
#include "engine/scene/Component.h"

namespace nf {

class MultiTrigger : public Component {
public:
    /// For the boxes: a contact with the player has begun, or has ended.
    void OnTriggerEnterCustom();
    void OnTriggerExitCustom();

    /// A box at that world place and turn (Euler degrees), with that local scale and box. It lies on the volume's
    /// layer.
    Handle<SceneObject> AddChild(Vector3 position, Vector3 rotation, Vector3 scale, Vector3 boxCenter, Vector3 boxSize);
    /// A box of the default size where the volume is.
    Handle<SceneObject> AddChild();
    /// At the end of the frame.
    void ClearChild();
    /// The volume and everything below it.
    void SetLayer(int layer);

    Event<> OnTriggerEnterAction;
    /// Also when the volume is disabled.
    Event<> OnTriggerExitAction;

private:
    void OnDisabled() override;
    void OnDestroyed() override;

    int inTriggerCount = 0;
};

/// One box of the nearest MultiTrigger above it, or on its own object.
class MultiTriggerChild : public Component {
public:
    void Validate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    Handle<MultiTrigger> Owner() const { return GetObject().GetComponentInParent<MultiTrigger>(); }
};

}  // namespace nf
