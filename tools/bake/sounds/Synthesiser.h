// Makes a sound from a recipe: a few layers, each a wave shaped by an envelope and filters. docs/content.md describes
// the fields.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Fields.h"

namespace nf::bake {

/// A frequency that glides through its values over a note's length. In data, a number or a list of them.
struct Glide {
    explicit operator bool() const { return !hertz.empty(); }
    float At(float share) const;

    std::vector<float> hertz;
};

enum class Wave { Noise, Rumble, Crackle, Sine, Triangle, Saw, Square, Bell, Metal };

struct SoundLayer {
    void Describe(Fields& fields);

    Wave wave = Wave::Noise;
    Glide hz{{220}};
    float gain = 1;

    float at = 0;
    float seconds = 0;  ///< Of one note; 0 lasts to the sound's end.
    float attack = 0.002f;
    float decay = 0;  ///< Seconds in which it falls to a third; 0 holds.
    float release = 0.01f;

    float every = 0;
    /// Semitones, one for each repeat; null is a rest.
    std::vector<std::optional<float>> notes;

    Glide lowpass, highpass, bandpass;
    float resonance = 0.7f;
    std::string vowels;
    float drive = 0;
    Vector2 tremolo, vibrato;  ///< Rate in hertz, and depth from 0 to 1.
    float rough = 0;
};

struct SoundRecipe {
    void Describe(Fields& fields);

    std::vector<SoundLayer> layers;
    float seconds = 0.3f;
    float pitch = 1;
    float stretch = 1;
    float peak = 0.7f;
    float echo = 0;
    bool loop = false;

    int variants = 1;
    std::string group = "Sound";
};

inline constexpr int kSampleRate = 22'050;

/// Each variant differs a little in pitch and in its noise. Throws if the result would be silent.
std::vector<int16_t> Synthesise(const SoundRecipe& recipe, uint64_t seed, int variant);

}  // namespace nf::bake

template <>
struct nf::Codec<nf::bake::Glide> {
    static void Read(bake::Glide& glide, const Json& json, FieldContext&);
    static Json Write(const bake::Glide& glide, FieldContext&) { return ToJson(glide.hertz); }
};
