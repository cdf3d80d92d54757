// The root component of a cutscene, beside its CutscenePlayer. It holds the game while the cutscene plays, and offers
// the signals that the cutscene can send. Every cutscene ends by signalling OnComplete.
#pragma once

#include "engine/scene/Component.h"

namespace nf {

class Animator;
class CutscenePlayer;
class LevelEnemy;

class TimelineBase : public Component {
public:
    /// The track that an enemy cutscene gives to its enemy's animator.
    static constexpr const char* kEnemyAnimTrack = "EnemyAnim";

    /// The one that was started last, until any cutscene completes.
    static Handle<TimelineBase> CurPlayingTimeline();
    /// What the skip button does. Nothing if none is playing.
    static void Skip();

    void Describe(Fields& fields) override;
    void Validate() override;

    void PlayPlayer(Action<> finish);
    /// The enemy may be empty. Only the kinds that show an enemy use it.
    virtual void PlayEnemy(Handle<LevelEnemy> enemy, Action<> finish);
    /// The finish action runs first, so it can start the next cutscene. The rest then gives the player and the display
    /// back even so, and leaves only that cutscene's pause.
    void OnComplete();

    void Pause();
    void Stop();
    void ShowCamera(bool show);
    /// An unknown track is passed over.
    void BindSceneItem(const std::string& track, Handle<Animator> animator);
    void UnbindSceneItem(const std::string& track) { BindSceneItem(track, nullptr); }
    /// The enemy's animator plays the "EnemyAnim" track, if the cutscene has one.
    void BindEnemyAnim(const LevelEnemy& enemy);
    void UnbindEnemyAnim() { UnbindSceneItem(kEnemyAnimTrack); }

    bool IsPlaying() const { return playing; }

protected:
    /// Pauses the game and takes the player's controls, hands and display away.
    void Begin(Action<> finish);
    /// The part of Begin() that leaves the player alone: the pause, the finish action and the alert rings.
    void Hold(Action<> finish);
    /// Stops what the player is doing and puts them into cutscene mode, without hands or display.
    static void TakePlayer();
    /// The same, but leaves the player's action running: the one that started the cutscene waits for its end.
    static void TakeView();
    CutscenePlayer& Playable() const;

private:
    void OnStarted() override;
    /// A kind's own last step.
    virtual void OnEnded() {}

    // Signals. Their argument is "true" or "false", and true if left out.
    void SignalCamera(const std::string& show);
    void TweenBlack(const std::string& show);
    void Black(const std::string& show);
    void ShowLogo();
    void HideLogo();

    /// One that is placed in a scene stays hidden until it is played.
    bool startHide = true;

    bool isInit = false;
    bool playing = false;
    Action<> onFinish;
};

}  // namespace nf
