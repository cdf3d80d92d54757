// A sound's samples, from a WAV file of 16-bit PCM.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/assets/Assets.h"

namespace nf {

class AudioClip : public Asset {
public:
    static constexpr std::string_view kExtension = ".wav";
    static std::shared_ptr<AudioClip> Load(const AssetFile& file);
    /// The bytes of a mono WAV file.
    static std::string Encode(std::span<const int16_t> samples, int sampleRate);

    /// In seconds.
    float Length() const { return static_cast<float>(samples.size()) / static_cast<float>(channels * sampleRate); }

    int Channels() const { return channels; }
    int SampleRate() const { return sampleRate; }
    /// Interleaved.
    const std::vector<int16_t>& Samples() const { return samples; }

private:
    int channels = 1;
    int sampleRate = 1;
    std::vector<int16_t> samples;
};

}  // namespace nf
