// Plays a clip into a texture, and shows it on an image. Frames are decoded on a worker thread of the player's own, a
// few ahead of the one on show; everything that the game sees happens on the main thread, in the player's update.
//
//     "VideoPlayer": {"target": "Screen"}
//     player->SetClip(clip);
//     player->isLooping = true;
//     player->Play();
#pragma once

#include "engine/scene/Component.h"
#include "engine/video/VideoClip.h"

namespace nf {

class Image;

class VideoPlayer : public Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    void Describe(Fields& fields) override;

    const std::shared_ptr<VideoClip>& Clip() const { return clip; }
    /// Stops what was playing.
    void SetClip(std::shared_ptr<VideoClip> value);

    /// Starts from the beginning, or goes on after Pause(). Needs a clip.
    void Play();
    /// Keeps the frame on show and its place in the clip.
    void Pause();
    /// Back to the beginning, and the worker goes. The texture keeps its last frame.
    void Stop();

    /// Between Play() and the end of a clip that does not loop, or Pause() or Stop(); also while the application is
    /// paused, which only holds the clock.
    bool IsPlaying() const { return playing; }
    /// Seconds since the clip began, in real time, less what was paused. Loops add up.
    double Time() const { return seconds; }
    /// The frame on show, counted from 0 at Play() and on across loops; -1 before the first.
    int64_t ShownFrame() const { return shown; }
    /// What the target shows. Made at the first Play().
    const std::shared_ptr<Texture>& Output() const { return output; }

    bool isLooping = false;

protected:
    void OnUpdate(float) override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnApplicationPause(bool paused) override;

private:
    class Worker;

    void Show(int64_t frame);

    std::shared_ptr<VideoClip> clip;
    /// An image of the interface that shows the output.
    Handle<Image> target;

    std::unique_ptr<Worker> worker;
    std::shared_ptr<Texture> output;
    double seconds = 0;
    int64_t shown = -1;
    bool playing = false;
    bool applicationPaused = false;
};

}  // namespace nf
