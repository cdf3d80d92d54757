// The behaviour of a level point: the root component of a gear, prop, character or enemy. Instances are pooled, so one
// serves many points in turn and restores itself from each point's status and argument.
#pragma once

#include "engine/scene/Component.h"
#include "level/points/LevelMessages.h"
#include "level/points/LevelPointArg.h"

namespace nf {

class PointBase : public Component {
public:
    /// The instance is active, and stands at its point. An override calls this before it uses Owner() or Arg().
    virtual void OnProduced(LevelPoint& point);
    /// Follows OnProduced(), to restore the look of an open door or an emptied chest.
    virtual void RecoverInstanceStatus(PointStatus) {}
    /// Before it goes back to the pool.
    virtual void OnRecycle() {}
    /// Every frame in which game time runs, also while it is hidden or culled.
    virtual void OnPointUpdate(float /*dt*/) {}
    /// One action of a message, after the point has applied it to its own status. `sender` may be empty.
    virtual void OnReceiveMessage(const MsgReceiveAction&, const MsgUnit_Send& /*message*/,
                                  Handle<LevelPoint> /*sender*/) {}
    /// Told every frame whether the player is too far away. By default a change switches the object off or on.
    virtual void SetCulled(bool value);
    bool IsCulled() const { return culled; }
    /// Kept out of sight by the closed container that holds it, so that coming near does not show it again.
    void SetShutAway(bool value) { shutAway = value; }
    bool IsShutAway() const { return shutAway; }

    /// The point that it serves, or served last.
    Handle<LevelPoint> Owner() const { return owner; }
    /// The point's own record, not a copy. Throws if it is no T.
    template <class T = LevelPointArg>
    T& Arg() const {
        T* record = dynamic_cast<T*>(arg.Get());
        if (!record) Fail("{} needs an argument of the class {}", Label(), TypeName(typeid(T)));
        return *record;
    }

    /// Has the point send its messages for that motion.
    void Send(PointMotion motion) const;

protected:
    Handle<LevelPoint> owner;

private:
    Ref<LevelPointArg> arg;
    bool culled = false;
    bool shutAway = false;
};

}  // namespace nf
