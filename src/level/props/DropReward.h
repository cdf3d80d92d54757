// An enemy's loot: an item or a piece of armour under a column of light in the colour of its quality. LevelCore spawns
// drops from a pool, and sends the request that picks one up.
#pragma once

#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "level/I3DShow.h"
#include "level/points/InteractiveObj.h"

namespace protos {
class DropItem;
}

namespace nf {

class RigidBody;

class DropReward : public Component, public InteractiveObj, public I3DShow {
public:
    void Describe(Fields& fields) override;

    /// Throws it into the air from there. It can be picked up once it lies still.
    void Gen(const protos::DropItem& drop, Vector3 position);
    /// Makes it that drop, lying where it is.
    void Recover(const protos::DropItem& drop);
    /// It lies still: physics lets go of it, and it can be picked up.
    void Stop();

    int Uuid() const { return uuid; }
    /// Of an item or a piece of armour.
    int PropId() const { return propId; }
    int PropNum() const { return propNum; }
    /// Which of the light columns shows the drop's quality.
    static int ColumnOf(int propId);

    int UnitId() const override { return -1; }
    bool CanInteract() const override { return canInteract && !isPicking; }
    int InteractTips() const override;
    /// Refused while the bag or the armour has no room; otherwise asks the level to pick it up.
    InteractResult Interact() override;
    const ItemConfig& ShownItem() const override;

private:
    void OnCreated() override;
    void OnDestroyed() override;
    Task Throw(Random random);

    /// One per quality, in quality order.
    std::vector<Handle<SceneObject>> dropGuangZhu;
    /// The least and the most tilt of the throw, in degrees, and its least and most force.
    Vector2 genAngle{10, 30};
    Vector2 genForce{150, 250};

    int uuid = 0;
    int propId = 0;
    int propNum = 0;
    Handle<RigidBody> body;
    bool canInteract = true;
    bool isPicking = false;
    TaskHandle genHandle = 0;
};

}  // namespace nf
