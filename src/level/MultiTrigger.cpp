#include "level/MultiTrigger.h"

#include "engine/physics/Collider.h"

namespace nf {
namespace {

bool IsPlayer(const Collider& collider) {
    return collider.GetObject().Tag() == "Player";
}

}  // namespace

void MultiTrigger::OnTriggerEnterCustom() {
    if (inTriggerCount++ == 0) OnTriggerEnterAction();
}

void MultiTrigger::OnTriggerExitCustom() {
    inTriggerCount = std::max(inTriggerCount - 1, 0);
    if (inTriggerCount == 0) OnTriggerExitAction();
}

void MultiTrigger::OnDisabled() {
    inTriggerCount = 0;
    OnTriggerExitAction();
}

void MultiTriggerChild::Validate() {
    if (!Owner() || !GetComponent<BoxCollider>()) Fail("it needs a BoxCollider, and a MultiTrigger above it");
}

void MultiTriggerChild::OnTriggerEnter(Collider& other) {
    if (IsPlayer(other)) Owner()->OnTriggerEnterCustom();
}

void MultiTriggerChild::OnTriggerExit(Collider& other) {
    if (IsPlayer(other)) Owner()->OnTriggerExitCustom();
}

}  // namespace nf
