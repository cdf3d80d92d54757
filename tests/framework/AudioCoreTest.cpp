/*
 * Checks how sounds choose their clips, how the audio manager takes players from its pool and
 * gives them back, and how ambience and reverb follow the zones that the player walks through. The
 * manager tests boot the whole game, then start sounds and advance time until they end. A player's
 * status tells where it is in its life, and Sources lists those in use.
 */
#include "framework/audio/AudioCore.h"

#include "config/GeneralRecords.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"
#include "framework/TimeTools.h"
#include "support/GameTest.h"

namespace nf {
namespace {

using enum AudioSourceStatus;

// Joins the picks of one AudioInfo into a string. The same object serves all of them, since the
// rules for sequence and random depend on what was picked before.
std::string Picks(AudioRandomRules rule, std::vector<std::string> clips, int count) {
    const AudioConfig row{.Rule = rule, .ClipPaths = std::move(clips)};
    AudioInfo info(row);
    std::string picks;
    while (count-- > 0) picks += info.GetAudioPath();
    return picks;
}

TEST(AudioInfoTest, RulesPickTheirClips) {
    EXPECT_EQ(Picks(AudioRandomRules::None, {"A", "B"}, 3), "AAA");
    // A sequence moves on before it picks, so it begins with the second clip.
    EXPECT_EQ(Picks(AudioRandomRules::Sequence, {"A", "B", "C"}, 4), "BCAB");
    // Random does not repeat the clip picked last, which with two clips leaves strict alternation.
    EXPECT_EQ(Picks(AudioRandomRules::Random, {"A", "B"}, 4), "ABAB");
    const std::string picks = Picks(AudioRandomRules::Random, {"A", "B", "C"}, 60);
    EXPECT_EQ(std::ranges::adjacent_find(picks), picks.end());
    // C has to turn up, but not as the very first pick. If it were missing, find would return
    // npos, which is far above 60.
    EXPECT_THAT(picks.find('C'), testing::AllOf(testing::Gt(0u), testing::Lt(60u)));
}

class AudioCoreTest : public GameTest {
protected:
    AudioCoreTest() { Boot(); }

    static AudioCore& Audio() { return AudioCore::Ins(); }
};

// Three sounds meet a pause: one already playing, one of the interface, and one started during it.
// The interface sound alone runs on and ends.
TEST_F(AudioCoreTest, APauseHoldsAllButInterfaceSoundsAndEndedOnesGoBackToThePool) {
    const auto shot = Audio().Play("Shot", Vector3());
    TimeTools::Pause("test");
    const auto click = Audio().PlayUI("Click");
    const auto late = Audio().Play("Knock", Vector3(), AudioFlag::ManualRecycle);
    Advance(2);
    EXPECT_EQ(click->Status(), Pool);
    // Late was started under the pause and is held from the beginning.
    EXPECT_TRUE(shot->Status() == Pause && late->Status() == Pause);

    TimeTools::Continue("test");
    Advance(0.6f);
    // The two seconds of the pause took nothing from the shot, which still has more than 0.6 s to
    // play and ends within 0.8.
    EXPECT_TRUE(shot->Source().IsPlaying());
    Advance(0.2f);
    EXPECT_EQ(shot->Status(), Pool);
    // A sound marked for manual recycling ends with the status None and does not return to the
    // pool by itself.
    EXPECT_EQ(late->Status(), None);
}

TEST_F(AudioCoreTest, AGroupStopsOnlyWhatIsStillItsOwnAndAnUnknownSoundTakesNoPlayer) {
    const auto loop = Audio().Play("Motor", "Boat", Vector3(), AudioFlag::Loop);
    Audio().Play("Knock", "Boat", Vector3());
    Advance(3);
    // By now Knock has ended and its player is free for another sound. If Creak gets it, stopping
    // the group must not stop Creak.
    const auto other = Audio().Play("Creak", Vector3());
    ExpectError("无法找到音频配置");
    EXPECT_FALSE(Audio().Play("NoSuchSound", "Boat", Vector3()));

    EXPECT_EQ(loop->Status(), Playing);
    Audio().StopGroup("Boat");
    EXPECT_EQ(loop->Status(), Pool);
    EXPECT_THAT(Audio().Sources(), testing::ElementsAre(other));
    EXPECT_FLOAT_EQ(AudioCore::VolumeLerp(0.5f), -15);
}

TEST_F(AudioCoreTest, AKnownSoundWhoseClipCannotBeLoadedTakesNoPlayerEither) {
    // Slam has its configuration, but its file cannot be read as a sound, so the failure comes
    // later than for an unknown name.
    WriteAsset("Audio/Clips/Slam_0.wav", "not a sound");
    const auto playing = Audio().Play("Creak", Vector3());
    ExpectError("无法找到音频文件路径: Slam");
    AllowError("Slam");

    EXPECT_FALSE(Audio().Play("Slam", "Door", Vector3()));
    EXPECT_FALSE(Audio().PlayUI("Slam"));
    // Neither failed attempt may leave a player in use.
    EXPECT_THAT(Audio().Sources(), testing::ElementsAre(playing));
}

// The zones are 10 wide around 0 and 6, so they reach from -5 to 5 and from 1 to 11 and overlap
// from 1 to 5. At -2 the ear is in the first alone, at 3 in both.
TEST_F(AudioCoreTest, OverlappingZonesGiveWayToTheOneEnteredBefore) {
    const auto zone = [](float x, const char* ambience, const char* reverb) {
        return Spawn(fmt::format(R"({{"position": [{}, 100, 0], "layer": "LevelAreaTrigger",
            "BoxCollider": {{"size": 10, "isTrigger": true}},
            "AudioEnvironment": {{"envAudioName": "{}"}}, "AudioReverb": {{"reverbType": "{}"}}}})",
                                 x, ambience, reverb));
    };
    zone(0, "WardTone", "Hall");
    const auto inner = zone(6, "BedroomTone", "Room");
    const auto player = Spawn(R"({"extends": "Audio/Ear", "layer": "Player", "CharacterMover": {}})");
    const auto ambience = Scenes::FindObject("EnvSource")->GetComponent<AudioSource>();
    // Moves the player, lets some time pass so that the triggers notice, and tells the ambience's
    // clip, or a dash when it is silent, and the reverb.
    const auto heardAt = [&](float x) {
        player->GetTransform().SetPosition({x, 100, 0});
        Advance(0.1f);
        return fmt::format("{} {}", ambience->IsPlaying() ? ambience->Clip()->Path() : "-",
                           NameOf(player->GetComponent<ReverbZone>()->preset));
    };

    EXPECT_EQ(heardAt(-2), "Audio/Clips/WardTone_0 Hall");
    EXPECT_EQ(heardAt(3), "Audio/Clips/BedroomTone_0 Room");
    EXPECT_EQ(heardAt(-2), "Audio/Clips/WardTone_0 Hall");
    // Goes back into the inner zone, so that it is destroyed while it is the one being heard.
    heardAt(3);
    inner->DestroyNow();
    // The reverb falls back to the outer zone, while the ambience of the destroyed zone stops.
    EXPECT_EQ(heardAt(3), "- Hall");
    EXPECT_EQ(heardAt(-20), "- Off");
}

}  // namespace
}  // namespace nf
