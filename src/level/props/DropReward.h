// An enemy's loot: an item or a piece of armour under a column of light in the colour of its quality. LevelCore spawns
// drops from a pool, and sends the request that picks one up.
#pragma once

#include "engine/core/Maths.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "level/I3DShow.h"
#include "level/InteractiveObj.h"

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

    int Uuid() const { return uuid; }
    /// Of an item or a piece of armour.
    int PropId() const { return propId; }

    InteractResult Interact() override;
    const ItemConfig& ShownItem() const override;

private:
    int uuid = 0;
    int propId = 0;
};

}  // namespace nf
