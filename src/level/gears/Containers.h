// Gears that hide another point, as a rule an item, until they are opened: by a key, by an advertisement, by touch, or
// by breaking them. Int1Arg of each names the point inside.
#pragma once

#include <vector>

#include "enemies/IHurtObject.h"
#include "engine/animation/Tween.h"
#include "level/gears/GearBase.h"

namespace nf {

class Collider;
class PropBase;
class RigidBody;

class Container_Gear : public GearBase {
public:
    /// Open closes, closed opens, locked takes the key road.
    InteractResult Interact() override;
    /// Once every point of an area has its behaviour.
    virtual void OnLevelUnitParentLoadOver(int levelId);

    /// Shows or hides what it holds, if that is still there to take.
    void ShowContain(bool show) const;
    /// Empty if it holds nothing, or that point is unknown.
    Handle<LevelPoint> ContainedPoint() const;
    /// The prop inside, if it is there to take.
    Handle<PropBase> ContainedProp() const;

protected:
    bool IsOwnLevel(int levelId) const;
    void OnCreated() override;
    void OnDestroyed() override;
};

/// What the three key containers share: a lid or a door that turns open, and a key named by its argument.
class KeyContainer : public Container_Gear {
public:
    void Describe(Fields& fields) override;
    void RecoverInstanceStatus(PointStatus status) override;
    bool CanInteract() const override;
    InteractStyle GetInteractStyle() const override;
    void On() override;
    void MatchSuccess() override;

protected:
    KeyContainer(Vector3 openEuler, bool sounds, bool opensStatus)
        : openEuler(openEuler), sounds(sounds), opensStatus(opensStatus) {}

    Handle<Transform> animObj;

private:
    Vector3 openEuler;
    /// Whether opening plays "Xiangzikaiqi", and whether On() itself sets the status On.
    bool sounds, opensStatus;
    Tween openTween;
};

/// The safe. Str1Arg: the key, as text. Int2Arg: the tip.
class BaoXianXiang_Gear : public KeyContainer {
public:
    BaoXianXiang_Gear() : KeyContainer({0, -135, 0}, false, true) {}
    int ItemId() const override;
    int InteractTips() const override { return Arg().Int2Arg; }
};

/// The strange box: its lid turns up. Str1Arg: the key, as text. Int2Arg: the tip.
class QiGuaiXiang_Gear : public KeyContainer {
public:
    QiGuaiXiang_Gear() : KeyContainer({-135, 0, 0}, true, false) {}
    int ItemId() const override;
    int InteractTips() const override { return Arg().Int2Arg; }
};

/// A body bag, cut open with a knife. Int2Arg: the knife. Str1Arg: the tip, as text.
class ShiTi_Gear : public Container_Gear {
public:
    void Describe(Fields& fields) override;
    void RecoverInstanceStatus(PointStatus status) override;
    bool CanInteract() const override { return IsLocked(); }
    InteractStyle GetInteractStyle() const override { return InteractStyle::Dao; }
    int InteractTips() const override;
    void On() override;
    int ItemId() const override { return Arg().Int2Arg; }
    void MatchSuccess() override;

private:
    Handle<SceneObject> shiTiClose, shiTiOpen;
};

/// A chest that offers more of its prop for watching an advertisement.
class GuangGaoBaoXiang_Gear : public Container_Gear {
public:
    void Describe(Fields& fields) override;
    void RecoverInstanceStatus(PointStatus status) override;
    bool CanInteract() const override;
    InteractResult Interact() override;
    void On() override;

private:
    void Take(bool isOdds);

    Handle<Transform> animObj;
    Tween openTween;
};

/// The advertisement chest's record in the level data. The chest itself reads only Int1Arg.
class GuangGaoBaoXiangArg : public LevelPointArg {
public:
    void Describe(Fields& fields) override;

    std::vector<std::vector<int>> rewards;
    int multi = 0;
};

/// A chest that floats on the water, collected by touching it.
class PiaoFuBaoXiang_Gear : public Container_Gear {
public:
    void Describe(Fields& fields) override;
    InteractResult Interact() override;
    void OnLevelUnitParentLoadOver(int levelId) override;
    void OnTriggerEnter(Collider& other) override;

private:
    Handle<SceneObject> hide1, hide2;
};

/// Breaks when it is hit, and shows what it held.
class CanBreak_Gear : public Container_Gear, public IHurtObject {
public:
    void Describe(Fields& fields) override;
    void OnProduced(LevelPoint& point) override;
    void OnLevelUnitParentLoadOver(int levelId) override;

    void OnHurt(ToEnemyDamage damage) override;
    EHurtMaterial HurtMaterial() const override { return EHurtMaterial::Wood; }
    Transform& HurtTransform() const override { return GetTransform(); }
    bool IsBreaking() const { return breaking; }

protected:
    virtual void Boom() {}

    std::vector<Handle<RigidBody>> pieces;

private:
    void OnDestroyed() override;
    Task Close();

    float destroyTime = 3;
    float addedForce = 300;
    TaskHandle closeHandle = 0;
    bool breaking = false;
};

/// The wooden crate.
class PoSuiMuXiang_Gear : public CanBreak_Gear {
public:
    void Describe(Fields& fields) override;
    void OnProduced(LevelPoint& point) override;
    bool CanInteract() const override { return Status() == PointStatus::Show; }
    InteractStyle GetInteractStyle() const override { return InteractStyle::Survey; }

protected:
    void Boom() override;

private:
    Handle<SceneObject> xingxing;
};

}  // namespace nf
