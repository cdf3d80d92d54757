/*
 * Spawns objects from JSON, moves engine time on, and compares the poses, events and sounds that
 * keyframed clips and cutscenes leave behind. The base fixture sets the time scale to zero, so
 * whatever moves here does so while the game is paused. CallLog is the receiving end: events and
 * signals call its methods by name, and the tests read its notes back in the order they arrived.
 * The cutscene fixture builds on the keyframe fixture and adds one scene of actors, shots, sounds
 * and signals that its tests share.
 */
#include "engine/animation/CutscenePlayer.h"
#include "engine/animation/KeyframePlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Types.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/EngineTest.h"

namespace nf {
namespace {

using testing::ElementsAre;

/// Offers methods for events and signals to call.
class CallLog : public Component {
public:
    void Describe(Fields& fields) override {
        // The names registered below are the ones the JSON events and signals use, so renaming one
        // means changing the templates too.
        Component::Describe(fields);
        fields.Method("Note", this, &CallLog::Note);
        fields.Method("PutAway", this, &CallLog::PutAway);
    }

    void Note(const std::string& text) { notes.push_back(text); }
    void PutAway() { GetObject().SetActive(false); }

    std::vector<std::string> notes;
};

class KeyframesTest : public EngineTest {
protected:
    // Runs before the first test of each suite that uses this fixture, so the JSON can name
    // CallLog as a component.
    static void SetUpTestSuite() { Types::Register<CallLog>(); }
    KeyframesTest() { Time::SetScale(0); }

    const std::vector<std::string>& Notes() const { return object->GetComponent<CallLog>()->notes; }
    Vector3 PlaceOf(std::string_view name) const { return object->FindDescendant(name)->GetTransform().Position(); }

    Handle<SceneObject> object;
};

TEST_F(KeyframesTest, AnInterfaceClipRunsWhilePausedAndAgainWhenItsObjectIsReused) {
    object = Spawn(R"({"UiRect": {"size": 10}, "CanvasGroup": {}, "CallLog": {},
        "children": [{"name": "Bar", "UiRect": {}, "Image": {}}],
        "KeyframePlayer": {"play": "Rise", "clips": {"Rise": {
            "tracks": [{"pos": [[0, [0, 0]], [1, [0, 80], "OutQuad"]], "alpha": [[0, 1], [1, 0]]},
                       {"target": "Bar", "fill": [[0, 0], [1, 1]], "color": [[0, "#000000"], [1, "#FF0000"]]}],
            "events": [[1, "PutAway"], [1, "Note", "after being put away"], [0, "Note", "begun"]]}}}})")
                 ->Clone();
    const auto bar = object->Find("Bar")->GetComponent<Image>();

    // Halfway through, OutQuad has covered 1 - 0.5 * 0.5 = 0.75 of the way, so y is 60 out of 80.
    // The other tracks name no ease and stand at exactly half.
    engine->Tick(0.5f);
    EXPECT_FLOAT_EQ(UiRect::Of(*object).AnchoredPosition().y, 60);
    EXPECT_FLOAT_EQ(object->GetComponent<CanvasGroup>()->Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(bar->GetColor().r, 0.5f);

    // Passes the end at 1, where PutAway switches the object off. The note listed after it for the
    // same moment is then dropped, which is why the final list lacks it.
    engine->Tick(3);
    EXPECT_FALSE(object->IsActiveSelf());
    // Switching the object on poses the clip at 0 at once, before a frame has run. The event at 0
    // fires again and gives the second "begun", although it is listed last in the template.
    object->SetActive(true);
    EXPECT_EQ(bar->FillAmount(), 0);
    Step();
    EXPECT_THAT(Notes(), ElementsAre("begun", "begun"));
}

TEST_F(KeyframesTest, ALoopFiresItsEventsOnEveryPassAndIsNotRestartedByPlayingItAgain) {
    object = Spawn(R"({"CallLog": {}, "children": [{"name": "Ball"}], "KeyframePlayer": {"clips": {"Bounce": {
        "loop": true, "events": [[0.25, "Note", "a"], [0.75, "Note", "b"]],
        "tracks": [{"target": "Ball", "smooth": true, "position": [[0, 0], [0.5, [0, 2, 0]], [1, 0]]}]}}}})");
    const auto player = object->GetComponent<KeyframePlayer>();

    // The second Play must leave the running clip at 0.5. The next 2 seconds then carry it to 2.5,
    // passing 0.75, 1.25, 1.75 and 2.25 for b, a, b, a, and end at the top of the bounce. A
    // restart would give a, b, a, b and leave the ball at 0.
    for (const float seconds : {0.5f, 2.0f}) {
        player->Play("Bounce");
        engine->Tick(seconds);
    }

    EXPECT_THAT(Notes(), ElementsAre("a", "b", "a", "b", "a"));
    EXPECT_FLOAT_EQ(PlaceOf("Ball").y, 2);
}

TEST_F(KeyframesTest, CheckingATemplateFindsWhatCouldNotPlay) {
    // Each template breaks one rule, and the failure must contain the text beside it. Keys in a
    // track and shots in a cutscene have to be listed in order of time, unlike the events of a
    // clip.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"KeyframePlayer": {"play": "B", "clips": {"A": {}}}})", "no clip \"B\""},
        {R"({"KeyframePlayer": {"clips": {"A": {"tracks": [{"fill": [[0, 1]]}]}}}})", "no Image"},
        {R"({"KeyframePlayer": {"clips": {"A": {"tracks": [{"scale": [[1, 1], [0, 2]]}]}}}})", "ascend"},
        {R"({"CutscenePlayer": {"signals": [[1, "OnFinish"]]}})", "OnFinish"},
        {R"({"CutscenePlayer": {"shots": [{"at": 2}, {"at": 1}]}})", "order of time"},
        {R"({"CutscenePlayer": {"sounds": [{"clip": "Audio/Clips/Creak_0"}]}})", "no audio source"},
    };
    for (const auto& [json, fault] : cases) EXPECT_THAT([&] { Template::Parse(json)->Check(); }, FailsWith(fault));
}

class CutscenePlayerTest : public KeyframesTest {
protected:
    // Guest has a name but no target, so it has no body until Bind supplies an Animator. The scene
    // still plays through when none is bound.
    CutscenePlayerTest() {
        object = Spawn(R"({"CallLog": {}, "AudioSource": {},
            "children": [{"name": "Wide", "active": false, "VirtualCamera": {}},
                         {"name": "Close", "active": false, "VirtualCamera": {}},
                         {"name": "Door"},
                         {"name": "Nurse", "model": "Models/Characters/Nurse", "Animator": {}}],
            "CutscenePlayer": {
                "actors": [{"target": "Nurse", "travel": true, "clips": [{"clip": "Clips/Human:BattleWalk"},
                                                                         {"at": 2, "clip": "Clips/Human:Roar"}]},
                           {"name": "Guest", "clips": [{"clip": "Clips/Human:Lying"}]}],
                "tracks": [{"target": "Door", "active": [[0, true], [1, false]]}],
                "shots": [{"camera": "Wide"}, {"at": 1, "camera": "Close"}],
                "sounds": [{"at": 1, "clip": "Audio/Clips/BedroomTone_0"}],
                "signals": [[0, "Note", "start"], [2, "Note", "middle"], [3, "Note", "end"], [3, "PutAway"]]}})");
        player = object->GetComponent<CutscenePlayer>();
    }

    bool Sounds() const {
        // Looks at every AudioSource on the object, so it does not matter which of them carries
        // the sound.
        return std::ranges::any_of(object->GetComponents<AudioSource>(), [](auto voice) { return voice->IsPlaying(); });
    }

    Handle<CutscenePlayer> player;
};

TEST_F(CutscenePlayerTest, PlaysEveryTrackWhileTheGameIsPausedAndReplaysFromZero) {
    for (int showing = 0; showing < 2; ++showing) {
        // The PutAway signal at 3 left the object inactive after the previous showing.
        object->SetActive(true);
        player->Play();
        // Play applies the shot, the door and the positions for time 0 immediately, but leaves the
        // signal at 0 to a later frame. The count is therefore still 0 in the first showing and 3
        // in the second.
        EXPECT_EQ(Notes().size(), showing * 3u);
        EXPECT_EQ(VirtualCamera::Live()->GetObject().Name(), "Wide");
        EXPECT_TRUE(object->Find("Door")->IsActiveSelf());
        EXPECT_EQ(PlaceOf("Nurse").z, 0);
        EXPECT_FALSE(Sounds());

        Advance(1.5f);
        EXPECT_EQ(VirtualCamera::Live()->GetObject().Name(), "Close");
        EXPECT_FALSE(object->Find("Door")->IsActiveSelf());
        EXPECT_TRUE(Sounds());

        // One long frame has to deliver both remaining notes in order. The walk carries the nurse
        // to about 2, and does so again in the second showing because Play put her back at 0.
        engine->Tick(10);
        EXPECT_NEAR(PlaceOf("Nurse").z, 2, 0.01f);
        EXPECT_FALSE(player->IsPlaying());
    }
    EXPECT_THAT(Notes(), ElementsAre("start", "middle", "end", "start", "middle", "end"));
}

TEST_F(CutscenePlayerTest, StoppingItGivesBackABorrowedBodyAndTheViewAndFiresNothingMore) {
    const auto guest = Spawn(R"({"model": "Models/Characters/Guard", "Animator": {"clip": "Clips/Human:Idle"}})");
    const auto headHeight = [&] { return guest->FindDescendant("Head")->GetTransform().Position().y; };
    player->Bind("Guest", guest->GetComponent<Animator>());
    player->Play();
    Advance(1.5f);
    // Speed 0 holds the scene at 1.5: the guest stays lying down and the signal at 2 is never
    // reached.
    player->SetSpeed(0);
    Advance(2);
    EXPECT_LT(headHeight(), 0.4f);

    player->Stop();
    Advance(3);

    // Back in the guard's own idle clip, the head is at standing height again.
    EXPECT_GT(headHeight(), 1.4f);
    EXPECT_FALSE(VirtualCamera::Live());
    EXPECT_FALSE(Sounds());
    EXPECT_THAT(Notes(), ElementsAre("start"));
}

}  // namespace
}  // namespace nf
