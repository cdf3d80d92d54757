/*
 * Turns an enemy's blows into hit types in two ways. A weapon's triggers stay off until a window
 * opens, then report what they touch until it closes. A static volume is queried once, and its
 * collider only supplies the place and size of that query. The static queries share one buffer, so
 * a count means something only until the next query overwrites it.
 */
#include "enemies/EnemyAttackColliders.h"

#include <array>

#include "engine/core/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "framework/LayerTools.h"

namespace nf {

namespace {

/// Shared by every static test, which reads it before the next one.
std::array<Handle<Collider>, 5> hitBuffer;

// Must get the count of the latest query, since a single hit is classified from slot 0 of the
// shared buffer. Larger counts are judged by number alone: 2 gives Defence, 3 to 5 give Player.
EnemyHitPlayerType HitCountToHitType(int count) {
    if (count <= 0) return EnemyHitPlayerType::None;
    if (count == 1) return LayerTools::GetMonsterHitPlayerType(hitBuffer[0]->GetObject());
    return count == 2 ? EnemyHitPlayerType::Defence : EnemyHitPlayerType::Player;
}

}  // namespace

void EnemyWeapon::Validate() {
    for (const auto& collider : GetObject().GetComponents<Collider>()) {
        if (collider->IsEnabled()) Fail("{}: an enemy's weapon starts with its volumes off", collider->Label());
    }
}

void EnemyWeapon::Init(Action<SceneObject&> touched) {
    callback = std::move(touched);
    colliders = GetObject().GetComponents<Collider>();
}

void EnemyWeapon::Detect(bool isOn) {
    for (const auto& collider : colliders) {
        if (collider) collider->SetEnabled(isOn);
    }
}

// Runs in each physics step for each touching collider, so one window can report the same object
// many times; limiting the harm is left to the callback.
void EnemyWeapon::OnTriggerStay(Collider& other) {
    // A blow that kills closes its own window, and so replaces the callback while it runs.
    const Action<SceneObject&> call = callback;
    if (call) call(other.GetObject());
}

void EnemyDynamicATKCollider::Describe(Fields& fields) {
    fields.Required("colliderName", colliderName);
    fields.Required("weapon", weapon);
}

void EnemyDynamicATKCollider::StartDetect(HitCallback callback) const {
    // Init comes before Detect because it gathers the colliders that Detect switches on.
    weapon->Init(Action<SceneObject&>(Handle<Object>(weapon), [callback](SceneObject& touched) {
        if (callback) callback(LayerTools::GetMonsterHitPlayerType(touched), EnemyHurtPlayerFlag{.canDefence = true});
    }));
    weapon->Detect(true);
}

void EnemyDynamicATKCollider::EndDetect() const {
    if (!weapon) return;
    weapon->Detect(false);
    // An empty callback makes a late trigger message do nothing.
    weapon->Init({});
}

void EnemyStaticATKCollider::Describe(Fields& fields) {
    fields.Required("colliderName", colliderName);
    fields.Required("collider", collider);
}

EnemyHitPlayerType EnemyStaticATKCollider::Detect() const {
    if (!collider) return EnemyHitPlayerType::None;
    const Transform& at = collider->GetTransform();
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(collider.Get())) {
        return DetectStaticSphere(at.Position(), sphere->Radius() * at.WorldScale().x);
    }
    // With DetectStaticBox halving its size, a collider of size 1 at scale 1 is tested with half
    // extents of 1, so it spans 2.
    if (const auto* box = dynamic_cast<const BoxCollider*>(collider.Get())) {
        // Twice the collider's size on every axis, as the authored volumes expect.
        return DetectStaticBox(box->WorldBounds().Center(), box->Size() * at.WorldScale() * 2.0f, at.Rotation());
    }
    return EnemyHitPlayerType::None;
}

EnemyHitPlayerType EnemyStaticATKCollider::DetectStaticBox(Vector3 center, Vector3 size, Quaternion rotation) {
    return HitCountToHitType(
        Physics::OverlapBox(center, size / 2.0f, rotation, LayerTools::PlayerGetHitMask, hitBuffer, Triggers::Include));
}

EnemyHitPlayerType EnemyStaticATKCollider::DetectStaticSphere(Vector3 position, float radius) {
    return HitCountToHitType(
        Physics::OverlapSphere(position, radius, LayerTools::PlayerGetHitMask, hitBuffer, Triggers::Include));
}

}  // namespace nf
