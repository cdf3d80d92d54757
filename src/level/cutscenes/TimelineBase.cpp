#include "level/cutscenes/TimelineBase.h"

#include "engine/animation/CutscenePlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTween.h"
#include "framework/AssetMgr.h"
#include "framework/EventTool.h"
#include "framework/TimeTools.h"
#include "framework/ui/UIBlackMask.h"
#include "framework/ui/UITools.h"
#include "level/CameraCore.h"
#include "level/IndicatorCore.h"
#include "level/ParticleCore.h"
#include "level/points/LevelEnemy.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"

namespace nf {
namespace {

constexpr float kMaskSeconds = 0.3f;
constexpr float kLogoInSeconds = 0.5f, kLogoOutSeconds = 0.2f;
constexpr float kPlayerNoneFade = 0.1f;

struct Playing {
    Handle<TimelineBase> timeline;
};

Handle<TimelineBase>& Current() {
    return Engine::Get<Playing>().timeline;
}

bool IsTrue(const std::string& argument) {
    return argument != "false";
}

}  // namespace

Handle<TimelineBase> TimelineBase::CurPlayingTimeline() {
    return Current();
}

void TimelineBase::Skip() {
    const Handle<TimelineBase> playing = Current();
    if (!playing) return;
    playing->Stop();
    playing->ShowCamera(true);
    playing->OnComplete();
}

void TimelineBase::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("startHide", startHide);
    fields.Method("OnComplete", this, &TimelineBase::OnComplete);
    fields.Method("Pause", this, &TimelineBase::Pause);
    fields.Method("ShowCamera", this, &TimelineBase::SignalCamera);
    fields.Method("TweenBlack", this, &TimelineBase::TweenBlack);
    fields.Method("Black", this, &TimelineBase::Black);
    fields.Method("ShowLogo", this, &TimelineBase::ShowLogo);
    fields.Method("HideLogo", this, &TimelineBase::HideLogo);
}

void TimelineBase::Validate() {
    const Handle<CutscenePlayer> player = GetComponent<CutscenePlayer>();
    if (!player) Fail("a cutscene needs a CutscenePlayer beside it");
    // Nothing else ends it: without the signal the game would stay paused.
    if (!player->HasSignal("OnComplete")) Fail("signals: a cutscene must end by signalling OnComplete");
}

CutscenePlayer& TimelineBase::Playable() const {
    return *GetComponent<CutscenePlayer>();
}

void TimelineBase::OnStarted() {
    if (startHide && !isInit) GetObject().SetActive(false);
}

void TimelineBase::Hold(Action<> finish) {
    // CutscenePlayer::Bind() already gives a name to the first track that has it.
    isInit = true;
    onFinish = std::move(finish);
    GetObject().SetActive(true);
    if (!playing) TimeTools::Pause(this);
    playing = true;
    Current() = this;
    IndicatorCore::Ins().OnTimelineStart();
}

void TimelineBase::TakePlayer() {
    if (PlayerInstance* player = PlayerCore::Ins().Player().Get()) player->Player_None(kPlayerNoneFade);
    TakeView();
}

void TimelineBase::TakeView() {
    // Through pointers: the player's classes are only declared here.
    if (const PlayerInstance* player = PlayerCore::Ins().Player().Get()) {
        if (PlayerCharacterCtrl* ctrl = player->CharacterCtrl().Get()) ctrl->StartTimeline();
    }
    CameraCore::Ins().HidePlayerCamera(true);
    EventTool::Send(EventKey::OnHideGameUI);
}

void TimelineBase::Begin(Action<> finish) {
    Hold(std::move(finish));
    TakePlayer();
}

void TimelineBase::PlayPlayer(Action<> finish) {
    Begin(std::move(finish));
    Playable().Play();
    Current() = this;
}

void TimelineBase::PlayEnemy(Handle<LevelEnemy>, Action<> finish) {
    // The kinds that use this start the cutscene themselves.
    Hold(std::move(finish));
}

void TimelineBase::OnComplete() {
    // Once for each showing, however often the asset or the skip button asks.
    if (!std::exchange(playing, false)) return;
    const Action<> finish = std::exchange(onFinish, {});

    AssetMgr::RecycleObject(&GetObject());
    TimeTools::Continue(this);
    // Another cutscene that began while this one played has the view, the player and the display until it ends:
    // giving them back now would show the hands and the display over it.
    const bool replaced = Current() && Current() != this;
    if (!replaced) {
        if (const PlayerInstance* player = PlayerCore::Ins().Player().Get()) {
            if (PlayerCharacterCtrl* ctrl = player->CharacterCtrl().Get()) ctrl->EndTimeline();
        }
        CameraCore::Ins().HidePlayerCamera(false);
        ParticleCore::Ins().ResumeAllParticles();
        IndicatorCore::Ins().OnTimelineEnd();
        EventTool::Send(EventKey::OnShowGameUI);
        EventTool::Send(EventKey::OnHideTimelineBtn);
        Current() = nullptr;
    }
    OnEnded();
    // Last, once all is given back: what follows may be the next cutscene (the second opening follows the first this
    // way), which takes it all again, or a lesson, which does not begin while the player is still in a cutscene.
    if (finish) finish();
}

void TimelineBase::Pause() {
    Playable().SetSpeed(0);
}

void TimelineBase::Stop() {
    Playable().Stop();
}

void TimelineBase::ShowCamera(bool show) {
    if (const Handle<Camera> camera = CameraCore::Ins().EvCamera()) camera->SetEnabled(show);
}

void TimelineBase::BindSceneItem(const std::string& track, Handle<Animator> animator) {
    Playable().Bind(track, std::move(animator));
}

void TimelineBase::BindEnemyAnim(const LevelEnemy& enemy) {
    if (Playable().HasTrack(kEnemyAnimTrack)) BindSceneItem(kEnemyAnimTrack, enemy.GetAnimator());
}

void TimelineBase::SignalCamera(const std::string& show) {
    ShowCamera(IsTrue(show));
}

void TimelineBase::TweenBlack(const std::string& show) {
    const Handle<UIBlackMask> mask = UITools::Mask();
    if (!mask) return;
    if (IsTrue(show)) {
        mask->TweenBlack(kMaskSeconds);
    } else {
        mask->TweenClear(kMaskSeconds);
    }
}

void TimelineBase::Black(const std::string& show) {
    const Handle<UIBlackMask> mask = UITools::Mask();
    if (!mask) return;
    if (IsTrue(show)) {
        mask->OpenBlack();
    } else {
        mask->Close();
    }
}

void TimelineBase::ShowLogo() {
    const Handle<CanvasGroup> logo = UITools::LogoCg();
    if (!logo) return;
    logo->GetObject().SetActive(true);
    logo->SetAlpha(0);
    UiTween::Fade(logo, 1, kLogoInSeconds).Unscaled();
}

void TimelineBase::HideLogo() {
    const Handle<CanvasGroup> logo = UITools::LogoCg();
    if (!logo) return;
    logo->SetAlpha(1);
    SceneObject* object = &logo->GetObject();
    UiTween::Fade(logo, 0, kLogoOutSeconds).Unscaled().OnComplete({logo, [object] { object->SetActive(false); }});
}

}  // namespace nf
