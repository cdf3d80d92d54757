/*
 * Checks playback timing without a sound device, then the mix itself by rendering samples from a
 * loopback device, and last the refusal of broken files. The fixture's one source plays a noise
 * clip, and Listen reduces the mix to a peak for each ear.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

namespace nf {
namespace {

class AudioTest : public EngineTest {
protected:
    /// The loudest left and right samples of the next tenth of a second, once gains have settled.
    Vector2 Listen(AudioDevice& device) {
        Step();
        // This twentieth of a second is thrown away, because gains are still moving towards their
        // new values.
        device.Render(AudioDevice::kLoopbackRate / 20);
        Vector2 peak;
        for (const Vector2& sample : device.Render(AudioDevice::kLoopbackRate / 10))
            peak = glm::max(peak, glm::abs(sample));
        return peak;
    }

    Handle<AudioSource> source =
        Spawn(R"({"AudioSource": {"clip": "Audio/Clips/Hiss_0"}})")->GetComponent<AudioSource>();
};

TEST_F(AudioTest, WithoutADeviceASoundStillPlaysForItsTrueLength) {
    // Sound ignores the time scale. It plays for 0.7 seconds and ends within the next 0.1, the 3
    // paused seconds not counting, so at pitch 2 the clip holds between 1.4 and 1.6 seconds.
    Time::SetScale(0);
    source->pitch = 2;
    source->Play();
    Advance(0.5f);
    source->Pause();
    Advance(3);
    source->Play();
    Advance(0.2f);
    EXPECT_TRUE(source->IsPlaying());
    Advance(0.1f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, TheMixFollowsPlaceDistanceNestedGroupsAndReverb) {
    AudioDevice& device = AudioSystem::Get().UseLoopback();
    const auto mixer = Assets::Load<AudioMixer>("Audio/Mixer");
    const auto ear = Spawn(R"({"AudioListener": {}, "ReverbZone": {}})");
    source->group = mixer->FindGroup("Sound");
    // Looping keeps the source sounding through the repeated calls of Listen.
    source->loop = true;
    source->spatialBlend = source->reverbMix = 1;
    source->GetTransform().SetPosition({3, 0, 0});
    source->Play();

    const Vector2 near = Listen(device);
    EXPECT_GT(near.y, 3 * near.x);
    mixer->SetParameter("GlobalVolume", -10);
    mixer->SetParameter("SoundVolume", -10);
    // The two groups multiply: -10 dB and -10 dB make -20 dB, a tenth of the amplitude.
    EXPECT_NEAR(Listen(device).y / near.y, 0.1, 0.04);
    source->GetTransform().SetPosition({31, 0, 0});
    EXPECT_LT(Listen(device).y, 1e-5);

    ear->GetComponent<ReverbZone>()->preset = ReverbPreset::Hall;
    source->GetTransform().SetPosition({3, 0, 0});
    // Feeds the reverb before the source stops, so that what is heard afterwards can only be its
    // tail.
    Listen(device);
    source->Stop();
    EXPECT_GT(Listen(device).y, 1e-4);
}

TEST_F(AudioTest, ADamagedFileIsRefusedByName) {
    const std::string whole = AudioClip::Encode(source->Clip()->Samples(), 22'050);
    std::string noChannels = whole;
    // Byte 22 of a WAV header is the low byte of the channel count, so the file now claims to have
    // no channels.
    noChannels[22] = 0;
    UseScratchPackage();
    for (const std::string& bytes : {std::string("RIFF"), whole.substr(0, 100), noChannels}) {
        WriteAsset("Bad.wav", bytes);
        EXPECT_THAT([] { Assets::Load<AudioClip>("Bad"); }, FailsWith("Bad.wav"));
    }
}

}  // namespace
}  // namespace nf
