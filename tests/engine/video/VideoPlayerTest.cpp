/*
 * Writes a tiny clip whose frames can be told apart in a decoded picture, plays it through a
 * VideoPlayer and checks which frame is shown as time is stepped. MakeClip and FramePicture
 * produce the clip, and FrameShown reads a frame's number back out of its pixels. The fixture
 * stores the clip as an asset and gives it to a player that has not been started. Time advances
 * one clip frame at a time, so a test can count steps and frames alike.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/core/Time.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Image.h"
#include "support/EngineTest.h"

namespace nf {
namespace {

// At ten frames a second one clip frame lasts 0.1 s and the whole clip 0.6 s. The width has room
// for eight bars of 8 pixels, so there can be no more than eight frames.
constexpr int kWidth = 64, kHeight = 36, kRate = 10, kFrames = 6;

/// Frame k is flat grey, brighter with k, with a white bar whose place tells the frame too.
Bitmap FramePicture(int k) {
    Bitmap picture(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool bar = x / 8 == k;
            // The last frame's grey is 0.1 + 0.5 = 0.6, well below the bar's 1, so the bar stays
            // the brightest part even after lossy coding.
            const float grey = bar ? 1.0f : 0.1f + 0.1f * static_cast<float>(k);
            picture.Set(x, y, {grey, grey, grey, 1});
        }
    }
    return picture;
}

std::string MakeClip() {
    VideoWriter writer(kWidth, kHeight, kRate, 400);
    for (int k = 0; k < kFrames; ++k) writer.Add(FramePicture(k));
    return writer.Finish();
}

/// Which frame a decoded picture is: where its bar lies.
int FrameShown(const Bitmap& picture) {
    int best = -1;
    float brightest = 0;
    for (int k = 0; k < kWidth / 8; ++k) {
        // Sampled in the middle of each bar's place, away from edges that coding blurs. For frame
        // 5 that is x = 44, within the bar from 40 to 47.
        const float red = picture.At(k * 8 + 4, kHeight / 2).r;
        if (red > brightest) brightest = red, best = k;
    }
    // Stays -1 for a picture that is black at all the sampled points.
    return best;
}

// The clip has to be in the scratch package before it can be loaded, so the order of the
// constructor's lines matters. The player's target is its own object, whose Image shows the
// output.
class VideoPlayerTest : public EngineTest {
protected:
    VideoPlayerTest() {
        UseScratchPackage();
        WriteAsset("Video/Bars.ivf", MakeClip());
        screen = Spawn(R"({"UiRect": {}, "Image": {}, "VideoPlayer": {"target": "."}})");
        player = screen->GetComponent<VideoPlayer>();
        player->SetClip(Assets::Load<VideoClip>("Video/Bars"));
    }

    /// Steps the frames of that many tenths of a second, one clip frame each.
    void StepClipFrames(int count) {
        for (int i = 0; i < count; ++i) Advance(1.0f / kRate);
    }

    // Reads the player's output texture back, so it tells what is really shown and not what the
    // player counts.
    int Shown() const { return FrameShown(player->Output()->Pixels()); }

    Handle<SceneObject> screen;
    Handle<VideoPlayer> player;
};

TEST_F(VideoPlayerTest, AClipComesBackAsItWasWritten) {
    const auto clip = Assets::Load<VideoClip>("Video/Bars");
    EXPECT_EQ(clip->Width(), kWidth);
    EXPECT_EQ(clip->Height(), kHeight);
    EXPECT_EQ(clip->FrameCount(), kFrames);
    EXPECT_FLOAT_EQ(clip->Length(), 0.6f);

    VideoDecoder decoder(clip);
    Bitmap picture;
    // Two pictures more than the clip has: the decoder goes on from the start, so pictures 6 and 7
    // are frames 0 and 1 again.
    for (int k = 0; k < kFrames + 2; ++k) {
        decoder.DecodeNext(picture);
        EXPECT_EQ(FrameShown(picture), k % kFrames) << "decoded picture " << k;
        // Column 62 belongs to the eighth bar place, which no frame uses, so this is the plain
        // grey. Frames differ by 0.1, and a tolerance of 0.04 cannot mistake one for its
        // neighbour.
        const Color grey = picture.At(kWidth - 2, 2), written = FramePicture(k % kFrames).At(kWidth - 2, 2);
        EXPECT_NEAR(grey.g, written.g, 0.04f) << "decoded picture " << k;
    }
}

// With the time scale at 0 the game's clock stands still, and the frames must still follow real
// time.
TEST_F(VideoPlayerTest, PlaysIntoTheImageAndLoopsInRealTimeWhileTheGameStandsStill) {
    Time::SetScale(0);
    player->isLooping = true;
    player->Play();
    EXPECT_EQ(screen->GetComponent<Image>()->MainTexture(), player->Output().get());
    // The first frame is there as soon as Play returns, before any time has passed.
    EXPECT_EQ(Shown(), 0);

    for (int k = 1; k <= 2 * kFrames + 1; ++k) {
        StepClipFrames(1);
        // ShownFrame goes on counting through the loops while the picture wraps: after 13 steps it
        // is 13, and the picture is frame 1.
        EXPECT_EQ(player->ShownFrame(), k);
        EXPECT_EQ(Shown(), k % kFrames) << "after " << k << " frames";
    }
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(VideoPlayerTest, PausesWithTheApplicationAndWhenAskedAndGoesOnFromTheSameFrame) {
    player->isLooping = true;
    player->Play();
    StepClipFrames(2);

    Scenes::NotifyPause(true);
    StepClipFrames(3);
    EXPECT_EQ(Shown(), 2);
    EXPECT_TRUE(player->IsPlaying()) << "the application's pause only holds the clock";
    Scenes::NotifyPause(false);
    StepClipFrames(1);
    // The three steps under the pause were not saved up; had they counted, this would be frame 0
    // of the next round.
    EXPECT_EQ(Shown(), 3);

    player->Pause();
    StepClipFrames(2);
    EXPECT_EQ(Shown(), 3);
    EXPECT_FALSE(player->IsPlaying());
    player->Play();
    StepClipFrames(1);
    EXPECT_EQ(Shown(), 4);
}

TEST_F(VideoPlayerTest, WithoutLoopingStopsOnTheLastFrameAndPlaysAgainFromTheStart) {
    player->Play();
    // Three steps past the end, to see that the last picture stays and does not wrap.
    StepClipFrames(kFrames + 3);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(Shown(), kFrames - 1);

    player->Play();
    EXPECT_EQ(Shown(), 0);
    StepClipFrames(1);
    EXPECT_EQ(Shown(), 1);
}

TEST_F(VideoPlayerTest, StopAndDisablingRewind) {
    player->isLooping = true;
    player->Play();
    StepClipFrames(3);
    player->Stop();
    // No frame is shown after a stop, which -1 stands for.
    EXPECT_EQ(player->ShownFrame(), -1);
    player->Play();
    EXPECT_EQ(Shown(), 0);

    StepClipFrames(2);
    screen->SetActive(false);
    // Enabling the object again does not resume the clip; it needs a new Play, which starts from
    // frame 0.
    screen->SetActive(true);
    EXPECT_FALSE(player->IsPlaying());
    player->Play();
    EXPECT_EQ(Shown(), 0);
}

TEST_F(VideoPlayerTest, DamagedFilesAreRefusedByName) {
    const std::string clip = MakeClip();
    struct Case {
        const char* name;
        std::string bytes;
        const char* fault;
    };
    std::string otherCodec = clip;
    // Bytes 8 to 11 of an IVF header name the codec.
    otherCodec.replace(8, 4, "VP90");
    // The cut clip lacks the last five bytes of its final frame, so that frame is shorter than its
    // header says.
    for (const Case& c : {Case{"Empty", "", "not an IVF file"}, Case{"Cut", clip.substr(0, clip.size() - 5), "cut off"},
                          Case{"Other", otherCodec, "no VP8 frames"}}) {
        WriteAsset(std::string("Video/") + c.name + ".ivf", c.bytes);
        EXPECT_THAT([&] { Assets::Load<VideoClip>(std::string("Video/") + c.name); },
                    FailsWith(std::string("Video/") + c.name + ".ivf"));
        // Loaded a second time to check the reason as well as the file's name; a failed load has
        // to fail again and not leave a half-made clip behind.
        EXPECT_THAT([&] { Assets::Load<VideoClip>(std::string("Video/") + c.name); }, FailsWith(c.fault));
    }
    // Frames that are whole in the file but garbled inside fail as they are played, and stop the player.
    std::string garbled = clip;
    // The file header takes 32 bytes and is followed by the first frame's header of 12, which
    // begins with the frame's size, lowest byte first. Two bytes of it are enough for so small a
    // picture.
    const size_t firstSize = static_cast<uint8_t>(garbled[32]) | static_cast<uint8_t>(garbled[33]) << 8;
    // Overwrites the first frame's data but neither header, so the file still loads and the
    // failure comes from decoding.
    for (size_t at = 32 + 12; at < 32 + 12 + firstSize; ++at) garbled[at] = static_cast<char>(at * 37);
    WriteAsset("Video/Garbled.ivf", garbled);
    player->SetClip(Assets::Load<VideoClip>("Video/Garbled"));
    EXPECT_THAT([&] { player->Play(); }, FailsWith("frame 0"));
    EXPECT_FALSE(player->IsPlaying());
}

}  // namespace
}  // namespace nf
