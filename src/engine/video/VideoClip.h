// A moving picture as the package holds it: a VP8 stream in an IVF file, with no sound. The engine's video library is
// seen only by the .cpp files of this folder.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/render/Texture.h"

namespace nf {

class VideoClip : public Asset {
public:
    static constexpr std::string_view kExtension = ".ivf";
    /// Throws if the file is no IVF file of VP8 frames.
    static std::shared_ptr<VideoClip> Load(const AssetFile& file);

    int Width() const { return width; }
    int Height() const { return height; }
    int FrameCount() const { return static_cast<int>(frames.size()); }
    float FramesPerSecond() const { return framesPerSecond; }
    /// Seconds, to the end of the last frame.
    float Length() const { return FrameCount() / framesPerSecond; }

    /// One compressed frame.
    std::string_view Frame(int index) const {
        return std::string_view(bytes).substr(frames.at(index).offset, frames[index].size);
    }

private:
    struct Span {
        size_t offset, size;
    };

    std::string bytes;
    std::vector<Span> frames;
    int width = 0, height = 0;
    float framesPerSecond = 0;
};

/// Turns a clip's frames back into pictures, one after another. Not bound to a thread, but used by one at a time.
class VideoDecoder {
public:
    explicit VideoDecoder(std::shared_ptr<const VideoClip> clip);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    /// The frame after the one decoded last, or the first after the last; frames depend on those before them. Reuses
    /// the picture's memory when it has the clip's size. Throws if the frame is damaged.
    void DecodeNext(Bitmap& picture);

private:
    struct Codec;

    std::shared_ptr<const VideoClip> clip;
    std::unique_ptr<Codec> codec;
    int next = 0;
};

/// Makes a clip from pictures of one size, each shown for one frame: what `bake` uses to record clips.
class VideoWriter {
public:
    /// The size must be even. `kilobitsPerSecond` is what the encoder aims for.
    VideoWriter(int width, int height, int framesPerSecond, int kilobitsPerSecond);
    ~VideoWriter();
    VideoWriter(const VideoWriter&) = delete;
    VideoWriter& operator=(const VideoWriter&) = delete;

    /// Four channels, of the writer's size; opacity is ignored.
    void Add(const Bitmap& picture);
    /// The IVF file. Nothing can be added after it.
    std::string Finish();

private:
    struct Codec;

    void Collect();

    std::unique_ptr<Codec> codec;
    std::string frames;
    int width, height, framesPerSecond;
    int frameCount = 0;
    int64_t added = 0;
    bool finished = false;
};

}  // namespace nf
