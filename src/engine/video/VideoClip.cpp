/*
 * Reads, decodes and writes VP8 video in IVF files through libvpx. Loading checks the container
 * and notes where each compressed frame lies; the decoder then takes those frames in order and
 * turns each from YUV into RGBA. The writer goes the other way: each added picture is converted,
 * encoded and appended to a buffer of framed packets, and finishing puts the file header before
 * them. Both codecs carry state from frame to frame, so order matters.
 */
#include "engine/video/VideoClip.h"

#include <vpx/vp8cx.h>
#include <vpx/vp8dx.h>
#include <vpx/vpx_decoder.h>
#include <vpx/vpx_encoder.h>

#include <cstring>
#include <thread>

#include "engine/core/Failure.h"

namespace nf {
namespace {

// A frame header is four bytes of size and eight of timestamp.
constexpr size_t kFileHeader = 32, kFrameHeader = 12;
constexpr std::string_view kSignature = "DKIF", kVp8 = "VP80";

// Goes from the highest byte down, so 2C 01 gives 0x012C, 300. The caller must have checked that
// the bytes are there, and `size` can be at most 4.
uint32_t ReadLittle(std::string_view bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// Takes 64 bits because frame timestamps are eight bytes long; bits above `size` bytes are
// dropped.
void WriteLittle(std::string& bytes, uint64_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

/// Studio-range BT.601, which is what VP8 streams carry.
uint8_t Clamped(int value) {
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

/// Decoding uses every core that the machine has to spare, but a small picture gains nothing past a few.
unsigned DecodeThreads() {
    // hardware_concurrency() may be 0 when the count is unknown, and halving 1 gives 0 too; the
    // lower bound turns both into one thread.
    return std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
}

}  // namespace

std::shared_ptr<VideoClip> VideoClip::Load(const AssetFile& file) {
    auto clip = std::make_shared<VideoClip>();
    clip->bytes = file.bytes;
    // Views the clip's own bytes, not the file's, since the offsets noted below are into them.
    const std::string_view bytes = clip->bytes;
    if (bytes.size() < kFileHeader || bytes.substr(0, 4) != kSignature) Fail("{}: not an IVF file", file.path);
    if (bytes.substr(8, 4) != kVp8) Fail("{}: holds no VP8 frames", file.path);
    // The first frame is found by the length that the file states, so a longer header is skipped
    // whole. A length past the end leaves the loop below nothing to read, and the load fails for
    // want of frames.
    const size_t headerSize = ReadLittle(bytes, 6, 2);
    clip->width = static_cast<int>(ReadLittle(bytes, 12, 2));
    clip->height = static_cast<int>(ReadLittle(bytes, 14, 2));
    // The rate is a fraction: 30000 over 1001 gives about 29.97. Both parts must be above zero, as
    // Length() divides by the result.
    const uint32_t rate = ReadLittle(bytes, 16, 4), scale = ReadLittle(bytes, 20, 4);
    if (clip->width <= 0 || clip->height <= 0 || rate == 0 || scale == 0 || headerSize < kFileHeader) {
        Fail("{}: a size of {}x{} at {}/{} frames a second", file.path, clip->width, clip->height, rate, scale);
    }
    clip->framesPerSecond = static_cast<float>(rate) / static_cast<float>(scale);
    for (size_t at = headerSize; at < bytes.size();) {
        // Comparing what is left, rather than adding to `at`, cannot wrap round, because `at`
        // never passes the end. With a 32-byte header and a first frame of 500 bytes, the span is
        // {44, 500} and the next frame header starts at 544.
        if (bytes.size() - at < kFrameHeader) Fail("{}: cut off in frame {}", file.path, clip->frames.size());
        const size_t size = ReadLittle(bytes, at, 4);
        at += kFrameHeader;
        if (size == 0 || bytes.size() - at < size) Fail("{}: cut off in frame {}", file.path, clip->frames.size());
        clip->frames.push_back({at, size});
        at += size;
    }
    if (clip->frames.empty()) Fail("{}: has no frames", file.path);
    return clip;
}

struct VideoDecoder::Codec {
    vpx_codec_ctx_t context{};
};

// Sharing the clip keeps alive the bytes that Frame() only views. A width and height of 0 leave
// the decoder to learn the size from the stream.
VideoDecoder::VideoDecoder(std::shared_ptr<const VideoClip> clip) : clip(std::move(clip)), codec(new Codec) {
    vpx_codec_dec_cfg_t config{.threads = DecodeThreads(), .w = 0, .h = 0};
    if (vpx_codec_dec_init(&codec->context, vpx_codec_vp8_dx(), &config, 0) != VPX_CODEC_OK) {
        Fail("the video decoder would not start: {}", vpx_codec_error(&codec->context));
    }
}

VideoDecoder::~VideoDecoder() {
    vpx_codec_destroy(&codec->context);
}

void VideoDecoder::DecodeNext(Bitmap& picture) {
    const int index = next;
    // Wraps from the last frame to the first. The codec is not reset, so looping relies on frame 0
    // being a key frame, as VideoWriter makes it. Load() refuses a clip with no frames, so the
    // divisor is never 0.
    next = (next + 1) % clip->FrameCount();
    const std::string_view frame = clip->Frame(index);
    if (vpx_codec_decode(&codec->context, reinterpret_cast<const uint8_t*>(frame.data()),
                         static_cast<unsigned>(frame.size()), nullptr, 0) != VPX_CODEC_OK) {
        // The detail is null when the library has nothing to add, hence the fallback to the
        // general message.
        Fail("{}: frame {} would not decode: {}", clip->Path(), index,
             vpx_codec_error_detail(&codec->context) ? vpx_codec_error_detail(&codec->context)
                                                     : vpx_codec_error(&codec->context));
    }
    vpx_codec_iter_t iterator = nullptr;
    // The image belongs to the codec and lasts only until the next decode, so its pixels are
    // converted before returning.
    const vpx_image_t* image = vpx_codec_get_frame(&codec->context, &iterator);
    if (!image || image->fmt != VPX_IMG_FMT_I420) Fail("{}: frame {} gave no picture", clip->Path(), index);

    const int width = static_cast<int>(image->d_w), height = static_cast<int>(image->d_h);
    // Goes by the size of the decoded image, not the one in the file header.
    if (picture.width != width || picture.height != height || picture.channels != 4) picture = Bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        // Rows are a stride apart, which can be more than the width. The colour planes have half
        // the rows and columns, so rows 6 and 7 both read colour row 3.
        const uint8_t* lumas = image->planes[VPX_PLANE_Y] + y * image->stride[VPX_PLANE_Y];
        const uint8_t* blues = image->planes[VPX_PLANE_U] + y / 2 * image->stride[VPX_PLANE_U];
        const uint8_t* reds = image->planes[VPX_PLANE_V] + y / 2 * image->stride[VPX_PLANE_V];
        uint8_t* out = &picture.pixels[size_t(y) * width * 4];
        for (int x = 0; x < width; ++x, out += 4) {
            // Fixed point, 8 bits of fraction.
            const int c = 298 * (lumas[x] - 16), d = blues[x / 2] - 128, e = reds[x / 2] - 128;
            // Adding 128 before the shift rounds to nearest. Luma 235 with neutral colour gives
            // (298 * 219 + 128) >> 8 = 255, and luma 16 gives 0; values outside that range are why
            // the result is clamped.
            out[0] = Clamped((c + 409 * e + 128) >> 8);
            out[1] = Clamped((c - 100 * d - 208 * e + 128) >> 8);
            out[2] = Clamped((c + 516 * d + 128) >> 8);
            out[3] = 255;
        }
    }
}

// The image is allocated once and overwritten by each Add().
struct VideoWriter::Codec {
    vpx_codec_ctx_t context{};
    vpx_image_t image{};
};

VideoWriter::VideoWriter(int width, int height, int framesPerSecond, int kilobitsPerSecond)
    : codec(new Codec), width(width), height(height), framesPerSecond(framesPerSecond) {
    if (width <= 0 || height <= 0 || width % 2 || height % 2)
        Fail("a video of {}x{}: its sides must be even", width, height);
    vpx_codec_enc_cfg_t config;
    // Fills in every setting first; the lines below change only what matters here.
    if (vpx_codec_enc_config_default(vpx_codec_vp8_cx(), &config, 0) != VPX_CODEC_OK) Fail("no VP8 encoder");
    config.g_w = static_cast<unsigned>(width);
    config.g_h = static_cast<unsigned>(height);
    // One tick lasts one frame, so the count of pictures added serves as the timestamp.
    config.g_timebase = {1, framesPerSecond};
    config.rc_target_bitrate = static_cast<unsigned>(kilobitsPerSecond);
    config.g_threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    // Every frame comes out as it goes in, and only the first is a key frame: a clip is played from its start.
    config.g_lag_in_frames = 0;
    config.kf_mode = VPX_KF_DISABLED;
    config.g_error_resilient = 0;
    if (vpx_codec_enc_init(&codec->context, vpx_codec_vp8_cx(), &config, 0) != VPX_CODEC_OK) {
        Fail("the video encoder would not start: {}", vpx_codec_error(&codec->context));
    }
    // Favours speed over quality, in keeping with the realtime deadline given to each encode.
    vpx_codec_control(&codec->context, VP8E_SET_CPUUSED, 8);
    // Rows are aligned to 16 bytes and may be padded, so Add() steps by stride.
    vpx_img_alloc(&codec->image, VPX_IMG_FMT_I420, static_cast<unsigned>(width), static_cast<unsigned>(height), 16);
}

// Both hold memory of the library's own, which deleting the Codec alone would not release.
VideoWriter::~VideoWriter() {
    vpx_img_free(&codec->image);
    vpx_codec_destroy(&codec->context);
}

void VideoWriter::Add(const Bitmap& picture) {
    if (finished) Fail("the video is finished");
    // The indexing below uses the writer's width and four bytes a pixel, so it holds only for
    // pictures that match.
    if (picture.width != width || picture.height != height || picture.channels != 4) {
        Fail("a picture of {}x{} for a video of {}x{}", picture.width, picture.height, width, height);
    }
    vpx_image_t& image = codec->image;
    const auto at = [&](int x, int y) { return &picture.pixels[(size_t(y) * width + x) * 4]; };
    for (int y = 0; y < height; ++y) {
        uint8_t* lumas = image.planes[VPX_PLANE_Y] + y * image.stride[VPX_PLANE_Y];
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = at(x, y);
            // The inverse of the decoder's scaling: white gives (220 * 255 + 128) >> 8 = 219, plus
            // 16 is 235, and black gives 16.
            lumas[x] = Clamped(((66 * p[0] + 129 * p[1] + 25 * p[2] + 128) >> 8) + 16);
        }
    }
    // Each colour sample stands for the mean of its two by two pixels.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* blues = image.planes[VPX_PLANE_U] + y * image.stride[VPX_PLANE_U];
        uint8_t* reds = image.planes[VPX_PLANE_V] + y * image.stride[VPX_PLANE_V];
        for (int x = 0; x < width / 2; ++x) {
            int r = 0, g = 0, b = 0;
            for (const auto [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
                const uint8_t* p = at(2 * x + dx, 2 * y + dy);
                r += p[0], g += p[1], b += p[2];
            }
            r /= 4, g /= 4, b /= 4;
            // The weights add up to zero, so any grey gives exactly 128, the neutral value. Pure
            // blue gives 112 + 128 = 240.
            blues[x] = Clamped(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128);
            reds[x] = Clamped(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128);
        }
    }
    // Automatic key frames are off, so the one that decoding starts from is asked for here.
    const vpx_enc_frame_flags_t flags = added == 0 ? VPX_EFLAG_FORCE_KF : 0;
    if (vpx_codec_encode(&codec->context, &image, added, 1, flags, VPX_DL_REALTIME) != VPX_CODEC_OK) {
        Fail("frame {} would not encode: {}", added, vpx_codec_error(&codec->context));
    }
    ++added;
    // Packets are only good until the next encode call, so they are copied out at once.
    Collect();
}

// Appends each compressed frame behind its 12-byte header, in the layout that Load() walks.
// Packets of other kinds, such as statistics, are skipped and not counted.
void VideoWriter::Collect() {
    vpx_codec_iter_t iterator = nullptr;
    while (const vpx_codec_cx_pkt_t* packet = vpx_codec_get_cx_data(&codec->context, &iterator)) {
        if (packet->kind != VPX_CODEC_CX_FRAME_PKT) continue;
        WriteLittle(frames, packet->data.frame.sz, 4);
        WriteLittle(frames, static_cast<uint64_t>(packet->data.frame.pts), 8);
        frames.append(static_cast<const char*>(packet->data.frame.buf), packet->data.frame.sz);
        ++frameCount;
    }
}

std::string VideoWriter::Finish() {
    if (finished) Fail("the video is finished");
    // Set before the flush, so a Finish() that throws cannot be tried again.
    finished = true;
    // A null picture tells the encoder that the input is over and makes it give up whatever it
    // still holds.
    if (vpx_codec_encode(&codec->context, nullptr, added, 1, 0, VPX_DL_REALTIME) != VPX_CODEC_OK) {
        Fail("the video would not end: {}", vpx_codec_error(&codec->context));
    }
    Collect();
    // Playback takes frames as evenly spaced, so a picture that gave no frame would shift all
    // after it.
    if (frameCount != added) Fail("{} pictures gave {} frames", added, frameCount);

    // The fields must come in this order and add up to kFileHeader: 4 + 2 + 2 + 4 + 2 + 2 + 4 + 4
    // + 4 + 4 = 32.
    std::string file(kSignature);
    WriteLittle(file, 0, 2);
    WriteLittle(file, kFileHeader, 2);
    file += kVp8;
    WriteLittle(file, width, 2);
    WriteLittle(file, height, 2);
    // Rate and then scale: 30 over 1 is read back as 30 frames a second.
    WriteLittle(file, framesPerSecond, 4);
    WriteLittle(file, 1, 4);
    WriteLittle(file, frameCount, 4);
    WriteLittle(file, 0, 4);
    return file + frames;
}

}  // namespace nf
