// The base of every mechanism in a level. By itself it can be tapped, and passes on what happens to it as messages.
#pragma once

#include "level/gears/GearType.h"
#include "level/points/InteractiveObj.h"
#include "level/points/PointBase.h"

namespace nf {

class EnemyBase;
class LevelPointGear;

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
    /// Culling hides the gear's object, through CullGear() and UnCullGear().
    void SetCulled(bool value) override;

    int UnitId() const final;
    bool CanClick() const final { return true; }
    /// Sends the motion Interact and the event OnInteractGear.
    InteractResult Interact() override;

    int ItemId() const override { return itemId; }
    /// Kinds apply the key here, after this.
    void MatchSuccess() override;

    virtual bool IsDoor() const { return false; }
    /// A fighting enemy has run into it.
    virtual void InteractEnemy(EnemyBase&) {}

    /// Both do nothing if the gear is already so.
    void CullGear();
    void UnCullGear();
    bool Culled() const { return culled; }

    // What messages, taps and keys ask of a gear. Here they send their motion, and change no status.
    virtual void On();
    virtual void Off();
    virtual void Unlock();

    bool IsLocked() const;
    /// The point's status; Show if it has none.
    PointStatus Status() const;
    /// Through the point, so that the level save keeps it.
    void SetStatus(PointStatus status) const;
    /// Empty until it is produced.
    Handle<LevelPointGear> Point() const { return levelPointGear; }

    /// While an opening or closing animation runs. Animated kinds ignore On() and Off() meanwhile.
    bool IsAnimating = false;
    /// Whether an open container can no longer be used.
    bool AnimatingBanInteract = false;

protected:
    /// Opens the bag if it holds the key. The gear's tip shows either way.
    virtual InteractResult InteractLockLogic();

private:
    GearType gearType = GearType::None;
    int itemId = 0;
    bool culled = false;
    Handle<LevelPointGear> levelPointGear;
};

}  // namespace nf
