/*
 * Renders a recipe into 16-bit samples. Synthesise sizes a float mix, AddLayer adds a Note to it
 * for each sounding of a layer, echo follows, and then the loop is closed or the end faded before
 * everything is scaled to the wanted peak. Within a Note, a sample passes from the oscillator
 * through vowels, drive and filters, while tuning moves once per block. One Random serves the
 * variant's pitch and the layers in turn, so an extra draw changes the noise that comes after it.
 */
#include "bake/sounds/Synthesiser.h"

#include "engine/core/Random.h"

namespace nf::bake {
namespace {

constexpr float kSampleSeconds = 1.0f / kSampleRate;
constexpr float kLongestSound = 90;
/// Envelopes, glides and filter settings change once in this many samples.
constexpr int kBlock = 16;
/// A loop is made this much too long, and its overhang faded into its beginning.
constexpr float kLoopOverlapSeconds = 0.5f;

float Sine(float turns) {
    return std::sin(2 * kPi * turns);
}

/// A two-pole state-variable filter.
struct Filter {
    void Tune(float hertz, float resonance) {
        // The tangent grows without limit towards half the sample rate, a share of 0.5, so the
        // frequency is held below it. The filter's state is left alone, which lets a sounding note
        // be retuned.
        g = std::tan(kPi * std::clamp(hertz * kSampleSeconds, 1e-4f, 0.45f));
        damping = 1 / resonance;
    }

    void Feed(float input) {
        high = (input - (damping + g) * bandState - lowState) / (1 + g * (damping + g));
        const float ringing = g * high + bandState;
        low = g * ringing + lowState;
        bandState = g * high + ringing;
        lowState = g * ringing + low;
        // Without this factor a higher resonance would also be louder; with it the centre of the
        // band passes at a gain of 1.
        band = ringing * damping;
    }

    float low = 0, band = 0, high = 0;
    float g = 0, damping = 1, bandState = 0, lowState = 0;
};

/// The first two resonances of a mouth.
Vector2 Formants(char vowel) {
    switch (vowel) {
        case 'a': return {750, 1150};
        case 'e': return {500, 1800};
        case 'i': return {300, 2250};
        case 'o': return {470, 820};
        case 'u': return {320, 700};
        default: Fail("vowels: '{}' is none of a, e, i, o, u", vowel);
    }
}

Vector2 FormantsAt(const std::string& vowels, float share) {
    // The share, from 0 to 1, runs over the whole string: in "aou" 0.75 lands at 1.5, half way
    // from o to u, which gives 395 and 760. At 1 the index is that of the last vowel, and the min
    // below keeps its neighbour in range.
    const float at = share * static_cast<float>(vowels.size() - 1);
    const auto index = static_cast<size_t>(at);
    return Lerp(Formants(vowels[index]), Formants(vowels[std::min(index + 1, vowels.size() - 1)]), at - index);
}

/// One sounding of a layer.
class Note {
public:
    Note(const SoundLayer& layer, const SoundRecipe& recipe, float pitch, float semitones, Random& random)
        : layer(layer), stretch(recipe.stretch), pitch(pitch), interval(std::exp2(semitones / 12)), random(random) {}

    void AddTo(std::span<float> output, float seconds) {
        for (size_t block = 0; block < output.size(); block += kBlock) {
            const float time = static_cast<float>(block) * kSampleSeconds;
            const float from = Loudness(time, seconds), to = Loudness(time + kBlock * kSampleSeconds, seconds);
            Tune(time, Clamp01(time / seconds));
            float* samples = &output[block];
            const int count = static_cast<int>(std::min<size_t>(kBlock, output.size() - block));
            for (int i = 0; i < count; ++i) samples[i] += Shape(Oscillate()) * (from + (to - from) * i / kBlock);
        }
    }

private:
    float Loudness(float time, float seconds) const {
        const float attack = layer.attack * stretch;
        // Decay counts from the end of the attack: with an attack of 0.1, a decay of 0.5 and no
        // stretch, this is down to 0.37 at 0.6 seconds. The release is measured back from the
        // note's end.
        const float fall = layer.decay > 0 ? std::exp(-std::max(time - attack, 0.0f) / (layer.decay * stretch)) : 1;
        const float pulse = 1 - layer.tremolo.y * (0.5f + 0.5f * Sine(layer.tremolo.x * time));
        return layer.gain * Clamp01(time / std::max(attack, 1e-4f)) * fall * pulse *
               Clamp01((seconds - time) / std::max(layer.release * stretch, 1e-3f));
    }

    void Tune(float time, float share) {
        // Drifts a little towards a new random goal in each block. The draw happens even when
        // `rough` is 0, so the noise that follows does not depend on that setting.
        wander += (random.Range(-1.0f, 1.0f) - wander) * 0.15f;
        const float wobble = 1 + layer.vibrato.y * Sine(layer.vibrato.x * time) + layer.rough * wander;
        step = std::max(layer.hz.At(share) * pitch * interval * wobble, 0.0f) * kSampleSeconds;
        if (layer.lowpass) lowpass.Tune(layer.lowpass.At(share) * pitch, layer.resonance);
        if (layer.highpass) highpass.Tune(layer.highpass.At(share) * pitch, 0.7f);
        // Only this filter follows the note's interval as well as the pitch, so noise through a
        // bandpass can play a melody.
        if (layer.bandpass) bandpass.Tune(layer.bandpass.At(share) * pitch * interval, layer.resonance);
        if (layer.vowels.empty()) return;
        const Vector2 formants = FormantsAt(layer.vowels, share) * std::sqrt(pitch);
        throat.Tune(formants.x, 5);
        mouth.Tune(formants.y, 7);
    }

    /// The sine of an overtone.
    float Partial(double ratio) const { return Sine(static_cast<float>(turns * ratio - std::floor(turns * ratio))); }

    float Oscillate() {
        turns += step;
        const auto phase = static_cast<float>(turns - std::floor(turns));
        switch (layer.wave) {
            case Wave::Noise: return random.Range(-1.0f, 1.0f);
            case Wave::Rumble: return memory = memory * 0.985f + random.Range(-0.17f, 0.17f);
            // Here `step` is the chance of a pop in a sample, so `hz` gives the average number of
            // pops per second; between them the last one flips its sign and shrinks to 0.7 with
            // each sample.
            case Wave::Crackle: return memory = random.Value() < step ? random.Range(-2.0f, 2.0f) : memory * -0.7f;
            case Wave::Sine: return Sine(phase);
            case Wave::Triangle: return 4 * std::abs(phase - 0.5f) - 1;
            case Wave::Saw: return 2 * phase - 1;
            case Wave::Square: return phase < 0.5f ? 0.7f : -0.7f;
            case Wave::Bell: return 0.7f * Sine(phase) + 0.2f * Partial(2.01) + 0.1f * Partial(4.2);
            case Wave::Metal: return Sine(phase + 0.3f * Partial(1.47) + 0.15f * Partial(3.73));
        }
        return 0;
    }

    float Shape(float sample) {
        if (!layer.vowels.empty()) {
            throat.Feed(sample);
            mouth.Feed(sample);
            sample = 3 * throat.band + 2 * mouth.band;
        }
        if (layer.drive > 0) sample = std::tanh(sample * (1 + layer.drive));
        if (layer.bandpass) sample = Through(bandpass, sample).band;
        if (layer.lowpass) sample = Through(lowpass, sample).low;
        if (layer.highpass) sample = Through(highpass, sample).high;
        return sample;
    }

    static const Filter& Through(Filter& filter, float sample) {
        filter.Feed(sample);
        return filter;
    }

    const SoundLayer& layer;
    const float stretch, pitch, interval;
    Random& random;
    Filter lowpass, highpass, bandpass, throat, mouth;
    // Turns add up over the whole note, and a float would run out of digits: near 900000 turns its
    // values are 0.0625 apart, far too coarse for a phase.
    double turns = 0;
    float step = 0, wander = 0, memory = 0;
};

size_t Samples(float seconds) {
    return static_cast<size_t>(std::max(seconds, 0.0f) * kSampleRate);
}

/// A loop's pattern starts again at the loop's length, so that the overhang sounds like the beginning.
void AddLayer(std::vector<float>& mix, const SoundLayer& layer, const SoundRecipe& recipe, float pitch,
              Random& random) {
    const float total = static_cast<float>(mix.size()) * kSampleSeconds;
    const float every = std::max(layer.every, 0.005f) * recipe.stretch;
    for (size_t repeat = 0; repeat == 0 || layer.every > 0; ++repeat) {
        const float start = layer.at * recipe.stretch + static_cast<float>(repeat) * every;
        const bool played = !recipe.loop && !layer.notes.empty() && repeat >= layer.notes.size();
        if (Samples(start) >= mix.size() || played) return;
        const auto semitones = layer.notes.empty() ? 0.0f : layer.notes[repeat % layer.notes.size()];
        // A note without a value is a rest, which still takes up its turn. A note of 0 semitones
        // has a value and sounds.
        if (!semitones) continue;
        constexpr float kDecaysToSilence = 7;
        // A layer with no length of its own ends when its decay has brought it to about a
        // thousandth, e^-7. With neither, the limit below lets it last to the end of the mix.
        const float natural = layer.decay > 0 ? layer.attack + layer.decay * kDecaysToSilence : INFINITY;
        const float seconds = std::min((layer.seconds > 0 ? layer.seconds : natural) * recipe.stretch, total - start);
        const auto rest = std::span(mix).subspan(Samples(start));
        Note(layer, recipe, pitch, *semitones, random)
            .AddTo(rest.first(std::min(Samples(seconds), rest.size())), seconds);
    }
}

/// Parallel damped combs: a cheap, dark room.
void AddEcho(std::vector<float>& mix, float amount) {
    const std::vector<float> dry = mix;
    for (const size_t delay : {811u, 1109u, 1543u, 2087u}) {
        std::vector<float> line(delay);
        float damped = 0;
        for (size_t i = 0; i < mix.size(); ++i) {
            float& cell = line[i % delay];
            damped += (cell - damped) * 0.45f;
            mix[i] += damped * amount * 0.35f;
            // The amount is at most 1, so at most 0.85 is fed back and the echo dies away. The
            // cell had to be read before this overwrites it.
            cell = dry[i] + damped * (0.55f + 0.3f * amount);
        }
    }
}

void CloseLoop(std::vector<float>& mix, size_t length) {
    const size_t overlap = mix.size() - length;
    for (size_t i = 0; i < overlap; ++i) {
        const float turn = static_cast<float>(i) / static_cast<float>(overlap) / 4;
        // The overhang fades out as the beginning fades in, as cosine and sine, whose squares add
        // up to 1. The first sample is wholly the overhang's, which is what follows the last one
        // kept, so the seam has no jump.
        mix[i] = mix[i] * Sine(turn) + mix[length + i] * Sine(0.25f - turn);
    }
    mix.resize(length);
}

void FadeOut(std::vector<float>& mix) {
    const size_t fade = mix.size() / 8;
    for (size_t i = 0; i < fade; ++i) mix[mix.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

}  // namespace

float Glide::At(float share) const {
    const float at = share * static_cast<float>(hertz.size() - 1);
    const auto index = static_cast<size_t>(at);
    // Glides by equal ratios, as pitch is heard: half way from 100 to 400 is 200. This needs
    // frequencies above 0, which Read below demands of the ones it is given.
    return index + 1 >= hertz.size() ? hertz.back()
                                     : hertz[index] * std::pow(hertz[index + 1] / hertz[index], at - index);
}

void SoundLayer::Describe(Fields& fields) {
    fields.Optional("wave", wave);
    fields.Optional("hz", hz);
    fields.Optional("gain", gain);
    fields.Optional("at", at);
    fields.Optional("seconds", seconds);
    fields.Optional("attack", attack);
    fields.Optional("decay", decay);
    fields.Optional("release", release);
    fields.Optional("every", every);
    fields.Optional("notes", notes);
    fields.Optional("lowpass", lowpass);
    fields.Optional("highpass", highpass);
    fields.Optional("bandpass", bandpass);
    fields.Optional("resonance", resonance);
    fields.Optional("vowels", vowels);
    fields.Optional("drive", drive);
    fields.Optional("tremolo", tremolo);
    fields.Optional("vibrato", vibrato);
    fields.Optional("rough", rough);
}

void SoundRecipe::Describe(Fields& fields) {
    fields.Optional("layers", layers);
    fields.Optional("seconds", seconds);
    fields.Optional("pitch", pitch);
    fields.Optional("stretch", stretch);
    fields.Optional("peak", peak);
    fields.Optional("echo", echo);
    fields.Optional("loop", loop);
    fields.Optional("variants", variants);
    fields.Optional("group", group);
}

std::vector<int16_t> Synthesise(const SoundRecipe& recipe, uint64_t seed, int variant) {
    const float seconds = recipe.seconds * recipe.stretch;
    // Written as a negation so that NaN fails as well.
    if (!(seconds >= 0.01f && seconds <= kLongestSound)) Fail("seconds: from 0.01 to {}", kLongestSound);
    if (recipe.peak <= 0 || recipe.peak > 1) Fail("peak: above 0, and at most 1");

    Random random(seed + variant * 7919);
    const float pitch = recipe.pitch * (variant == 0 ? 1 : random.Range(0.92f, 1.08f));
    std::vector<float> mix(Samples(seconds + (recipe.loop ? std::min(kLoopOverlapSeconds, seconds / 4) : 0)));
    for (const SoundLayer& layer : recipe.layers) AddLayer(mix, layer, recipe, pitch, random);
    if (recipe.echo > 0) AddEcho(mix, Clamp01(recipe.echo));
    recipe.loop ? CloseLoop(mix, Samples(seconds)) : FadeOut(mix);

    float loudest = 0;
    // A sample that is not finite makes this infinite, and max keeps it so until the check.
    for (const float sample : mix) loudest = std::isfinite(sample) ? std::max(loudest, std::abs(sample)) : INFINITY;
    if (loudest < 1e-4f || loudest == INFINITY) Fail("the layers make no sound");
    std::vector<int16_t> samples(mix.size());
    // Brings the loudest sample to the peak: 0.5 gives 16383. With a peak of at most 1, no sample
    // leaves the range of 16 bits.
    const float scale = recipe.peak * (INT16_MAX - 1) / loudest;
    std::ranges::transform(mix, samples.begin(), [&](float sample) { return static_cast<int16_t>(sample * scale); });
    return samples;
}

}  // namespace nf::bake

void nf::Codec<nf::bake::Glide>::Read(bake::Glide& glide, const Json& json, FieldContext&) {
    // A single number becomes a glide of one point, for which At gives the same value at any
    // share.
    glide.hertz = json.IsArray() ? FromJson<std::vector<float>>(json) : std::vector{FromJson<float>(json)};
    if (glide.hertz.empty() || std::ranges::min(glide.hertz) <= 0) Fail("frequencies lie above 0");
}
