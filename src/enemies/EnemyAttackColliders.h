// The volumes by which an enemy's blows reach the player. They only say what they touched; the skill decides whether
// that hurts.
#pragma once

#include "engine/core/Maths.h"
#include "engine/scene/Component.h"

namespace nf {

enum class EnemyHitPlayerType;

enum class HurtPlayerResult { Miss, Hit, HitDie };

struct EnemyHurtPlayerFlag {
    bool canDefence = false;
    /// Hurts even if this window already has.
    bool canHurtRepeat = false;
};

/// A claw or a blade: the triggers on this object, which are disabled except while it strikes.
class EnemyWeapon : public Component {
public:
    void Validate() override;

    /// Told of each object that it touches, in every physics step.
    void Init(Action<SceneObject&> touched);
    void Detect(bool isOn);
    void OnTriggerStay(Collider& other) override;
    void OnTriggerEnter(Collider& other) override { OnTriggerStay(other); }

private:
    std::vector<Handle<Collider>> colliders;
    Action<SceneObject&> callback;
};

/// A weapon under the name by which animation events open it.
struct EnemyDynamicATKCollider {
    using HitCallback = Delegate<HurtPlayerResult(EnemyHitPlayerType, EnemyHurtPlayerFlag)>;

    void Describe(Fields& fields);

    void StartDetect(HitCallback callback) const;
    void EndDetect() const;

    std::string colliderName;
    Handle<EnemyWeapon> weapon;
};

/// A sphere or a box that is tested once, on demand.
struct EnemyStaticATKCollider {
    void Describe(Fields& fields);

    /// A box reaches twice as far as its collider.
    EnemyHitPlayerType Detect() const;
    static EnemyHitPlayerType DetectStaticBox(Vector3 center, Vector3 size, Quaternion rotation);
    static EnemyHitPlayerType DetectStaticSphere(Vector3 position, float radius);

    std::string colliderName;
    Handle<Collider> collider;
};

}  // namespace nf
