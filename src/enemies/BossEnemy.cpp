/*
 * Runs bosses that fight in two forms, each standing at its own level point and naming the other's
 * point in its argument. A Show message sends the birth motion; BossBorn plays the entrance and
 * releases the boss to fight. When the first form dies in the story it hides itself and shows the
 * second, whose death starts a finale that destroys both points and hands out the drop. In a
 * challenge each form is a fight of its own, without cutscenes or handover.
 */
#include "enemies/BossEnemy.h"

#include "enemies/EnemyPart.h"
#include "enemies/modules/EnemyAnimModule.h"
#include "enemies/modules/EnemyMoveModule.h"
#include "enemies/states/EnemyStateFight.h"
#include "engine/core/Fields.h"
#include "framework/Clog.h"
#include "framework/SceneCore.h"
#include "framework/audio/AudioCore.h"
#include "framework/ui/UIBlackMask.h"
#include "framework/ui/UITools.h"
#include "level/LevelCore.h"
#include "level/cutscenes/TimelineCore.h"
#include "level/points/LevelPointKinds.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"

namespace nf {
namespace {

constexpr const char* kBossMusic = "BOSSzhan";
constexpr const char* kNoFirstPhase = "没配置1阶段的怪点id！";
// The scene in which the death cutscene of ZhanZhengKongJu2 plays.
constexpr const char* kAfterBoss2 = "Scene3";
/// Real seconds for which the screen stays black between two shots.
constexpr float kBlackSeconds = 0.3f;
constexpr float kRoarFade = 0.1f;
/// Degrees within which the first form counts as facing the player.
constexpr float kBoss1RotateError = 0.1f;

Task CloseMaskLater(float seconds) {
    co_await Seconds(seconds);
    // The mask is looked up after the wait, since it may have gone or been replaced by then.
    if (const Handle<UIBlackMask> mask = UITools::Mask()) mask->Close();
}

Task FadeMaskLater(float seconds) {
    // Nothing is waited for here: `seconds` is handed to the tween as its length.
    if (const Handle<UIBlackMask> mask = UITools::Mask()) mask->TweenClear(seconds);
    co_return;
}

void BlackIn() {
    if (const Handle<UIBlackMask> mask = UITools::Mask()) mask->OpenBlack();
}

void ClearAfterBlack() {
    Scheduler::Start(CloseMaskLater(kBlackSeconds), TaskStage::RealTime);
}

/// A callback that only marks its end, for a task to wait on.
Action<> Marker(const std::shared_ptr<bool>& done) {
    // The flag is shared, so it outlives whichever of the callback and the waiting task ends
    // first. A callback that fires before the wait begins is not lost either, because the flag
    // stays true.
    return Action<>::Unowned([done] { *done = true; });
}

/// The other form of a boss stands in the story's level, or in the enemy layer of the step at which it is fought.
void SendToPoint(int pointId, PointAction action) {
    Handle<LevelPoint> point = LevelCore::Ins().GetPoint(pointId);
    if (!point) point = LevelCore::Ins().GetEnemy(pointId);
    if (point) point->SelfMessage(action);
}

}  // namespace

void BossEnemy::Describe(Fields& fields) {
    EnemyBase::Describe(fields);
    fields.Optional("bornAudio", bornAudio);
    fields.Optional("killPlayerAudio", killPlayerAudio);
    fields.Optional("deadAudio", deadAudio);
}

void BossEnemy::OnReceiveMessage(const MsgReceiveAction& action, const MsgUnit_Send&, Handle<LevelPoint>) {
    switch (action.action) {
        case PointAction::Hide:
            EnemyPoint().SetStatus(PointStatus::Hide);
            // A dead or idle boss is only hidden. One that is still fighting is put back to its
            // start, unless the Hide comes from a reset already under way.
            if (!resetting && !IsDead() && EnemyStateEnum() != EnemyState::Idle) FallAsleep();
            break;
        case PointAction::Show:
            Send(PointMotion::BossBorn);
            ForceBother(EnterFightWay::FindValueMax);
            break;
        case PointAction::Destroy: EnemyPoint().SetStatus(PointStatus::Destroy); break;
        default: break;
    }
}

void BossEnemy::ResetEnemy() {
    // Held for the whole base reset, so that a Hide message arriving during it cannot call
    // FallAsleep and start the reset again.
    resetting = true;
    EnemyBase::ResetEnemy();
    resetting = false;
}

void BossEnemy::FallAsleep() {
    // Its other form too: a second form's first lies dead, and must be there to wake again.
    if (const Handle<LevelPointEnemy> other = LevelCore::Ins().GetEnemy(OtherPhasePoint())) other->ResetEnemy();
    ResetEnemy();
    // A challenge keeps its music, as the reset does not end it.
    if (!InChallenge()) MusicBack();
}

int BossEnemy::OtherPhasePoint() const {
    const Ref<LevelPointArg> arg = EnemyPoint().ReadArg();
    // Without an argument the result is 0, and the finales take 0 or less to mean that no other
    // form is set.
    return arg ? arg->Int1Arg : 0;
}

Task BossEnemy::OnDead(SpecialDamage special) {
    // OnBossDead waits until the base class's death has run to its end, so the handover or finale
    // does not cut into it.
    co_await Child(EnemyBase::OnDead(special), DeathTag());
    OnBossDead();
}

void BossEnemy::PlayBornAudio() {
    if (!bornAudio.empty()) AudioCore::Ins().Play(SoundName(bornAudio), EnemyAudioGroup(), GetTransform());
}

void BossEnemy::PlayDeadAudio() {
    if (!deadAudio.empty()) AudioCore::Ins().Play(SoundName(deadAudio), EnemyAudioGroup(), GetTransform());
}

void BossEnemy::PlayKillPlayerAudio() {
    // Goes through PlayUI and so has no transform to follow, unlike the other two sounds.
    if (!killPlayerAudio.empty()) AudioCore::Ins().PlayUI(SoundName(killPlayerAudio));
}

bool BossEnemy::InChallenge() {
    return static_cast<bool>(LevelCore::Ins().ChallengeHandler());
}

void BossEnemy::BossMusicOn() {
    AudioCore& audio = AudioCore::Ins();
    audio.BGMFade(false);
    audio.BGMFightFade(false);
    audio.BossFightBGM(kBossMusic);
}

void BossEnemy::MusicBack() {
    AudioCore& audio = AudioCore::Ins();
    audio.BGMFade(true);
    // The ordinary fight music stays faded out; only the background music returns.
    audio.BGMFightFade(false);
    audio.BossFightBGMStop();
}

void BossEnemy::BlackFlash() {
    BlackIn();
    ClearAfterBlack();
}

// `play` is a plain function pointer, so a lambda passed here cannot capture anything. The first
// flash covers the cut into the cutscene, which starts while the screen is black, and the second
// covers the cut back to the fight.
Task BossEnemy::PlayEntrance(void (*play)(Action<>)) {
    BlackFlash();
    const auto done = std::make_shared<bool>(false);
    play(Marker(done));
    co_await Until([done] { return *done; });
    BlackFlash();
}

Task BossEnemy::PlayRoar() {
    co_await PlayedOut(AnimModule->Play("Roar", kRoarFade, AnimModuleBase::kRestart));
}

void BossEnemy::FightReady() {
    // Every birth calls this once its entrance is over, with or without cutscenes.
    if (FightState) FightState->SetSpecialStatus(EnemySpecialStatus::None);
}

void BossEnemy::FirstFormDead() {
    // In a challenge this death is the end of the fight, so the music and the drop are settled
    // here. In the story the drop is left to the second form.
    if (InChallenge()) {
        MusicBack();
        HandleDrop(false);
        return;
    }
    // The music goes on into the second form.
    EnemyPoint().SelfMessage(PointAction::Hide);
    SendToPoint(OtherPhasePoint(), PointAction::Show);
}

Task BossEnemy::SecondFormBorn(void (*play)(Action<>)) {
    if (!InChallenge()) {
        co_await PlayEntrance(play);
        co_await PlayRoar();
    } else {
        // Only a challenge needs this: in the story the first form's music is still playing.
        BossMusicOn();
    }
    FightReady();
}

void WeakPointBoss::Describe(Fields& fields) {
    BossEnemy::Describe(fields);
    fields.Required("weakPoint", weakPoint);
}

void WeakPointBoss::OnPointUpdate(float dt) {
    BossEnemy::OnPointUpdate(dt);
    // An early return leaves the part's type as it was last set.
    if (!weakPoint || !GetObject().IsActiveInHierarchy() || !FightState || IsDead()) return;
    const bool staggered = FightState->SpecialStatus() == EnemySpecialStatus::Stiff;
    // Hits on the weak point count as head hits while the boss is staggered or weakOpen is set,
    // and as body hits otherwise.
    weakPoint->PartType = staggered || weakOpen ? EnemyPartType::Head : EnemyPartType::Body;
}

// The first form of the hospital's boss.

Task ZhanZhengKongJu1::BossBorn() {
    if (!InChallenge()) {
        co_await PlayEntrance([](Action<> end) { TimelineCore::Ins().PlayerBoss1Born(std::move(end)); });
        co_await PlayRoar();
    }
    // Started after the entrance and the roar, so that neither plays under the boss music.
    BossMusicOn();
    FightReady();
    MoveModule->SetRotateError(kBoss1RotateError);
}

void ZhanZhengKongJu1::OnBossDead() {
    FirstFormDead();
}

// The second form.

Task ZhanZhengKongJu2::BossBorn() {
    co_await SecondFormBorn([](Action<> end) { TimelineCore::Ins().PlayerBoss2Born(std::move(end)); });
    // Closed once the birth is over; from then on a stagger still opens the weak point by itself.
    weakOpen = false;
}

void ZhanZhengKongJu2::OnBossDead() {
    if (InChallenge()) {
        HandleDrop(false);
    } else {
        // Not a death task: the scene changes under it.
        Scheduler::Start(Finale());
    }
    // Runs at once in both cases, so the finale's scene change and cutscene play without the boss
    // music.
    MusicBack();
}

Task ZhanZhengKongJu2::Finale() {
    // Position and rotation are taken before the scene changes, because the player is put back
    // there after the cutscene.
    const Vector3 playerPos = PlayerCore::Ins().GetPlayerPos();
    const Handle<PlayerInstance> player = PlayerCore::Ins().Player();
    const Quaternion playerRot = player ? player->GetTransform().Rotation() : Quaternion(1, 0, 0, 0);
    BlackIn();
    const auto loaded = std::make_shared<bool>(false);
    SceneCore::Ins().LoadScene(kAfterBoss2, Marker(loaded));
    co_await Until([loaded] { return *loaded; });
    // The black lifts only after the scene has loaded, and the cutscene starts beneath the fade.
    Scheduler::Start(FadeMaskLater(kBlackSeconds), TaskStage::RealTime);
    const auto ended = std::make_shared<bool>(false);
    TimelineCore::Ins().PlayerBoss2Dead(Marker(ended));
    co_await Until([ended] { return *ended; });
    // Without a first form neither point is destroyed, but the finale goes on, since the player
    // must still be brought back.
    if (OtherPhasePoint() <= 0) {
        Clog::LogE(kNoFirstPhase);
    } else {
        SendToPoint(OtherPhasePoint(), PointAction::Destroy);
        EnemyPoint().SelfMessage(PointAction::Destroy);
    }
    // Covers the player's jump back. It stays until one of the BlackFlash calls below clears it.
    BlackIn();
    PlayerCore::Ins().PlayerTransport(playerPos, playerRot);
    // Taken now: the step that this death ends unloads that step's enemies, and this form may be one of them.
    const std::optional<DropOrder> drop = TakeDropOrder(false);
    // The lambda holds its own copy of the order, so it can be sent even if this boss is gone by
    // then. An empty order sends nothing.
    const bool storyMoves = LevelCore::Ins().TryAddGameProgress(EnemyPoint().PointId(), Action<>::Unowned([drop] {
                                                                    if (drop) drop->Send();
                                                                    BlackFlash();
                                                                }));
    // Without a row for its point the story stays where it is and nothing is asked for, but the screen comes back.
    if (!storyMoves) BlackFlash();
}

// The island's boss.

Task XinMo1::BossBorn() {
    if (!InChallenge()) {
        // Unlike the hospital's boss, this one goes from the cutscene straight into the fight,
        // without a roar.
        co_await PlayEntrance([](Action<> end) { TimelineCore::Ins().PlayerBoss3Born(std::move(end)); });
    }
    BossMusicOn();
    FightReady();
}

void XinMo1::OnBossDead() {
    FirstFormDead();
}

Task XinMo2::BossBorn() {
    co_await SecondFormBorn([](Action<> end) { TimelineCore::Ins().PlayerBoss4Born(std::move(end)); });
}

void XinMo2::OnBossDead() {
    if (InChallenge()) {
        HandleDrop(false);
    } else if (OtherPhasePoint() <= 0) {
        // The check comes before the finale here, so without a first form no part of it runs.
        Clog::LogE(kNoFirstPhase);
    } else {
        Scheduler::Start(Finale());
    }
    MusicBack();
}

Task XinMo2::Finale() {
    // No scene is loaded here, so both points can be destroyed behind the first flash, before the
    // cutscene begins.
    BlackFlash();
    SendToPoint(OtherPhasePoint(), PointAction::Destroy);
    EnemyPoint().SelfMessage(PointAction::Destroy);
    const auto ended = std::make_shared<bool>(false);
    TimelineCore::Ins().PlayerBoss4Dead(Marker(ended));
    co_await Until([ended] { return *ended; });
    BlackFlash();
    HandleDrop(false);
    // Comes last, after the drop has been handled on this object.
    GetObject().SetActive(false);
}

}  // namespace nf
