// An enemy as the level sees it: what its point, the noises, the alert rings and the cutscenes need. EnemyBase fills it
// in, and overrides SetCulled() to pause and resume.
#pragma once

#include "level/points/PointBase.h"

namespace nf {

class Animator;
struct EnemyConfig;
struct NoiseConfig;

enum class EnemyState { Idle, Fight, Dead };
enum class EnterFightWay { FindValueMax, BeAttacked, Assassin, Call };

/// Whether a fight that began this way is announced by a sting and a flash.
constexpr bool IsAlarming(EnterFightWay way) {
    return way == EnterFightWay::FindValueMax || way == EnterFightWay::BeAttacked;
}

struct Noise {
    static constexpr int kFootStep = 10001;

    const NoiseConfig& Config() const;

    int configId = 0;
    Vector3 center;
};

class LevelEnemy : public PointBase {
public:
    virtual const EnemyConfig& Config() const = 0;
    bool IsBoss() const;

    virtual EnemyState EnemyStateEnum() const = 0;
    /// From 0 to 1.
    virtual float CurAlert() const = 0;
    virtual bool IsPause() const = 0;
    /// For a fresh start.
    virtual void ResetEnemy() = 0;
    virtual void OnHearSomething(const Noise& noise) = 0;

    // For cutscenes.
    virtual Handle<Animator> GetAnimator() const = 0;
    virtual void BanMove(bool ban) = 0;
    virtual void HeadBoom() = 0;
    /// Only of the kind that drains its victim.
    virtual Handle<Transform> Mouth() const { return nullptr; }
};

}  // namespace nf
