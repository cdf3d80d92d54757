#include "engine/video/VideoPlayer.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/Failure.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace nf {
namespace {

/// Frames decoded ahead of the one on show: enough to ride out a slow decode, few enough to cost little memory.
constexpr size_t kAhead = 3;

}  // namespace

/// Decodes the frames of one clip in order, endlessly round, into a short queue that the main thread empties.
class VideoPlayer::Worker {
public:
    explicit Worker(std::shared_ptr<const VideoClip> clip)
        : decoder(std::move(clip)), thread([this](std::stop_token stop) { Run(stop); }) {}

    ~Worker() {
        thread.request_stop();
        // Taken once, so that the worker is either waiting already or sees the request before it waits.
        {
            const std::lock_guard lock(mutex);
        }
        changed.notify_all();
    }

    /// Waits for the frame with that number, dropping those before it. Throws what the decoder threw.
    Bitmap Take(int64_t frame) {
        std::unique_lock lock(mutex);
        while (true) {
            changed.wait(lock, [&] { return !ready.empty() || !fault.empty(); });
            if (!fault.empty()) throw Error(fault);
            Decoded front = std::move(ready.front());
            ready.pop_front();
            changed.notify_all();
            if (front.frame == frame) return std::move(front.picture);
            if (front.frame > frame) Fail("frame {} was passed by {}", frame, front.frame);
        }
    }

private:
    struct Decoded {
        int64_t frame;
        Bitmap picture;
    };

    void Run(const std::stop_token& stop) {
        for (int64_t frame = 0;; ++frame) {
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return stop.stop_requested() || ready.size() < kAhead; });
                if (stop.stop_requested()) return;
            }
            Decoded decoded{frame, {}};
            try {
                decoder.DecodeNext(decoded.picture);
            } catch (const std::exception& error) {
                const std::lock_guard lock(mutex);
                fault = error.what();
                changed.notify_all();
                return;
            }
            const std::lock_guard lock(mutex);
            ready.push_back(std::move(decoded));
            changed.notify_all();
        }
    }

    VideoDecoder decoder;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Decoded> ready;
    std::string fault;
    std::jthread thread;  ///< Last, so that it stops before what it uses goes.
};

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("clip", clip);
    fields.Optional("target", target);
    fields.Optional("isLooping", isLooping);
}

void VideoPlayer::SetClip(std::shared_ptr<VideoClip> value) {
    Stop();
    clip = std::move(value);
}

void VideoPlayer::Play() {
    if (!clip) Fail("{}: there is no clip to play", Label());
    if (playing) return;
    if (!worker) {
        worker = std::make_unique<Worker>(clip);
        seconds = 0;
        shown = -1;
    }
    if (!output || output->Width() != clip->Width() || output->Height() != clip->Height()) {
        output = std::make_shared<Texture>(Bitmap(clip->Width(), clip->Height()));
    }
    if (target) target->SetTexture(output);
    playing = true;
    if (shown < 0) Show(0);
}

void VideoPlayer::Pause() {
    playing = false;
}

void VideoPlayer::Stop() {
    playing = false;
    worker.reset();
    seconds = 0;
    shown = -1;
}

void VideoPlayer::OnUpdate(float) {
    if (!playing || applicationPaused) return;
    // After a hitch the clip skips ahead a little, rather than decode its way through every frame that it missed.
    seconds += std::min(Time::UnscaledDelta(), Time::kMaxDelta);
    // A frame's moment that rounding brings a hair short still counts as come.
    int64_t due = static_cast<int64_t>(seconds * clip->FramesPerSecond() + 1e-6);
    if (!isLooping && due >= clip->FrameCount()) {
        due = clip->FrameCount() - 1;
        playing = false;
    }
    if (due > shown) Show(due);
    // At its end a clip lets its worker go, and plays from its beginning again when asked.
    if (!playing) worker.reset();
}

void VideoPlayer::Show(int64_t frame) {
    try {
        output->EditPixels() = worker->Take(frame);
        shown = frame;
    } catch (const std::exception& error) {
        Stop();
        Fail("{}: {}", Label(), error.what());
    }
}

void VideoPlayer::OnDisabled() {
    Stop();
}

void VideoPlayer::OnDestroyed() {
    Stop();
}

void VideoPlayer::OnApplicationPause(bool paused) {
    applicationPaused = paused;
}

}  // namespace nf
