/*
 * Turns a WAV file's bytes into samples, and mono samples back into such bytes. Load finds the
 * "RIFF" chunk, then searches inside it for the format and the data; Encode nests the same chunks.
 * The views that FindChunk returns point into the file's bytes, and no samples are copied until
 * the format has been accepted.
 */
#include "engine/audio/AudioClip.h"

#include <bit>
#include <cstring>

namespace nf {
namespace {

static_assert(std::endian::native == std::endian::little, "WAV's numbers are copied as they lie");

// Copied straight from the file's bytes, so the order and widths of the fields must stay: 16 bytes
// without padding.
struct WaveFormat {
    uint16_t encoding = 1;  ///< PCM
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint32_t bytesPerSecond = 0;
    uint16_t bytesPerFrame = 0;
    uint16_t bitsPerSample = 0;
};

constexpr uint32_t kMaxSampleRate = 192'000;

// Copies, because the bytes may lie at any alignment. Those beyond T are ignored, so a longer "fmt
// " chunk is accepted.
template <class T>
T ReadAs(std::string_view bytes) {
    if (bytes.size() < sizeof(T)) Fail("the file is cut short");
    T value;
    std::memcpy(&value, bytes.data(), sizeof value);
    return value;
}

std::string_view BytesOf(const auto& value) {
    return {reinterpret_cast<const char*>(&value), sizeof value};
}

std::string Chunk(std::string id, std::string_view body) {
    return id.append(BytesOf(static_cast<uint32_t>(body.size()))).append(body);
}

std::string_view FindChunk(std::string_view chunks, std::string_view id) {
    while (chunks.size() >= 8) {
        const size_t size = ReadAs<uint32_t>(chunks.substr(4));
        if (size > chunks.size() - 8) Fail("the file is cut short");
        if (chunks.starts_with(id)) return chunks.substr(8, size);
        // Chunks are padded to an even length: one of 5 bytes is passed by 8 + 5 + 1 = 14. The
        // last may lack its padding, hence the minimum.
        chunks.remove_prefix(std::min(8 + size + size % 2, chunks.size()));
    }
    Fail("the file has no \"{}\" chunk", id);
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const AssetFile& file) {
    const std::string_view riff = FindChunk(file.bytes, "RIFF");
    if (!riff.starts_with("WAVE")) Fail("not a WAV file");
    const auto format = ReadAs<WaveFormat>(FindChunk(riff.substr(4), "fmt "));
    if (format.encoding != WaveFormat().encoding || format.bitsPerSample != 16 || format.channels < 1 ||
        format.channels > 2 || format.sampleRate == 0 || format.sampleRate > kMaxSampleRate) {
        Fail("only mono or stereo PCM of 16 bits can be played");
    }
    const std::string_view data = FindChunk(riff.substr(4), "data");
    // Only whole frames count: 11 bytes of stereo give 5 samples and thus 2 frames, and the last 3
    // bytes are dropped.
    const size_t frames = data.size() / sizeof(int16_t) / format.channels;
    if (frames == 0) Fail("the file has no samples");

    auto clip = std::make_shared<AudioClip>();
    clip->channels = format.channels;
    clip->sampleRate = static_cast<int>(format.sampleRate);
    clip->samples.resize(frames * format.channels);
    std::memcpy(clip->samples.data(), data.data(), clip->samples.size() * sizeof(int16_t));
    return clip;
}

std::string AudioClip::Encode(std::span<const int16_t> samples, int sampleRate) {
    const auto rate = static_cast<uint32_t>(sampleRate);
    const WaveFormat format{
        .channels = 1, .sampleRate = rate, .bytesPerSecond = rate * 2, .bytesPerFrame = 2, .bitsPerSample = 16};
    const std::string_view data(reinterpret_cast<const char*>(samples.data()), samples.size_bytes());
    // No chunk needs padding, since the format has 16 bytes and each sample 2. With 100 samples,
    // "data" holds 200 bytes and "RIFF" 4 + 24 + 208 = 236.
    return Chunk("RIFF", "WAVE" + Chunk("fmt ", BytesOf(format)) + Chunk("data", data));
}

}  // namespace nf
