// An enemy that has not engaged the player: it stands about, patrols, goes to look for noises, comes home after a
// fight, and can be assassinated.
#pragma once

#include "enemies/states/EnemyStateBase.h"

namespace nf {

class EnemyStateIdle : public EnemyStateBase {
public:
    EnemyState StateEnum() const override { return EnemyState::Idle; }

    /// Patrols if its point has a route, and stands otherwise. Nothing while the point is not shown.
    void SetIdle();
    // Each of these leaves a paused routine of its own kind as it is.
    void Idle();
    void Patrol();
    void BackToLevelUnitPos();
    void NoiseSeek(const Noise& noise);

    void HandleAssassin(double damage, bool isDead);
    void HandleAssassinOver() { assOver = true; }
    /// Puts it back into the pose that its point names, if any.
    void ResetSpecialIdle() const;

private:
    enum Routine { kIdle, kPatrol, kWalkBack, kNoise, kAssassin };

    const char* DefaultStateAnim() const override;
    std::string_view GetIdleName() const;
    std::string_view GetRelaxSetting() const;
    /// False if there is no path. `arrived` tells the rest.
    bool WalkTo(Vector3 target);

    Task Stand();
    Task WalkRoute();
    Task WalkBack();
    Task Seek(Noise noise);
    Task BeAssassinated(double damage, bool isDead);

    bool arrived = false;
    bool assOver = false;
};

}  // namespace nf
