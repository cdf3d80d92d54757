/*
 * Plays one named clip at a time on its own object. Replay() shows the first frame at once, and
 * Animate() then moves the clock, applies the tracks and fires the events that have come due.
 * `current` points at an entry of `clips`, and is null when nothing plays.
 */
#include "engine/animation/KeyframePlayer.h"

#include "engine/core/Time.h"

namespace nf {

void KeyframeClip::Describe(Fields& fields) {
    fields.Optional("tracks", tracks);
    fields.Optional("events", events);
    fields.Optional("loop", loop);
}

float KeyframeClip::Length() const {
    float length = events.EndTime();
    for (const KeyframeTrack& track : tracks) length = std::max(length, track.EndTime());
    return length;
}

void KeyframePlayer::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("clips", clips);
    fields.Optional("play", play);
    fields.Optional("speed", speed);
    fields.Optional("unscaledTime", unscaledTime);
    fields.Method("Play", this, &KeyframePlayer::Replay);
}

void KeyframePlayer::Validate() {
    if (!play.empty()) Clip(play);
    for (const auto& [name, clip] : clips) {
        Within(name, [&] {
            for (const KeyframeTrack& track : clip.tracks) track.Validate(GetObject());
            for (const TimedCall& event : clip.events) event.Validate(GetObject());
        });
    }
}

const KeyframeClip& KeyframePlayer::Clip(const std::string& name) const {
    const auto found = clips.find(name);
    if (found == clips.end()) Fail("there is no clip \"{}\"", name);
    return found->second;
}

void KeyframePlayer::Play(const std::string& name) {
    // The name is looked up even while its clip plays, so an unknown one fails in any case.
    if (current != &Clip(name)) Replay(name);
}

void KeyframePlayer::Replay(const std::string& name) {
    current = &Clip(name);
    length = current->Length();
    time = 0;
    cursor = {};
    ++take;
    Show(*current, 0);
}

void KeyframePlayer::Stop() {
    current = nullptr;
    ++take;
}

void KeyframePlayer::OnEnabled() {
    Animated::OnEnabled();
    // A clip that is still current goes on, and is not started over.
    if (!play.empty() && !current) Replay(play);
}

void KeyframePlayer::Animate() {
    const float step = speed * (unscaledTime ? Time::UnscaledDelta() : Time::Delta());
    // Written so that a step of NaN is turned away along with 0 and below.
    if (!current || !(step > 0)) return;
    const KeyframeClip& clip = *current;
    const int thisTake = take;
    const double period = clip.loop ? length : 0;
    time += step;
    // `time` itself runs on over the laps, as the cursor counts them too: 5 seconds into a loop of
    // 2 shows second 1. A loop without length is played as a single pass.
    Show(clip, static_cast<float>(period > 0 ? std::fmod(time, period) : time));
    // A handler may play another clip, or put the object away.
    while (const TimedCall* event = take == thisTake ? cursor.TakeDue(clip.events, time, period) : nullptr) {
        event->Invoke(GetObject());
    }
    if (take == thisTake && period == 0 && time >= length) Stop();
}

void KeyframePlayer::Show(const KeyframeClip& clip, float seconds) {
    for (const KeyframeTrack& track : clip.tracks) track.Apply(seconds, GetObject());
}

}  // namespace nf
