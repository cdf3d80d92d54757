// An item that lies in a level. Picking it up removes it at once, and asks the server to add it to the bag.
#pragma once

#include "level/I3DShow.h"
#include "level/InteractiveObj.h"
#include "level/points/PointBase.h"

namespace nf {

class LevelPointProp;

class PropBase : public PointBase, public InteractiveObj, public I3DShow {
public:
    void Describe(Fields& fields) override;
    void OnProduced(LevelPoint& point) override;

    int UnitId() const override;
    InteractResult Interact() override;
    const ItemConfig& ShownItem() const override;

    /// The pick-up itself, without its sound. `isOdds` multiplies the count, as the reward of an advertisement.
    void SilenceInteract(bool isOdds);

    void CullProp();
    void UnCullProp();
};

}  // namespace nf
