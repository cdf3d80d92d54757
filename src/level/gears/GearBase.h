// The base of every mechanism in a level. By itself it can be tapped, and passes on what happens to it as messages.
#pragma once

#include "level/gears/GearType.h"
#include "level/points/InteractiveObj.h"
#include "level/points/PointBase.h"

namespace nf {

class EnemyBase;

/// A lock, as the bag window sees it.
class IGearMatch {
public:
    virtual ~IGearMatch() = default;

    /// The key.
    virtual int ItemId() const = 0;
    /// The player has used the key.
    virtual void MatchSuccess() = 0;
};

/// Instances are pooled and go from point to point, so a kind sets its whole look in RecoverInstanceStatus().
class GearBase : public PointBase, public InteractiveObj, public IGearMatch {
public:
    void Describe(Fields& fields) override;

    void OnProduced(LevelPoint& point) override;
    void OnReceiveMessage(const MsgReceiveAction& action, const MsgUnit_Send& message,
                          Handle<LevelPoint> sender) override;

    int UnitId() const final;
    InteractResult Interact() override;

    int ItemId() const override { return itemId; }
    void MatchSuccess() override;

    virtual bool IsDoor() const { return false; }
    /// A fighting enemy has run into it.
    virtual void InteractEnemy(EnemyBase&) {}

    void CullGear();
    void UnCullGear();

    // What messages, taps and keys ask of a gear. Here they send their motion, and change no status.
    virtual void On();
    virtual void Off();
    virtual void Unlock();

    bool IsLocked() const;

protected:
    /// Opens the bag if it holds the key. The gear's tip shows either way.
    virtual InteractResult InteractLockLogic();

private:
    int itemId = 0;
    bool culled = false;
};

}  // namespace nf
