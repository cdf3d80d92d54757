// Moves and turns an enemy. The path only says which way to face; the speed is the root motion of whatever plays.
#pragma once

#include "enemies/EnemyEnums.h"
#include "enemies/modules/IEnemyModule.h"
#include "engine/core/Delegate.h"
#include "engine/navigation/Navigation.h"

namespace nf {

class CharacterMover;
class PathAgentPhysics;
enum class ForceMode;

class EnemyMoveModule : public Object, public IEnemyModule {
public:
    /// Sets the mover's velocity for a step of that many seconds.
    using CustomMove = Action<CharacterMover&, float>;

    void OnInit() override;
    void OnUpdate(float dt) override;
    void Reset() override;

    /// Turns that way over the next frames. Zero keeps the turn as it is.
    void SetRotateDir(Vector3 dir) { rotateDirTarget = dir; }
    /// At once.
    void SetRotation(Vector3 dir);
    void ForceStopRotate();
    /// As of the last update.
    bool RotateOver() const { return rotateOver; }
    void UpdateRotateOver();
    /// Degrees within which a turn is over.
    virtual float RotateError() const { return rotateError; }
    void SetRotateError(float degrees) { rotateError = degrees; }

    /// Calls back on arrival, or at once if there is no path. Returns whether there is one.
    bool MoveNav(Vector3 pos, EnemyMoveStyle style, Action<> callback = {});
    /// Whether the path of the last MoveNav() is still being followed.
    bool IsNavMoving() const;
    /// How far the enemy has to go to the player: along the path when one leads all the way there, for a wall between
    /// them does not bring the player within reach; else in a straight line.
    float PlayerReach(PathStatus path) const;
    void StopMove();
    void MoveToImmediate(Vector3 position);
    PathStatus CalculatePath(Vector3 targetPos);
    Vector3 GetFirstPathPoint() const;
    Vector3 GetSecondPathPoint() const;

    void AddForce(Vector3 force, ForceMode mode);
    /// Where it goes while its animation stays in place.
    void SetCustomMoveDir(Vector3 dir) { customMoveDir = dir; }
    /// Takes the place of root motion and gravity. An empty one gives them back.
    void SetCustomMoveAction(CustomMove step) { customMove = std::move(step); }
    void ConstrainToGround(bool enable);
    /// It still turns.
    void BanMove(bool ban);
    /// For one that will not be updated again, and so would hang where it is.
    void DropToGround();

    CharacterMover& Mover() const { return *characterMovement; }

private:
    void PlayLocomotion() const;
    void Move(float dt);
    /// The animation's speed, in the direction that the path follower gives.
    Vector3 AlongPath(Vector3 rootVelocity) const;
    /// The velocity without the stride that would carry a fighting enemy into the player's capsule, or a blow nearer
    /// than it is struck from.
    Vector3 ShortOfPlayer(Vector3 velocity) const;
    /// Metres between the centres from which the blow being struck reaches best; 0 while none is.
    float StrikingDistance() const;
    Vector3 AirVelocity(Vector3 desired, float dt) const;

    Handle<PathAgentPhysics> navAgent;
    Handle<CharacterMover> characterMovement;
    EnemyMoveStyle moveStyle = EnemyMoveStyle::Walk;
    Vector3 rotateDirTarget;
    float rotateError = 10;
    bool rotateOver = false;
    Vector3 customMoveDir;
    CustomMove customMove;
};

/// Aims more finely.
class QingJieZheMoveModule : public EnemyMoveModule {
public:
    float RotateError() const override { return 2; }
};

}  // namespace nf
