// An item that lies in a level. Picking it up removes it at once, and asks the server to add it to the bag.
#pragma once

#include "level/I3DShow.h"
#include "level/points/InteractiveObj.h"
#include "level/points/PointBase.h"

namespace nf {

class LevelPointProp;

/// A prop's argument: the general slots only, which the kinds read.
class Prop_Arg : public LevelPointArg {};

class PropBase : public PointBase, public InteractiveObj, public I3DShow {
public:
    /// Items whose pick-up never opens the detail window.
    static bool NeverShowsDetail(int itemId);

    void Describe(Fields& fields) override;
    void OnProduced(LevelPoint& point) override;
    /// Culling hides the prop, through CullProp() and UnCullProp().
    void SetCulled(bool value) override;

    int UnitId() const override;
    bool CanInteract() const override { return !isPicking; }
    int Tips() const override { return tips; }
    int InteractTips() const override;
    /// Refused while the bag holds as many as it may carry; otherwise the pick-up, with its sound.
    InteractResult Interact() override;
    const ItemConfig& ShownItem() const override;
    /// The detail window has closed: runs OnPick().
    void DetailUIExitCallback() override { OnPick(); }

    /// The pick-up itself, without its sound. `isOdds` multiplies the count, as the reward of an advertisement.
    void SilenceInteract(bool isOdds);

    void CullProp();
    void UnCullProp();
    bool Culled() const { return culled; }
    bool IsPicking() const { return isPicking; }

    /// Empty until it is produced.
    Handle<LevelPointProp> Point() const { return levelPointProp; }

protected:
    /// After every pick-up that the server granted, and again when a detail window opened for it closes.
    virtual void OnPick() {}
    /// After a granted pick-up that opened no detail window.
    virtual void NotDetailUIOnPick() {}
    /// The count that a pick-up asks for: never more than the bag has room for, and never below 0.
    int CountToAsk(bool isOdds) const;

private:
    /// Values, not fields: a pooled prop may serve another point by the time the reply comes.
    /// Opens the detail window for the first find of an item that has one; says whether it did.
    bool ShowDetail(const LevelPointProp& point);
    void OnPicked(const LevelPointProp& point, int count, bool detailShown);

    int tips = 0;
    bool culled = false;
    bool isPicking = false;
    Handle<LevelPointProp> levelPointProp;
};

}  // namespace nf
