// What the animation layer needs of the actors that it animates. Each of these is implemented by an Object.
#pragma once

#include <optional>

#include "player/anim/AnimEvent.h"

namespace nf {

class AnimUnit;
class AudioSourceProxy;
class CustomAnimationComponent;
class SceneObject;
class Transform;
struct AnimUnitList;

class IAnimationOwner {
public:
    virtual ~IAnimationOwner() = default;

    virtual SceneObject& AnimatedObject() const = 0;
    virtual Handle<CustomAnimationComponent> AnimationComponent() const = 0;
    virtual AnimUnitList& GetAnimUnits() = 0;
    /// To accept the event, call `unit.RunAction(*this, event)`.
    virtual void OnReceiveAnimEvent(AnimUnit& unit, const AnimEvent& event) = 0;

    virtual void OnAnimStateEnter(const std::string& /*unitName*/) {}
    /// Another unit has taken this one's layer.
    virtual void OnAnimStateExit(const std::string& /*unitName*/) {}
};

class IPlayerAnimationOwner : public IAnimationOwner {
public:
    struct HeldWeapon {
        std::string_view detailType;  ///< The name of its WeaponDetailType.
        bool showsEmpty = false;      ///< It has "Empty" units, and its magazine is empty.
    };

    /// Nothing while the hands are empty.
    virtual std::optional<HeldWeapon> WeaponInHand() const = 0;
    /// Has the melee weapon strike.
    virtual void OnMeleeStrike(float atkAdd, int atkIdx) = 0;
};

/// An enemy's skill, as animation events reach it.
class IAnimEventSkill {
public:
    virtual ~IAnimEventSkill() = default;

    virtual void OnReceiveCustomEvent(const std::string& param) = 0;
    virtual void OnReceiveDamageEvent(bool start, const std::string& weaponName) = 0;
    virtual void OnReceiveTurnEvent(bool start, float turnSpeed) = 0;
    virtual void OnReceiveFxEvent(const std::string& effName, int pointIdx, bool isForceDestroy, bool isFollow,
                                  AnimEventStartType startType) = 0;
    /// Empty if no sound plays.
    virtual Handle<AudioSourceProxy> OnPlayAudio(const std::string& name, Handle<Transform> at, bool isForceDestroy,
                                                 bool isFollow, bool loop) = 0;
};

class IEnemyAnimationOwner : public IAnimationOwner {
public:
    /// Empty unless a skill is being released.
    virtual Handle<IAnimEventSkill> ReleasedSkill() const = 0;
    /// Whether it is in its fight state.
    virtual bool IsFighting() const = 0;
    /// Has its move module turn to where its eye module last saw the player, on the ground plane.
    virtual void TurnTowardsPlayer() = 0;
    virtual Handle<Transform> GetPoint(int index) const = 0;
    virtual Handle<Transform> CenterTransform() const = 0;
    /// Empty if no sound plays.
    virtual Handle<AudioSourceProxy> OnPlayNormalAudio(const std::string& name, Handle<Transform> at, bool follow) = 0;
};

}  // namespace nf
