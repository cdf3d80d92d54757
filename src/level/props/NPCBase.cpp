/*
 * Animates a talking character and stages the start of a conversation. Idle loops on the base
 * layer and gives way to Motion, while the mouth plays on a second, additive layer. Interact
 * starts Talk, which pauses the game, moves the player behind a black mask, opens the panel and
 * marks the point On. That status is what GetTalkList later reads to choose between first and
 * later lines. The tasks run in real time, so the pause does not stop them.
 */
#include "level/props/NPCBase.h"

#include "engine/animation/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/EventTool.h"
#include "framework/TimeTools.h"
#include "framework/ui/UIBlackMask.h"
#include "framework/ui/UITools.h"
#include "ingame_ui/talk/NPCTalkUI.h"
#include "level/CameraCore.h"
#include "level/ChallengeHandlerBase.h"
#include "level/LevelCore.h"
#include "level/points/LevelPoint.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"

namespace nf {
namespace {

/// Between the idle and a relaxed idle or a motion, in seconds from nothing to full.
constexpr float kMotionFade = 0.2f;

// A state that no longer exists counts as over, so that no task waits for it forever.
bool IsOverOrGone(const Handle<AnimationState>& state) {
    return !state || state->IsOver();
}

}  // namespace

void NPCTalkOptions::Describe(Fields& fields) {
    fields.Optional("option", option);
    fields.Optional("talk", talk);
    fields.Optional("mouse", mouse);
    fields.Optional("motion", motion);
    fields.Optional("audioName", audioName);
}

void NPCTalkArg::Describe(Fields& fields) {
    fields.Optional("options", options);
}

void NPC_Arg::Describe(Fields& fields) {
    LevelPointArg::Describe(fields);
    fields.Optional("playerPos", playerPos);
    fields.Optional("playerRot", playerRot);
    fields.Optional("allTalks", allTalks);
    fields.Optional("nextTalks", nextTalks);
}

// Does nothing if the point's instance is no NPCBase or has no listening spot.
void NPC_Arg::Recover_ToIns(LevelPoint& point) {
    const Handle<NPCBase> npc = point.Instance<NPCBase>();
    if (!npc || !npc->PlayerPos()) return;
    npc->PlayerPos()->SetPosition(playerPos);
    npc->PlayerPos()->SetEuler(playerRot);
}

void NPCClip::Describe(Fields& fields) {
    fields.Optional("clip", clip);
    fields.Optional("fade", fade);
}

void NPCBase::Describe(Fields& fields) {
    PointBase::Describe(fields);
    fields.Optional("Tips", tips);
    fields.Optional("InteractTips", interactTips);
    fields.Required("playerPos", playerPos);
    fields.Optional("animComponent", animComponent);
    fields.Optional("idleClip", idleClip);
    fields.Optional("relaxClip", relaxClip);
    fields.Optional("idleTimeRange", idleTimeRange);
    fields.Optional("npcMotions", npcMotions);
    fields.Optional("mouseMotion", mouseMotion);
}

void NPCBase::OnCreated() {
    // Without an animator both layers stay empty, which PlayMotion, PlayMouse and StopMouse check
    // for.
    if (!animComponent) return;
    layer0 = &animComponent->Layer(0);
    layer1 = &animComponent->Layer(1);
    // Additive, so the mouth moves on top of the body's pose instead of replacing it.
    layer1->additive = true;
    if (idleClip.clip) idleHandle = Scheduler::Start(Idle(), TaskOptions{.stage = TaskStage::RealTime, .tag = Tag()});
}

void NPCBase::OnDestroyed() {
    Scheduler::StopTag(Tag());
}

// The address is unique among living objects, so StopTag ends this character's idle and motion and
// no one else's.
std::string NPCBase::Tag() const {
    return std::to_string(reinterpret_cast<uintptr_t>(this));
}

int NPCBase::UnitId() const {
    return owner ? owner->PointId() : -1;
}

InteractResult NPCBase::Interact() {
    Scheduler::Start(Talk(), TaskStage::RealTime);
    return InteractResult::Success;
}

Task NPCBase::Talk() {
    // Paired with Continue at the end of this task, with the same object as the key.
    TimeTools::Pause(this);
    if (const Handle<UIBlackMask> mask = UITools::Mask()) mask->TweenBlack(kFadeOutSeconds);
    // The wait lasts as long as the fade, so the player is moved only once the screen is black.
    co_await Seconds(kFadeOutSeconds);

    if (const Handle<PlayerCharacterCtrl> ctrl = PlayerCore::Ins().PlayerCtrl()) {
        ctrl->ForceStandUp();
        PlayerCore::Ins().PlayerTransport(playerPos->Position(), playerPos->Rotation());
        if (ctrl->CameraPivotTransform()) {
            // The sign is turned because a negative pitch looks up: a Float1Arg of 10 becomes -10
            // degrees.
            ctrl->CameraPivotTransform()->SetLocalRotation(FromEuler({-Arg().Float1Arg, 0, 0}));
        }
    }
    CameraCore::Ins().HidePlayerCamera(true);
    EventTool::Send(EventKey::OnHideGameUI);
    co_await NextFrame();

    if (const Handle<UIBlackMask> mask = UITools::Mask()) mask->TweenClear(kFadeInSeconds);
    co_await Seconds(kFadeInSeconds);

    EventTool::Send(EventKey::OnInteractNPC, Handle<NPCBase>(this));
    if (const Handle<NPCTalkUI> panel = UITools::NPCTalk()) panel->Show(*this);
    // From here on GetTalkList can answer with nextTalks. Set after Show, so that lines read while
    // the panel opens are still those of this conversation.
    if (owner) owner->SetStatus(PointStatus::On);
    TimeTools::Continue(this);
}

// The result refers to the point's own argument, not to a copy. Outside a challenge, nextTalks
// needs both the status On and at least one step; a character without an owner says allTalks.
const std::vector<NPCTalkArg>& NPCBase::GetTalkList() const {
    // A character of a pick-up-and-talk challenge goes by the challenge; until one runs, it says its first lines.
    const NPC_Arg& arg = Arg<NPC_Arg>();
    if (arg.Bool1Arg) {
        const auto* challenge =
            dynamic_cast<const ChallengeHandler_PickUpTalkNPC*>(LevelCore::Ins().ChallengeHandler().Get());
        return challenge && challenge->pickUped ? arg.nextTalks : arg.allTalks;
    }
    const bool talkedTo = owner && owner->CurStatus() == PointStatus::On;
    return talkedTo && !arg.nextTalks.empty() ? arg.nextTalks : arg.allTalks;
}

void NPCBase::PlayMotion(int index) {
    // The negative check comes first because -1 cast to size_t would be a huge number.
    if (index < 0 || static_cast<size_t>(index) >= npcMotions.size() || !layer0) return;
    // Only one motion runs at a time; a new one replaces the old.
    Scheduler::Stop(motionHandle);
    motionHandle = Scheduler::Start(Motion(index), TaskOptions{.stage = TaskStage::RealTime, .tag = Tag()});
}

Task NPCBase::Motion(int index) {
    // Idle plays its clip on the same layer every frame and would cut the motion short.
    Scheduler::Pause(idleHandle);
    const NPCClip& motion = npcMotions[static_cast<size_t>(index)];
    Handle<AnimationState> state;
    if (motion.clip) state = layer0->Play(motion.clip, kMotionFade);
    // An entry without a clip leaves the state empty, so the wait ends at once and the idle
    // resumes.
    co_await Until([state] { return IsOverOrGone(state); });
    Scheduler::Resume(idleHandle);
}

void NPCBase::PlayMouse() {
    if (mouseMotion.clip && layer1) layer1->Play(mouseMotion.clip, mouseMotion.fade);
}

void NPCBase::StopMouse() {
    if (layer1) layer1->Stop(mouseMotion.fade);
}

// Endless; ended through the tag in OnDestroyed. With the default range of 6 to 12, a draw of 8
// brings the relaxed clip once more than 8 seconds have added up, and then a new pause is drawn.
Task NPCBase::Idle() {
    const auto draw = [this] { return Random::Shared().Range(idleTimeRange.x, idleTimeRange.y); };
    float time = draw(), elapsed = 0;
    while (true) {
        // Repeated on every pass, which also brings the idle back after a relaxation or a motion.
        layer0->Play(idleClip.clip, idleClip.fade);
        elapsed += TimeTools::DeltaTime();
        // Without a relaxed clip this branch is never taken and the idle simply goes on.
        if (elapsed > time && relaxClip.clip) {
            const Handle<AnimationState> relax = layer0->Play(relaxClip.clip, kMotionFade);
            co_await Until([relax] { return IsOverOrGone(relax); });
            time = draw();
            elapsed = 0;
        } else {
            co_await NextFrame();
        }
    }
}

}  // namespace nf
