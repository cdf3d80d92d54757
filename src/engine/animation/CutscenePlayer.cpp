/*
 * Plays a cutscene from one clock, `time`, which Animate() moves on. Actors, keyframes and the
 * camera are worked out afresh from it on each frame, so a long frame does not put them out of
 * step. Sounds and signals happen once instead: `begun` marks the sounds, and the cursor counts
 * off the signals. Stop() lets go of what playing took hold of, and Play() goes through it first.
 */
#include "engine/animation/CutscenePlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace nf {

void ActorTrack::Cue::Describe(Fields& fields) {
    fields.Optional("at", at);
    fields.Required("clip", clip);
    fields.Optional("fade", fade);
    fields.Optional("speed", speed);
    fields.Optional("from", from);
}

// With `at` 2, `from` 0.5, `speed` 2 and a clip of 3 seconds, second 3 gives (0.5 + 2) / 3, about
// 0.83. Before `at` it stays at `from`.
double ActorTrack::Cue::ProgressAt(float seconds) const {
    return clip->length > 0 ? (from + std::max(seconds - at, 0.0f) * speed) / clip->length : 0;
}

void ActorTrack::Describe(Fields& fields) {
    fields.Optional("name", name);
    fields.Optional("target", target);
    fields.Required("clips", clips);
    fields.Optional("travel", travel);
}

void ActorTrack::Show(float seconds) {
    if (!target || clips.empty()) return;
    const auto sample = [&](const Cue& cue, float weight) {
        return ClipSample{cue.clip, cue.clip->SecondsAt(cue.ProgressAt(seconds)), weight};
    };
    // The last cue that has begun, or the first while none has: the search starts at the second,
    // so stepping back stays in the list.
    const auto cue = std::ranges::upper_bound(clips.begin() + 1, clips.end(), seconds, {}, &Cue::at) - 1;
    // A fade of 0 never gets in here, which keeps it out of the division. At 0.05 into a fade of
    // 0.2 the weights are 0.75 and 0.25.
    if (cue != clips.begin() && seconds < cue->at + cue->fade) {
        const float weight = (seconds - cue->at) / cue->fade;
        target->Direct(std::array{sample(cue[-1], 1 - weight), sample(*cue, weight)});
    } else {
        target->Direct(std::array{sample(*cue, 1)});
    }
    if (travel && target) Travel(seconds);
}

void ActorTrack::Travel(float seconds) {
    Vector3 way;
    // A cue counts until the next begins, though it still shows during the fade. With cues at 0
    // and 2, second 3 sums two seconds of the first and one of the second. A cue still to come
    // adds nothing, as ProgressAt() holds it at its start.
    for (size_t i = 0; i < clips.size(); ++i) {
        const Cue& cue = clips[i];
        const float until = i + 1 < clips.size() ? std::min(seconds, clips[i + 1].at) : seconds;
        way += cue.clip->TravelAt(cue.ProgressAt(until)) - cue.clip->TravelAt(cue.ProgressAt(cue.at));
    }
    Transform& body = target->GetTransform();
    // Taken before the first move, so that each frame places the body from the same spot and no
    // error builds up.
    if (!home) home = body.LocalPosition();
    body.SetLocalPosition(*home + body.LocalRotation() * (way * body.LocalScale()));
}

void ActorTrack::Release() {
    if (target) target->Release();
}

void CameraShot::Describe(Fields& fields) {
    fields.Optional("at", at);
    fields.Optional("camera", camera);
}

void SoundCue::Describe(Fields& fields) {
    fields.Optional("at", at);
    fields.Required("clip", clip);
    fields.Optional("volume", volume);
    fields.Optional("source", source);
}

void CutscenePlayer::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("actors", actors);
    fields.Optional("tracks", tracks);
    fields.Optional("shots", shots);
    fields.Optional("sounds", sounds);
    fields.Optional("signals", signals);
}

void CutscenePlayer::Validate() {
    for (const ActorTrack& actor : actors) {
        if (actor.name.empty() && !actor.target) Fail("actors: a track needs a target, or a name to be bound by");
        if (!std::ranges::is_sorted(actor.clips, {}, &ActorTrack::Cue::at)) Fail("actors: clips go in order of time");
    }
    if (!std::ranges::is_sorted(shots, {}, &CameraShot::at)) Fail("shots go in order of time");
    for (const SoundCue& sound : sounds) {
        if (!SourceOf(sound)) Fail("sounds: {} has no audio source", sound.clip->Path());
    }
    for (const KeyframeTrack& track : tracks) track.Validate(GetObject());
    for (const TimedCall& signal : signals) signal.Validate(GetObject());
}

float CutscenePlayer::Length() const {
    float length = signals.EndTime();
    for (const KeyframeTrack& track : tracks) length = std::max(length, track.EndTime());
    return length;
}

bool CutscenePlayer::HasTrack(std::string_view name) const {
    return std::ranges::find(actors, name, &ActorTrack::name) != actors.end();
}

bool CutscenePlayer::HasSignal(std::string_view method) const {
    return std::ranges::any_of(signals, [method](const TimedCall& signal) { return signal.call.method == method; });
}

void CutscenePlayer::Bind(std::string_view name, Handle<Animator> animator) {
    const auto track = std::ranges::find(actors, name, &ActorTrack::name);
    if (track == actors.end()) return;
    // Otherwise the body that is let go would stay directed, with its layers held still.
    if (playing) track->Release();
    track->target = std::move(animator);
}

void CutscenePlayer::Play() {
    // Also moves `take` on if something was playing, by which a signal loop under way notices the
    // restart.
    Stop();
    playing = true;
    time = 0;
    speed = 1;
    startFrame = Time::FrameCount();
    cursor = {};
    Show();
}

void CutscenePlayer::Stop() {
    if (!std::exchange(playing, false)) return;
    ++take;
    for (ActorTrack& actor : actors) actor.Release();
    for (SoundCue& sound : sounds) {
        if (std::exchange(sound.begun, false) && sound.voice) sound.voice->Stop();
    }
    Cut({});
}

void CutscenePlayer::Animate() {
    if (!playing || Time::FrameCount() == startFrame) return;
    const int thisTake = take;
    time += speed * Time::UnscaledDelta();
    // Whoever waits for the last signal must get it, whatever goes wrong with the picture.
    Guarded([&] { return Label(); },
            [&] {
                Show();
                for (SoundCue& sound : sounds) {
                    // `begun` is set before the sound starts, so one that fails is not tried again
                    // on the next frame.
                    if (playing && sound.at <= time && !std::exchange(sound.begun, true)) Begin(sound);
                }
            });
    // A signal may stop or restart the cutscene. `take` then differs, and the old run's remaining
    // signals are dropped.
    while (const TimedCall* signal = take == thisTake ? cursor.TakeDue(signals, time, 0) : nullptr) {
        signal->Invoke(GetObject());
    }
    if (take == thisTake && time >= Length()) Stop();
}

void CutscenePlayer::Show() {
    // Actors first, so that a camera can look at where they are now.
    for (ActorTrack& actor : actors) actor.Show(time);
    for (const KeyframeTrack& track : tracks) track.Apply(time, GetObject());
    const auto next = std::ranges::upper_bound(shots, time, {}, &CameraShot::at);
    Cut(playing && next != shots.begin() ? next[-1].camera : nullptr);
}

void CutscenePlayer::Cut(const Handle<SceneObject>& camera) {
    // Compares cameras, not shots, so that one used by two shots is not switched off by the
    // second.
    for (const CameraShot& shot : shots) {
        if (shot.camera) shot.camera->SetActive(shot.camera == camera);
    }
}

Handle<AudioSource> CutscenePlayer::SourceOf(const SoundCue& sound) const {
    return sound.source ? sound.source : GetComponent<AudioSource>();
}

void CutscenePlayer::Begin(SoundCue& sound) {
    const Handle<AudioSource> source = SourceOf(sound);
    if (!sound.voice) sound.voice = source->GetObject().AddComponent<AudioSource>();
    AudioSource& voice = *sound.voice;
    // Copied anew for each play, since the volume is multiplied in place: 0.8 at 0.5 gives 0.4,
    // and would give 0.2 the next time.
    static_cast<SourceSettings&>(voice) = *source;
    voice.volume *= sound.volume;
    voice.group = source->group;
    voice.SetClip(sound.clip);
    voice.Play();
}

}  // namespace nf
