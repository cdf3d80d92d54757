/*
 * Joins several box triggers into one volume by counting the player's contacts with them. Each
 * MultiTriggerChild passes its contacts to the MultiTrigger above it, which raises its events as
 * the count leaves zero or comes back to it. Boxes can be built at run time with AddChild, and
 * they take the volume's layer at that moment.
 */
#include "level/MultiTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"

namespace nf {
namespace {

bool IsPlayer(const Collider& collider) {
    return collider.GetObject().Tag() == "Player";
}

}  // namespace

// With boxes A and B overlapping, entering A takes the count from 0 to 1 and raises the event;
// entering B makes it 2, silently. Leaving A gives 1, and leaving B gives 0 and raises the exit.
void MultiTrigger::OnTriggerEnterCustom() {
    if (inTriggerCount++ == 0) OnTriggerEnterAction();
}

void MultiTrigger::OnTriggerExitCustom() {
    // OnDisabled zeroes the count, so an exit may find it at 0 already. It then stays at 0 instead
    // of going to -1, which would make the next entry pass unnoticed.
    inTriggerCount = std::max(inTriggerCount - 1, 0);
    if (inTriggerCount == 0) OnTriggerExitAction();
}

// Raised even when the player was not inside, so listeners must bear an exit without an entry.
void MultiTrigger::OnDisabled() {
    inTriggerCount = 0;
    OnTriggerExitAction();
}

void MultiTrigger::OnDestroyed() {
    OnTriggerEnterAction.Clear();
    OnTriggerExitAction.Clear();
}

Handle<SceneObject> MultiTrigger::AddChild() {
    const Handle<SceneObject> child = SceneObject::Create("MultiTriggerChild", GetObject());
    child->SetLayer(GetObject().Layer());
    child->AddComponent<BoxCollider>()->SetTrigger(true);
    child->AddComponent<MultiTriggerChild>();
    return child;
}

Handle<SceneObject> MultiTrigger::AddChild(Vector3 position, Vector3 rotation, Vector3 scale, Vector3 boxCenter,
                                           Vector3 boxSize) {
    const Handle<SceneObject> child = AddChild();
    Transform& placement = child->GetTransform();
    placement.SetPosition(position);
    placement.SetLocalScale(scale);
    placement.SetEuler(rotation);
    const Handle<BoxCollider> box = child->GetComponent<BoxCollider>();
    box->SetSize(boxSize);
    box->SetCenter(boxCenter);
    return child;
}

void MultiTrigger::ClearChild() {
    // Takes every direct child, not just the boxes.
    for (const Handle<SceneObject>& child : GetObject().Children()) child->Destroy();
}

void MultiTrigger::SetLayer(int layer) {
    const auto below = [layer](auto& self, SceneObject& object) -> void {
        object.SetLayer(layer);
        for (const Handle<SceneObject>& child : object.Children()) self(self, *child);
    };
    below(below, GetObject());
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
