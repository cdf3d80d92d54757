// Sight. Measures where the player is, makes an idle enemy alert, and decides when a fighting one has lost them.
#pragma once

#include "enemies/modules/IEnemyModule.h"
#include "engine/core/Maths.h"

namespace nf {

class Transform;

class EnemyEyeModule : public Object, public IEnemyModule {
public:
    void OnInit() override;
    void OnUpdate(float dt) override;
    void Reset() override;
    /// It knows where the player is at this moment, even if it was called or hit from out of sight.
    void OnEnterFight();

    float GetPlayerDistance() const { return playerDistance; }
    // Level angles to the player: from where the eye looks, and from where the body faces.
    float GetPlayerAngle() const { return playerAngle; }
    float GetPlayerBodyAngle() const { return std::abs(playerBodyAngleSign); }
    /// Positive to its left.
    float GetPlayerBodySignAngle() const { return playerBodyAngleSign; }
    /// Not normalised.
    Vector3 GetPlayerDirOnPlane() const { return playerBodyDirOnPlane; }

    bool IsPlayerInRange() const;
    bool IsPlayerInFightRange() const;
    bool IsPlayerOutForceDistance() const { return !IsPlayerInFightRange(); }
    /// Whether nothing lies between the eye and the player, wherever it looks.
    bool IsRaycastHitPlayer() const;
    /// The alert that one look at the player adds.
    float GetAddFindValue() const;

    /// In a fight: the player is out of sight.
    bool FightLosePlayer = false;
    /// Where it last saw them.
    Vector3 PlayerResiduePos;

protected:
    void MeasureFromBody();

private:
    /// The cone as debug lines: green at rest, amber while it sees the player, red in a fight, with the ring beyond
    /// which the fight is given up.
    void ShowSight() const;
    void Watch();
    void Track(float dt);

    /// Looks along its up axis.
    Handle<Transform> eyeTrans;
    float playerDistance = 0, playerAngle = 0, playerBodyAngleSign = 0;
    Vector3 playerBodyDirOnPlane;
    float losePlayerTime = 0;
    double lastUpdateViewTime = 0;
};

class AiYuanYouHunEyeModule : public EnemyEyeModule {
public:
    void ForceLockPlayer(bool isLocked) { FightLosePlayer = !isLocked; }
};

/// The training dummy's. It measures, and notices nothing.
class MuZhuangGuaiEyeModule : public EnemyEyeModule {
public:
    void OnUpdate(float) override;
};

/// Whether a wall, a floor or a thing lies between two points.
bool IsViewBlocked(Vector3 from, Vector3 to);

}  // namespace nf
