// Plays the cutscene that is written into its fields, on real time. docs/content.md has an example.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/animation/Keyframes.h"

namespace nf {

class AudioClip;
class AudioSource;

/// What one body does: each clip runs until the next has faded in.
struct ActorTrack {
    struct Cue {
        void Describe(Fields& fields);
        /// Passes through the clip at a moment of the cutscene.
        double ProgressAt(float seconds) const;

        float at = 0;
        ClipPtr clip;
        float fade = 0.2f;
        float speed = 1;
        float from = 0;  ///< Seconds into the clip.
    };

    void Describe(Fields& fields);
    void Show(float seconds);
    void Release();

    std::string name;
    Handle<Animator> target;
    std::vector<Cue> clips;
    /// Whether the clips' root motion carries the target away from where it stands.
    bool travel = false;

private:
    void Travel(float seconds);

    std::optional<Vector3> home;
};

/// From `at` on, the camera's object is the only active one of the cutscene's shots. No camera gives the view back.
struct CameraShot {
    void Describe(Fields& fields);

    float at = 0;
    Handle<SceneObject> camera;
};

struct SoundCue {
    void Describe(Fields& fields);

    float at = 0;
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    /// Lends its place, settings and mixer group. The one beside the player, unless another is named.
    Handle<AudioSource> source;

    /// Each cue has a voice of its own, so that sounds can overlap.
    Handle<AudioSource> voice;
    bool begun = false;
};

/// Disabling it stops it.
class CutscenePlayer : public Animated {
public:
    void Describe(Fields& fields) override;
    void Validate() override;

    /// From zero, at speed 1. Shows the first frame at once; sounds and signals begin with the next frame.
    void Play();
    /// Ends its sounds and shots and lets go of its actors. No further signal fires.
    void Stop();
    /// 0 holds it where it is.
    void SetSpeed(float value) { speed = value > 0 ? value : 0; }

    bool IsPlaying() const { return playing; }
    float Seconds() const { return time; }
    /// Up to its last signal or key.
    float Length() const;

    bool HasTrack(std::string_view name) const;
    /// Whether one of its signals calls that method.
    bool HasSignal(std::string_view method) const;
    /// Gives the first actor track of that name to another body, or to none. An unknown name is passed over.
    void Bind(std::string_view name, Handle<Animator> animator);

private:
    void OnDisabled() override { Stop(); }
    void Animate() override;
    void Show();
    void Cut(const Handle<SceneObject>& camera);
    Handle<AudioSource> SourceOf(const SoundCue& sound) const;
    void Begin(SoundCue& sound);

    std::vector<ActorTrack> actors;
    std::vector<KeyframeTrack> tracks;
    std::vector<CameraShot> shots;
    std::vector<SoundCue> sounds;
    TimedCalls signals;

    bool playing = false;
    float time = 0;
    float speed = 1;
    int64_t startFrame = 0;
    EventCursor cursor;
    int take = 0;  ///< Counts starts and stops.
};

}  // namespace nf
