// A pooled sound player. AudioCore hands one out for every sound; unless its owner is to stop it, it goes back to the
// pool when its clip ends, and a handle to it then names whatever plays on it next.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace nf {

class AudioClip;
class AudioSource;
class MixerGroup;

enum class AudioFlag {
    None = 0,
    Loop = 1,           ///< Implies ManualRecycle.
    UI = 2,             ///< Not in space, and not held by a pause.
    ManualRecycle = 4,  ///< Stays out of the pool until its owner stops it.
};

constexpr AudioFlag operator|(AudioFlag a, AudioFlag b) {
    return static_cast<AudioFlag>(static_cast<int>(a) | static_cast<int>(b));
}

enum class AudioSourceStatus {
    None,  ///< Idle, and kept by its owner.
    Playing,
    Pause,
    Pool,
};

class AudioSourceProxy : public Component {
public:
    void Describe(Fields& fields) override;

    void Play(std::shared_ptr<AudioClip> clip, AudioFlag flag, std::string name);
    /// Only one that plays and does not ignore pauses.
    void Pause();
    void PauseForce();
    void Resume(bool fromStart = false);
    void Stop(bool forceRecycle);

    // Handlers last until the player goes back to the pool.
    AudioSourceProxy& OnPause(Action<> handler) { return Add(use.onPause, std::move(handler)); }
    AudioSourceProxy& OnResume(Action<> handler) { return Add(use.onResume, std::move(handler)); }
    AudioSourceProxy& OnPlay(Action<> handler) { return Add(use.onPlay, std::move(handler)); }
    AudioSourceProxy& OnComplete(Action<> handler) { return Add(use.onComplete, std::move(handler)); }
    /// At the end of each round of a loop.
    AudioSourceProxy& OnStepComplete(Action<> handler) { return Add(use.onStepComplete, std::move(handler)); }
    AudioSourceProxy& OnStop(Action<> handler) { return Add(use.onStop, std::move(handler)); }

    /// Also the pitch; from -3 to 3.
    AudioSourceProxy& SetSpeed(float speed);
    AudioSourceProxy& SetIgnorePause(bool ignore);
    /// The volume that the next Play() starts with, and that SetVolume() takes a share of.
    AudioSourceProxy& SetMaxVolume(float volume);
    AudioSourceProxy& SetVolume(float share);
    AudioSourceProxy& SetMixerGroup(std::shared_ptr<MixerGroup> group);
    AudioSourceProxy& SetLoop(bool loop);
    /// While it plays, the player keeps to this transform's position.
    void Follow(Handle<Transform> target);

    AudioSourceStatus Status() const { return status; }
    float GetMaxVolume() const { return use.maxVolume; }
    float GetVolume() const;
    /// Empty when nothing plays.
    const std::string& GetCurPlayName() const { return use.curPlayName; }
    AudioSource& Source() const { return *source; }

private:
    friend class AudioCore;

    /// Everything that going back to the pool resets.
    struct Use {
        Event<> onPause, onResume, onPlay, onComplete, onStepComplete, onStop;
        Handle<Transform> attachTrans;
        std::string curPlayName;
        float playSpeed = 1;
        float maxVolume = 1;
        float audioLength = 0;
        float curPlayLength = 0;
        bool ignorePause = false;
        bool manualRecycle = false;
    };

    void OnEnabled() override;
    void OnDisabled() override;

    AudioSourceProxy& Add(Event<>& event, Action<> handler);
    void Advance();
    void Complete();
    void ReturnToPool();

    Handle<AudioSource> source;
    AudioSourceStatus status = AudioSourceStatus::Pool;
    Use use;
};

}  // namespace nf
