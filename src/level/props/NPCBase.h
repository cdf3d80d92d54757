// The people of a level who talk to the player. A tap fades to black, puts the player where they stand to listen, and
// opens the talk panel with this character's lines; the character idles, gestures and moves its mouth meanwhile.
#pragma once

#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Task.h"
#include "level/points/InteractiveObj.h"
#include "level/points/PointBase.h"

namespace nf {

class Animator;
class AnimationLayer;
class Transform;

/// One entry of a step: a spoken line, or one choice and the reply to it.
struct NPCTalkOptions {
    void Describe(Fields& fields);

    /// 0 in a step's first entry makes the step a plain line; otherwise the text of the choice's label.
    int option = 0;
    /// The text of the line, or of the reply.
    int talk = 0;
    /// The mouth moves while the text is typed.
    bool mouse = false;
    /// Into the character's npcMotions; below 0 for none.
    int motion = -1;
    /// A voice to play with the text; empty for none.
    std::string audioName;
};

/// One step of a conversation.
struct NPCTalkArg {
    void Describe(Fields& fields);

    std::vector<NPCTalkOptions> options;
};

/// Float1Arg: how many degrees the player looks up while listening. Bool1Arg: the character belongs to a pick-up-and-
/// talk challenge.
class NPC_Arg : public LevelPointArg {
public:
    NPC_Arg() { MapLayer = -1; }
    void Describe(Fields& fields) override;
    /// Puts the character's listening spot where the level says.
    void Recover_ToIns(LevelPoint& point) override;

    Vector3 playerPos, playerRot;
    std::vector<NPCTalkArg> allTalks;
    /// Said once the first conversation is over. May be empty, and then allTalks is said again.
    std::vector<NPCTalkArg> nextTalks;
};

/// A clip, and how long it takes to fade in.
struct NPCClip {
    void Describe(Fields& fields);

    ClipPtr clip;
    float fade = 0.2f;
};

class NPCBase : public PointBase, public InteractiveObj {
public:
    static constexpr float kFadeOutSeconds = 1, kFadeInSeconds = 0.5f;

    void Describe(Fields& fields) override;

    int UnitId() const override;
    bool CanInteract() const override { return true; }
    InteractStyle GetInteractStyle() const override { return InteractStyle::NPC; }
    bool CanClick() const override { return true; }
    int Tips() const override { return tips; }
    int InteractTips() const override { return interactTips; }
    /// Starts the conversation, which goes on while the game is paused.
    InteractResult Interact() override;

    /// The lines of this conversation: the later ones once the character has been talked to.
    const std::vector<NPCTalkArg>& GetTalkList() const;
    /// A body motion of npcMotions, which the idle waits for. An index out of range plays nothing.
    void PlayMotion(int index);
    void PlayMouse();
    void StopMouse();

    const Handle<Transform>& PlayerPos() const { return playerPos; }
    /// Whether a body motion is playing.
    bool IsInMotion() const { return Scheduler::IsRunning(motionHandle); }

private:
    void OnCreated() override;
    void OnDestroyed() override;
    std::string Tag() const;

    Task Talk();
    Task Idle();
    Task Motion(int index);

    int tips = 0, interactTips = 0;
    Handle<Transform> playerPos;
    Handle<Animator> animComponent;
    NPCClip idleClip, relaxClip;
    Vector2 idleTimeRange{6, 12};
    std::vector<NPCClip> npcMotions;
    NPCClip mouseMotion;

    Handle<AnimationLayer> layer0, layer1;
    TaskHandle idleHandle = 0, motionHandle = 0;
};

}  // namespace nf
