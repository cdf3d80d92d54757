// A volume of any shape, made of box triggers, that tells when the player has entered it and has left all of it.
#pragma once

#include "engine/scene/Component.h"

namespace nf {

class MultiTrigger : public Component {
public:
    /// For the boxes: a contact with the player has begun, or has ended.
    void OnTriggerEnterCustom();
    void OnTriggerExitCustom();

    Event<> OnTriggerEnterAction;
    /// Also when the volume is disabled.
    Event<> OnTriggerExitAction;

private:
    void OnDisabled() override;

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
