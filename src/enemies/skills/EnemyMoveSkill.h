// How an enemy closes in: it turns to the path, and follows it until it is near enough or its time is up. It needs no
// stages, and does not tire.
#pragma once

#include <optional>

#include "enemies/skills/EnemySkillBase.h"

namespace nf {

class EnemyMoveSkill : public EnemySkillBase {
public:
    void Describe(Fields& fields) override;
    void Validate() override;

    EnemySkillType SkillType() const override { return EnemySkillType::Move; }
    bool IsInRange(float distance, float angleSign, PathStatus path) const override;
    void UpdateWeight(float totalPerfectDistance, float totalPerfectAngle) override;
    void OnRelease(int) override { ReleaseWith(Approach()); }
    void OnUpdate(float dt) override;

private:
    void ClearSkill() override;
    Task Approach();
    /// Nothing if it sets off without turning.
    std::optional<Vector3> StartDirection() const;
    /// False once the move is over.
    bool Advance();

    float stopDistance = 0;
    /// Counted by OnUpdate(), and so over in half as many seconds.
    float maxReleaseTime = 0;
    EnemyMoveStyle moveStyle = EnemyMoveStyle::Walk;
    bool banEnterRotate = false;
    /// It stands while it turns, for as long as that takes.
    bool rotateIdleAnim = false;

    float releaseTime = 0;
    double lastPathTime = 0;
    /// When the path that is followed was found, and to where the player stood then.
    double pathFoundTime = 0;
    Vector3 pathTarget;
};

}  // namespace nf
