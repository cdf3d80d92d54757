/*
 * The kinds of cutscene differ from TimelineBase in the signals they add, in how they start and in
 * what they do at the end. The base PlayEnemy() only holds the game, so an override has to take
 * the player or the view and call Play() itself. OnEnded() runs on completion and on a skip alike,
 * after the cutscene is recycled and before the finish action, so what follows finds the player
 * already moved. The mask and audio components at the end of the file are helpers that act when
 * they are enabled, disabled or created.
 */
#include "level/cutscenes/TimelineKinds.h"

#include "engine/animation/CutscenePlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/Types.h"
#include "framework/audio/AudioCore.h"
#include "framework/ui/UIBlackMask.h"
#include "framework/ui/UITools.h"
#include "ingame_ui/GameUI.h"
#include "level/CameraCore.h"
#include "level/ParticleCore.h"
#include "level/TheLevel.h"
#include "level/cutscenes/TimelineCore.h"
#include "level/points/LevelEnemy.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"

namespace nf {
namespace {

constexpr const char* kEffectChild = "Fx";
constexpr float kBoomFadeSeconds = 0.5f;
constexpr int kAssMonsterSpot = 7, kMeleeTeachSpot = 6, kShotTeachSpot = 8;
constexpr Vector3 kAssMonsterEuler{0, 116.576f, 0};

/// Where the next part of the game begins. Nothing without a player.
void PutPlayer(Vector3 position, Quaternion rotation) {
    if (PlayerCore::Ins().Player()) PlayerCore::Ins().PlayerTransport(position, rotation);
}

void PutPlayerAt(int specialObject) {
    // Tested before the lookup, so that without a player the scene need not have the spot.
    if (!PlayerCore::Ins().Player()) return;
    const Transform& spot = LevelContainer::SpecialObject(specialObject).GetTransform();
    PutPlayer(spot.Position(), spot.Rotation());
}

}  // namespace

void TimelineEnemy::Describe(Fields& fields) {
    TimelineBase::Describe(fields);
    // The cutscene's signals reach the methods by these strings, so they must match the names that
    // it sends.
    fields.Method("AiYuanYouHunEffectOn", this, &TimelineEnemy::AiYuanYouHunEffectOn);
    fields.Method("AiYuanYouHunEffectOff", this, &TimelineEnemy::AiYuanYouHunEffectOff);
    fields.Method("HeadBoom", this, &TimelineEnemy::HeadBoom);
}

void TimelineEnemy::PlayEnemy(Handle<LevelEnemy> who, Action<> finish) {
    // Kept for the signals and for OnEnded(), which releases the enemy again.
    enemy = who;
    TimelineBase::PlayEnemy(who, std::move(finish));
    if (enemy) {
        // Bound before Play(), so that the enemy follows its track from the start. Without an
        // enemy the cutscene still plays, where it was spawned.
        BindEnemyAnim(*enemy);
        GetTransform().SetPosition(enemy->GetTransform().Position());
        GetTransform().SetRotation(enemy->GetTransform().Rotation());
        enemy->BanMove(true);
    }
    // An assassination plays out inside the player's own action, which must not be broken off by it.
    TakeView();
    Playable().Play();
}

void TimelineEnemy::OnEnded() {
    // Needs no test, because a track that the cutscene lacks is passed over. The enemy's animator
    // must not stay bound to a pooled cutscene that may next show another enemy.
    UnbindEnemyAnim();
    if (enemy) enemy->BanMove(false);
    enemy = nullptr;
}

void TimelineEnemy::AiYuanYouHunEffectOn() {
    const Handle<Transform> mouth = enemy ? enemy->Mouth() : nullptr;
    const Handle<SceneObject> effect = GetObject().Find(kEffectChild);
    if (!mouth || !effect) return;
    // The effect leaves the cutscene and hangs on the enemy's mouth, so it moves along with the
    // head. Zeroing its local position and angles puts it exactly there.
    effect->SetParent(&mouth->GetObject(), Keep::Local);
    effect->GetTransform().SetLocalPosition({});
    effect->GetTransform().SetLocalEuler({});
}

void TimelineEnemy::AiYuanYouHunEffectOff() {
    const Handle<Transform> mouth = enemy ? enemy->Mouth() : nullptr;
    if (!mouth || mouth->GetObject().ChildCount() == 0) return;
    // The mouth's first child is taken to be the effect, so the mouth must have no other child
    // ahead of it.
    mouth->GetObject().ChildAt(0)->SetParent(&GetObject(), Keep::Local);
}

void TimelineEnemy::HeadBoom() {
    if (enemy) enemy->HeadBoom();
}

void TimelineBoss::PlayEnemy(Handle<LevelEnemy> who, Action<> finish) {
    TimelineBase::PlayEnemy(who, std::move(finish));
    // Unlike an assassination, this one breaks off whatever the player is doing.
    TakePlayer();
    CameraCore::Ins().DontLookEnemy();
    // The key is the name of the object's actual class, so each derived kind counts its own first
    // showing.
    TimelineCore::OfferSkip(TypeName(typeid(*this)));
    ParticleCore::Ins().PauseAllParticles();
    Playable().Play();
}

void TimelineBoss::OnEnded() {
    CameraCore::Ins().LookEnemy();
    // A negative spot leaves the player where they stand.
    if (PlayerSpot() >= 0) PutPlayerAt(PlayerSpot());
}

void TimelineBoss2Born::Describe(Fields& fields) {
    TimelineBoss::Describe(fields);
    fields.Method("Boom", this, &TimelineBoss2Born::Boom);
}

void TimelineBoss2Born::Boom() {
    // The cutscene holds game time still.
    Scheduler::Start(BoomFlash(), TaskStage::RealTime);
}

Task TimelineBoss2Born::BoomFlash() {
    if (const Handle<UIBlackMask> mask = UITools::Mask()) mask->TweenWhite(kBoomFadeSeconds);
    // The roof goes at 0.5 seconds, when the screen is fully white, and the picture is clear again
    // at 1 second. Without a mask the roof still goes, after the same wait.
    co_await Seconds(kBoomFadeSeconds);
    LevelContainer::ShowBossRoof(false);
    if (const Handle<UIBlackMask> mask = UITools::Mask()) mask->TweenClear(kBoomFadeSeconds);
}

void TimelineDianTi::Describe(Fields& fields) {
    TimelineBase::Describe(fields);
    fields.Method("OnDianTiDoorOpen", this, &TimelineDianTi::OnDianTiDoorOpen);
    fields.Method("OnDianTiDoorClose", this, &TimelineDianTi::OnDianTiDoorClose);
}

// The car's first child holds the doors, and its first two children are the leaves. A leafX of 1
// sends them to x -1 and 1; 0 brings them together.
void TimelineDianTi::SlideDoors(float leafX, float seconds) const {
    if (!dianTiObj || dianTiObj->ChildCount() == 0) return;
    const Handle<SceneObject> doors = dianTiObj->ChildAt(0);
    for (int leaf = 0; leaf < std::min(2, doors->ChildCount()); ++leaf) {
        const Handle<Transform> placement(&doors->ChildAt(leaf)->GetTransform());
        // A slide still running would go on moving the leaf against the new one.
        Tween::KillTarget(placement);
        const float x = leaf == 0 ? -leafX : leafX;
        // No time means shut at once, whatever leafX is. The slide below is unscaled because the
        // cutscene pauses the game.
        if (seconds <= 0) {
            placement->SetLocalPosition({});
        } else {
            Vector3 end = placement->LocalPosition();
            end.x = x;
            Tween::LocalPosition(placement, end, seconds).Unscaled();
        }
    }
}

void TimelineDianTi::OnDianTiDoorOpen() {
    SlideDoors(1, kDoorSeconds);
}

void TimelineDianTi::OnDianTiDoorClose() {
    SlideDoors(0, kDoorSeconds);
}

void TimelineDianTi::OnEnded() {
    // Shut, even if the ride was skipped before the doors closed.
    SlideDoors(0, 0);
    // Let go only after the doors are shut, since SlideDoors() does nothing without a car.
    dianTiObj = nullptr;
}

void TimelineAssMonster::OnEnded() {
    if (!PlayerCore::Ins().Player()) return;
    // The spot gives only the position; the turn is fixed, 116.576 about the y axis.
    PutPlayer(LevelContainer::SpecialObject(kAssMonsterSpot).GetTransform().Position(), FromEuler(kAssMonsterEuler));
    // The lesson goes on with the player creeping up behind the one it showed.
    if (const Handle<GameUI> hud = GameUI::Get()) hud->DOCrouch();
}

void TimelineMeleeAttackTeach::OnEnded() {
    PutPlayerAt(kMeleeTeachSpot);
}

void TimelineShotTeach::OnEnded() {
    PutPlayerAt(kShotTeachSpot);
}

void MaskTimeline::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("fadeIn", fadeIn);
    fields.Optional("time", time);
    fields.Optional("useWhite", useWhite);
    fields.Optional("disableCloseMask", disableCloseMask);
}

void MaskTimeline::OnEnabled() {
    const Handle<UIBlackMask> mask = UITools::Mask();
    if (!mask) return;
    // With fadeIn the picture is covered gradually over the time. Otherwise it starts fully
    // covered and clears over the same time.
    if (fadeIn) {
        if (useWhite) {
            mask->TweenWhite(time);
        } else {
            mask->TweenBlack(time);
        }
        return;
    }
    if (useWhite) {
        mask->OpenWhite();
    } else {
        mask->OpenBlack();
    }
    mask->TweenClear(time);
}

void MaskTimeline::OnDisabled() {
    // Without disableCloseMask the mask is left as it is, so after a fadeIn the screen stays
    // covered until something else clears it.
    if (!disableCloseMask) return;
    if (const Handle<UIBlackMask> mask = UITools::Mask()) mask->Close();
}

void TimelineAudioSource::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("audioSource", audioSource);
    fields.Optional("mixerName", mixerName);
}

void TimelineAudioSource::OnCreated() {
    // A source set in the fields goes before the one beside this component. With neither, nothing
    // is routed to the mixer.
    if (!audioSource) audioSource = GetComponent<AudioSource>();
    if (audioSource) audioSource->group = AudioCore::Ins().GetMixer(mixerName);
}

}  // namespace nf
