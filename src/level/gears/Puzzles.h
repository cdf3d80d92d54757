// The level's puzzles and one-off mechanisms: the terminal of the one-stroke puzzle, boarded planks that only a strong
// player tears down, a slot that takes an item, the key slot and the button that together play a cutscene, a weapon
// that lies in the level, and a basketball that drops once.
#pragma once

#include <vector>

#include "engine/core/Task.h"
#include "level/gears/GearBase.h"

namespace nf {

class BoxCollider;
class KeyframePlayer;
class RigidBody;

/// Int1Arg: the key item, which the puzzle stands for. Int2Arg: the skill talents needed. Float1Arg: the tip's text.
/// Str1Arg: the puzzle, "TinyGame/OneDrawGame/<Str1Arg>". Offered only while locked; solved, it is On.
class HeiKe_Gear : public GearBase {
public:
    static constexpr const char* kPuzzleWindow = "OneDrawGameUI";
    static constexpr const char* kPuzzleFolder = "TinyGame/OneDrawGame/";

    bool CanInteract() const override { return IsLocked(); }
    InteractStyle GetInteractStyle() const override { return InteractStyle::Key; }
    int InteractTips() const override;
    InteractResult Interact() override;
    int ItemId() const override { return Arg().Int1Arg; }
    /// The puzzle is solved.
    void MatchSuccess() override;
};

/// Int1Arg: the strength talents needed. Int2Arg: the tip. Str1Arg: a one-way door that the planks' fall makes two-way.
/// Torn down, the point is Destroy, and its planks fall and are gone a few seconds later.
class ManLiMuTiao_Gear : public GearBase {
public:
    static constexpr float kCloseSeconds = 5;

    void Describe(Fields& fields) override;
    void OnProduced(LevelPoint& point) override;

    bool CanInteract() const override { return Status() != PointStatus::Destroy; }
    InteractStyle GetInteractStyle() const override { return InteractStyle::ManLiMen; }
    int InteractTips() const override { return Arg().Int2Arg; }
    InteractResult Interact() override;

private:
    void OnCreated() override;
    void OnDestroyed() override;
    Task Close();

    std::vector<Vector3> posList, rotList;
    std::vector<Handle<RigidBody>> rigidbodies;
    std::vector<Handle<SceneObject>> decos;
    TaskHandle handle = 0;
    Handle<BoxCollider> collider;
};

/// Int1Arg: the item that it takes. Int2Arg: the tip. Locked until the item is used on it; then On. A look for each
/// state, when given, shows which one it is in, so that a reader that has taken its card lights green.
class NeedItem_Gear : public GearBase {
public:
    void Describe(Fields& fields) override;
    void RecoverInstanceStatus(PointStatus status) override;

    bool CanInteract() const override { return IsLocked(); }
    InteractStyle GetInteractStyle() const override;
    int InteractTips() const override { return Arg().Int2Arg; }
    InteractResult Interact() override;
    int ItemId() const override { return Arg().Int1Arg; }
    void MatchSuccess() override;

private:
    void ShowLook(bool locked);

    Handle<SceneObject> lockedLook, openLook;
};

/// The slot of the stone key. Int1Arg: the key. Int2Arg: the tip. Locked, then Off with the key in it, then On once its
/// button has been pressed.
class HeCiYaoShi_Gear : public GearBase {
public:
    void Describe(Fields& fields) override;
    void RecoverInstanceStatus(PointStatus status) override;

    bool CanInteract() const override { return IsLocked(); }
    int InteractTips() const override { return Arg().Int2Arg; }
    InteractResult Interact() override;
    void On() override;
    int ItemId() const override { return Arg().Int1Arg; }
    void MatchSuccess() override;

private:
    Handle<SceneObject> shiTouYaoShi;
};

/// The button beside the key slot. Int1Arg: the item that makes it work. Int2Arg: the tip. Str1Arg: the key slot's
/// point. Locked, then Off; pressed with the key in its slot it plays the scene's cutscene, and is On.
class HeCiAnNiu_Gear : public GearBase {
public:
    static constexpr const char* kCutscene = "TL_Scene_Heci";
    /// Of the scene's special objects: what the button's item brings to light.
    static constexpr int kRevealed = 2;

    void RecoverInstanceStatus(PointStatus status) override;

    bool CanInteract() const override { return Status() != PointStatus::On; }
    int InteractTips() const override { return Arg().Int2Arg; }
    InteractResult Interact() override;
    void On() override;
    int ItemId() const override { return Arg().Int1Arg; }
    void MatchSuccess() override;
};

/// The cutlass that lies in the level. Used, it is the player's; once owned it is gone.
class HaiDaoWanDao_Gear : public GearBase {
public:
    static constexpr int kWeapon = 1050502;
    static constexpr int kRewardTitle = 110030;

    void RecoverInstanceStatus(PointStatus status) override;
    InteractResult Interact() override;
};

/// Any message drops the ball, once each time it is produced.
class LanQiu_Gear : public GearBase {
public:
    static constexpr const char* kDropClip = "qiu";

    void Describe(Fields& fields) override;
    void RecoverInstanceStatus(PointStatus status) override;
    void OnReceiveMessage(const MsgReceiveAction& action, const MsgUnit_Send& message,
                          Handle<LevelPoint> sender) override;
    bool HasPlayed() const { return played; }

private:
    Handle<KeyframePlayer> qiu;
    bool played = false;
};

}  // namespace nf
