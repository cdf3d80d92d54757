// The bottle: thrown along the crosshair with one hand, it shatters where it lands and draws enemies with the noise.
// After the throw the gun that was in the hand before comes back.
#pragma once

#include "player/weapons/PlayerWeaponBase.h"

namespace nf {

class JiuPing : public PlayerWeaponBase {
public:
    void Describe(Fields& fields) override;
    bool CanAim() const override { return false; }
    void Init(std::shared_ptr<WeaponData> record, Handle<PlayerInstance> player) override;
    /// One throw at a time, whatever the rate.
    void SingleShoot() override;
    bool IsShooting() const override { return isShooting; }
    /// A throw that is stopped before the bottle leaves keeps it in the hand.
    void EndShooting() override;

    /// Metres a second.
    float FlySpeed() const { return flySpeed; }

protected:
    void Shoot(bool dontDiffuse) override;
    void OnPickUpProp(Handle<PropBase>) override {}

private:
    /// The bottle waits this long in the swing before it leaves the hand.
    static constexpr float kReleaseSeconds = 0.455f;

    Task Throw();
    void ForceUnload();

    float flySpeed = 40;
    bool isShooting = false;
    TaskHandle handle = 0;
    Vector3 direction;
};

class JiuPingAmmo : public Component {
public:
    void Fire(Handle<JiuPing> thrower, Vector3 direction);

private:
    static constexpr float kMaxFlightSeconds = 5;

    void OnUpdate(float dt) override;
    void OnEnd();

    Handle<JiuPing> owner;
    std::shared_ptr<WeaponData> data;
    float timeRelease = 0;
    Vector3 trueDir;
};

}  // namespace nf
