/*
 * Carries one pooled player through its uses. Play starts a clip, Advance counts its time to
 * notice the end, and Complete or Stop either leaves the player at rest with its holder or hands
 * it back to the pool. Nearly everything that belongs to a single use sits in `use`, which
 * ReturnToPool resets as a whole. `status` decides which calls have an effect.
 */
#include "framework/audio/AudioSourceProxy.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Transform.h"
#include "framework/PoolMgr.h"
#include "framework/TimeTools.h"
#include "framework/audio/AudioCore.h"

namespace nf {
namespace {

constexpr float kMaxSpeed = 3;

// True if at least one of the bits in `flag` is set, so a combined flag asks for either.
bool Has(AudioFlag flags, AudioFlag flag) {
    return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

}  // namespace

void AudioSourceProxy::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("source", source);
}

void AudioSourceProxy::OnEnabled() {
    AudioCore::Ins().RegisterAudio(*this);
}

void AudioSourceProxy::OnDisabled() {
    AudioCore::Ins().UnRegisterAudio(*this);
}

// The clip must not be null; AudioCore::Play checks that beforehand.
void AudioSourceProxy::Play(std::shared_ptr<AudioClip> clip, AudioFlag flag, std::string name) {
    use.curPlayName = std::move(name);
    use.audioLength = clip->Length();
    use.curPlayLength = 0;
    use.ignorePause = Has(flag, AudioFlag::UI);
    use.manualRecycle = Has(flag, AudioFlag::ManualRecycle | AudioFlag::Loop);

    source->Stop();
    source->SetClip(std::move(clip));
    source->spatialBlend = source->reverbMix = Has(flag, AudioFlag::UI) ? 0 : 1;
    source->loop = Has(flag, AudioFlag::Loop);
    source->volume = use.maxVolume;
    source->Play();
    status = AudioSourceStatus::Playing;
    // A sound started during the pause is halted at once, so that the resume event can set it
    // going. onPlay is still raised, but onPause is not.
    if (TimeTools::IsPause() && !use.ignorePause) {
        source->Pause();
        status = AudioSourceStatus::Pause;
    }
    use.onPlay();
}

void AudioSourceProxy::Advance() {
    if (status != AudioSourceStatus::Playing) return;
    // Unscaled, because sounds that ignore the pause go on while game time stands still. At speed
    // 1.5, a clip of 3 seconds ends after 2.
    use.curPlayLength += TimeTools::DeltaUnscaledTime() * use.playSpeed;
    if (use.curPlayLength >= use.audioLength) {
        use.curPlayLength = 0;
        Complete();
    }
    // If Complete has returned the player to the pool, `use` is empty and nothing is moved.
    if (use.attachTrans) GetTransform().SetPosition(use.attachTrans->Position());
}

void AudioSourceProxy::Complete() {
    // Asks the source and not the flag, so SetLoop(false) lets a loop finish at its next end.
    if (source->loop) return use.onStepComplete();
    use.onStop();
    use.onComplete();
    if (status == AudioSourceStatus::Pool) return;  // A handler has handed it back already.
    if (use.manualRecycle) {
        status = AudioSourceStatus::None;
    } else {
        ReturnToPool();
    }
}

void AudioSourceProxy::Pause() {
    if (status == AudioSourceStatus::Playing && !use.ignorePause) PauseForce();
}

void AudioSourceProxy::PauseForce() {
    source->Pause();
    status = AudioSourceStatus::Pause;
    use.onPause();
}

void AudioSourceProxy::Resume(bool fromStart) {
    if (status != AudioSourceStatus::Pause) return;
    // Rewinds the counted time along with the source, or the end would be noticed too early.
    if (fromStart) source->Seek(use.curPlayLength = 0);
    source->Play();
    status = AudioSourceStatus::Playing;
    use.onResume();
}

// A forced stop recycles the player without raising onStop. Otherwise the player stays out of the
// pool, ready to be reused.
void AudioSourceProxy::Stop(bool forceRecycle) {
    if (status == AudioSourceStatus::Pool) return;
    if (forceRecycle) return ReturnToPool();
    if (status == AudioSourceStatus::None) return;
    source->SetClip(nullptr);
    status = AudioSourceStatus::None;
    // Taking the name out keeps a later ReturnToPool from releasing the same sound again.
    AudioCore::Ins().ReleaseAudioClip(std::exchange(use.curPlayName, {}));
    use.onStop();
}

void AudioSourceProxy::ReturnToPool() {
    // Has to come before `use` is reset, which wipes the name.
    AudioCore::Ins().ReleaseAudioClip(use.curPlayName);
    AudioCore::Ins().RemoveFromGroup(*this);
    source->SetClip(nullptr);
    static_cast<SourceSettings&>(*source) = {};
    // Also drops the handlers, so none of them fires for the next user.
    use = {};
    status = AudioSourceStatus::Pool;
    // While everything is being destroyed, the pool may have gone first.
    if (PoolMgr::IsInUse(GetObject())) PoolMgr::ReleaseObject(GetObject());
}

AudioSourceProxy& AudioSourceProxy::Add(Event<>& event, Action<> handler) {
    event.Add(std::move(handler));
    return *this;
}

AudioSourceProxy& AudioSourceProxy::SetSpeed(float speed) {
    // Pitch and counted speed get the same clamped value, so Advance keeps step with the sound; 5
    // becomes 3.
    source->pitch = use.playSpeed = std::clamp(speed, -kMaxSpeed, kMaxSpeed);
    return *this;
}

AudioSourceProxy& AudioSourceProxy::SetIgnorePause(bool ignore) {
    use.ignorePause = ignore;
    return *this;
}

// Heard only from the next Play or SetVolume.
AudioSourceProxy& AudioSourceProxy::SetMaxVolume(float volume) {
    use.maxVolume = volume;
    return *this;
}

AudioSourceProxy& AudioSourceProxy::SetVolume(float share) {
    // A share of 0.5 with a maximum of 0.8 gives 0.4.
    source->volume = use.maxVolume * share;
    return *this;
}

AudioSourceProxy& AudioSourceProxy::SetMixerGroup(std::shared_ptr<MixerGroup> group) {
    source->group = std::move(group);
    return *this;
}

AudioSourceProxy& AudioSourceProxy::SetLoop(bool loop) {
    source->loop = loop;
    return *this;
}

void AudioSourceProxy::Follow(Handle<Transform> target) {
    use.attachTrans = target;
    // Moves at once instead of waiting for the next Advance.
    if (target) GetTransform().SetPosition(target->Position());
}

float AudioSourceProxy::GetVolume() const {
    return source->volume;
}

}  // namespace nf
