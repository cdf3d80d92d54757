// The four kinds of level point: gears, props, characters and enemies.
#pragma once

#include "level/points/GearType.h"
#include "level/points/LevelPoint.h"

namespace nf {

class LevelEnemy;

class LevelPointGear : public LevelPoint {
public:
    void Describe(Fields& fields) override;
    std::string InstancePath() const override;

    GearType gearType = GearType::None;

private:
    bool Obeys(PointAction) const override { return true; }
};

class LevelPointProp : public LevelPoint {
public:
    void Describe(Fields& fields) override;
    /// A prop that can be had only once, and has been, is destroyed instead.
    void LoadInstance() override;
    std::string InstancePath() const override;
    bool CanTip() const override;

    int propId = 0;
    int propNum = 1;
    int propType = 0;
    float propGetOdds = 1;
};

class LevelPointNPC : public LevelPoint {
public:
    void Describe(Fields& fields) override;
    std::string InstancePath() const override;

    std::string npcName;
    int npcId = 0;

private:
    bool Obeys(PointAction action) const override;
    bool CanCull() const override { return false; }
};

struct PatrolPoint {
    void Describe(Fields& fields);

    Vector3 lPos;  ///< In the space of its PatrolGroup.
    float stayTime = 0;
};

/// An enemy's route.
class PatrolGroup : public Component {
public:
    void Describe(Fields& fields) override;

    bool isLoop = false;
    std::vector<PatrolPoint> points;
};

class LevelPointEnemy : public LevelPoint {
public:
    void Describe(Fields& fields) override;
    void Validate() override;
    void AfterLoadInstance() override;
    /// Without force, an enemy that has noticed the player stays.
    void UnloadInstance(bool force) override;
    std::string InstancePath() const override;
    /// A hidden boss shows itself when the player comes.
    void OnTriggerEnter(Collider& other) override;

    /// Empty unless it is loaded.
    Handle<LevelEnemy> EnemyIns() const;
    void ResetEnemy();
    Handle<PatrolGroup> GetPatrol() const { return patrolGroup; }
    void UseSpecialAnim(bool use) { useSpecialAnim = use; }
    bool HaveSpecialAnim() const { return !specialIdleName.empty(); }

    int enemyId = 0;
    int enemyLevel = 1;
    bool playRelax = true;
    Vector2 relaxCDRange{5, 8};  ///< The shortest and the longest pause between two relaxations, in seconds.
    bool useSpecialAnim = false;
    std::string specialIdleName, specialIdleAlertName;
    int boss1Stage = 0;
    bool lockHp1 = false;

private:
    bool CanCull() const override;
    void RecoverStatus() override;

    Handle<PatrolGroup> patrolGroup;
    bool borned = false;
};

}  // namespace nf
