/*
 * Plays cutscenes through TimelineCore and checks what they take from the game and give back: the
 * pause, the enemies' layer in the event camera, the player camera, the display, a lift's doors
 * and, for a boss, running particle effects. The base fixture brings up the cameras and turns
 * three events into plain fields that the tests read. A second fixture builds on it with a scratch
 * package of small JSON cutscenes, whose signals come at known times. Ends are told by callbacks
 * that count, so a cutscene that finishes twice shows up as a wrong number.
 */
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Template.h"
#include "engine/storage/Preferences.h"
#include "framework/AssetMgr.h"
#include "framework/EventTool.h"
#include "framework/LayerTools.h"
#include "framework/ResSandbox.h"
#include "framework/TimeTools.h"
#include "level/CameraCore.h"
#include "level/LevelFxFixture.h"
#include "level/ParticleCore.h"
#include "level/cutscenes/TimelineBase.h"
#include "level/cutscenes/TimelineCore.h"
#include "level/cutscenes/TimelineKinds.h"

namespace nf {
namespace {

constexpr const char* kOpening = "TL_Scene_KaiChang";
constexpr const char* kOpening2 = "TL_Scene_KaiChang2";

class TimelineTest : public LevelFxTest {
protected:
    // Listening comes last, so nothing sent while the cameras come up reaches the counters.
    TimelineTest() {
        Scheduler::Start(CameraCore::Ins().Camera_EnterGame());
        Step();
        Listen();
    }

    // TimelineEnemyTest runs this a second time after StartManagers. The skip counts it expects
    // hold only while one registration is live, since two would add 2 for each offer.
    void Listen() {
        EventTool::Reg(EventKey::OnShowTimelineBtn, Action<>::Unowned([this] { ++skipOffers; }));
        EventTool::Reg(EventKey::OnHideGameUI, Action<>::Unowned([this] { hudHidden = true; }));
        EventTool::Reg(EventKey::OnShowGameUI, Action<>::Unowned([this] { hudHidden = false; }));
    }

    // Enemies are hidden from the view by their layer in the camera's mask, so this says nothing
    // about whether the enemies themselves are active.
    static bool SeesEnemies() { return CameraCore::Ins().EvCamera()->cullingMask.Has(LayerTools::EnemyLayer); }
    static bool HandsShown() { return CameraCore::Ins().PlayerCamera()->IsEnabled(); }
    // The callback keeps a reference, so the counter must outlive the cutscene that it is given
    // to.
    Action<> Count(int& finished) {
        return Action<>::Unowned([&finished] { ++finished; });
    }

    TimelineCore& timelines = TimelineCore::Ins();
    int skipOffers = 0;
    bool hudHidden = false;  ///< As the last of "OnHideGameUI" and "OnShowGameUI" left the display.
};

// The second cutscene starts inside the first one's finish callback, the tightest hand-over there
// is. The flag set at the top of that callback proves that the clean-up came first; checks made
// after it could not tell, as the second has taken everything again by then.
TEST_F(TimelineTest, TheSecondOpeningStartsAsTheFirstEndsAndHoldsTheGameUntilItEnds) {
    Handle<TimelineBase> first, second;
    int firstDone = 0, secondDone = 0;
    bool givenBackBeforeFinish = false;
    timelines.PlayScene(kOpening, false, Action<>::Unowned([&] {
                            ++firstDone;
                            // What follows a cutscene finds it all given back, so a lesson may begin there.
                            givenBackBeforeFinish = !TimelineBase::CurPlayingTimeline() && HandsShown() && !hudHidden;
                            timelines.PlayScene(kOpening2, false, Count(secondDone));
                            second = TimelineBase::CurPlayingTimeline();
                        }));
    first = TimelineBase::CurPlayingTimeline();
    ASSERT_TRUE(first);
    EXPECT_TRUE(TimeTools::IsPause());
    EXPECT_FALSE(SeesEnemies());
    EXPECT_FALSE(HandsShown());
    EXPECT_TRUE(hudHidden);

    ASSERT_TRUE(StepUntil([&] { return firstDone == 1; }, 12));
    EXPECT_NE(second, first);
    EXPECT_FALSE(first->GetObject().IsActiveSelf()) << "back in its pool";
    // The first one's clean-up ran before the second began, which took the player, the view and the display again.
    EXPECT_TRUE(givenBackBeforeFinish);
    EXPECT_EQ(TimelineBase::CurPlayingTimeline(), second);
    EXPECT_FALSE(HandsShown());
    EXPECT_TRUE(hudHidden);
    EXPECT_TRUE(TimeTools::IsPause());
    EXPECT_FALSE(SeesEnemies());
    EXPECT_TRUE(second->IsPlaying());

    ASSERT_TRUE(StepUntil([&] { return secondDone == 1; }, 12));
    EXPECT_FALSE(TimeTools::IsPause());
    EXPECT_TRUE(SeesEnemies());
    EXPECT_TRUE(HandsShown());
    EXPECT_FALSE(hudHidden);
    EXPECT_FALSE(TimelineBase::CurPlayingTimeline());
    EXPECT_EQ(skipOffers, 0);
}

TEST_F(TimelineTest, AStoryCutsceneCanBeSkippedFromItsSecondShowingOn) {
    int done = 0;
    // The showings expect 0, 1 and 2 offers in all: the first makes none, each later one adds one.
    // Skip works on the first showing too, without an offer, and calls the callback before it
    // returns, so no step is needed before the count is read.
    for (int showing = 1; showing <= 3; ++showing) {
        timelines.PlayScene(kOpening, true, Count(done));
        EXPECT_EQ(skipOffers, showing - 1) << "showing " << showing;
        Advance(1);
        TimelineBase::Skip();
        EXPECT_EQ(done, showing);
        EXPECT_FALSE(TimelineBase::CurPlayingTimeline());
        EXPECT_FALSE(TimeTools::IsPause());
        EXPECT_TRUE(CameraCore::Ins().EvCamera()->IsEnabled());
    }
    // With nothing playing, Skip must do nothing. The long advance then gives an end signal left
    // over from a skipped showing time to arrive and spoil the count.
    TimelineBase::Skip();
    Advance(10);
    EXPECT_EQ(done, 3) << "a skipped cutscene does not finish again";
}

// Parsing succeeds and it is Check that throws. Without an OnComplete signal a cutscene would have
// nothing to end it by itself and would go on holding the game paused.
TEST_F(TimelineTest, ACutsceneThatNeverSignalsItsEndIsRefused) {
    const auto endless = Template::Parse(R"({"TimelineBase": {}, "CutscenePlayer": {"signals": [[1, "Black"]]}})");
    EXPECT_THAT([&] { endless->Check(); }, FailsWith("OnComplete"));
}

// The number at the end of a class name is dropped for some families and kept for others:
// SangShiNv4 becomes SangShiNv, while ShuiShou2 stays. ShuiShouZhang borrows the cutscene of
// ShuiShou1. The flag picks the Dead or NotDead ending.
TEST(TimelineCoreTest, EnemiesShareTheCutscenesOfTheirFamily) {
    EXPECT_EQ(TimelineCore::ZhuaQuPath("SangShiNv4", false), "Timeline/TL_SangShiNv_ZhuaQu_NotDead");
    EXPECT_EQ(TimelineCore::ZhuaQuPath("SangShiNan3", true), "Timeline/TL_SangShiNan_ZhuaQu_Dead");
    EXPECT_EQ(TimelineCore::ZhuaQuPath("ShuiShou2", true), "Timeline/TL_ShuiShou2_ZhuaQu_Dead");
    EXPECT_EQ(TimelineCore::AssassinPath("ShuiShouZhang", true), "Timeline/TL_ShuiShou1_Assassin_Dead");
    EXPECT_EQ(TimelineCore::AssassinPath("AiYuanYouHun", false), "Timeline/TL_AiYuanYouHun_Assassin_NotDead");
}

class TimelineEnemyTest : public TimelineTest {
protected:
    TimelineEnemyTest() {
        UseScratchPackage();
        // Without the package's cameras: a cutscene needs none.
        StartManagers();
        Listen();
        // SangShiNan3 finds this file under its family's name. No cutscene is written for
        // AiYuanYouHun, which the first test below relies on.
        Write("Timeline/TL_SangShiNan_Assassin_Dead",
              R"({"TimelineEnemy": {}, "CutscenePlayer": {"actors": [{"name": "EnemyAnim", "clips": []}],
                  "signals": [[0.5, "HeadBoom"], [1, "OnComplete"]]}})");
        Write("Timeline/TL_Boss4_Dead",
              R"({"TimelineBoss4Dead": {}, "CutscenePlayer": {"signals": [[1, "OnComplete"]]}})");
        // Between the closing signal at 1.8 and the end at 4 there is room to skip the ride while
        // its doors are still on their way.
        Write("Timeline/TL_Test_Lift", R"({"TimelineDianTi": {}, "CutscenePlayer": {
                  "signals": [[0.1, "OnDianTiDoorOpen"], [1.8, "OnDianTiDoorClose"], [4, "OnComplete"]]}})");
        Write("Effect/Ember", R"({"ParticleProxy": {}, "ParticleSystem": {"rate": 20}})");
    }

    void Write(const std::string& path, std::string_view json) const {
        WriteAsset(path + std::string(Template::kExtension), json);
    }
};

TEST_F(TimelineEnemyTest, TheEnemyHoldsStillForItsCutsceneAndAKindWithoutOneFinishesAtOnce) {
    const Handle<FakeEnemy> victim = MakeEnemy({3, 0, 4}, EnemyClass::SangShiNan3);
    int done = 0;
    const Handle<TimelineBase> stab = timelines.PlayerEnemyAssassin(victim, true, Count(done));
    ASSERT_TRUE(stab);
    EXPECT_TRUE(victim->banned);
    EXPECT_EQ(stab->GetTransform().Position(), Vector3(3, 0, 4));
    EXPECT_TRUE(TimeTools::IsPause());

    ASSERT_TRUE(StepUntil([&] { return done == 1; }, 3));
    EXPECT_EQ(victim->headBooms, 1);
    EXPECT_FALSE(victim->banned);
    EXPECT_FALSE(TimeTools::IsPause());

    const Handle<FakeEnemy> ghost = MakeEnemy({}, EnemyClass::AiYuanYouHun);
    // A null handle comes back, yet the count reaches 2 without a step: the callback runs inside
    // the call, so callers can put what follows into it either way.
    EXPECT_FALSE(timelines.PlayerEnemyAssassin(ghost, false, Count(done)));
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(TimeTools::IsPause());
}

TEST_F(TimelineEnemyTest, ABossCutsceneFreezesTheEffectsAndIsSkippableFromItsSecondShowingByItsKind) {
    const Handle<ResSandbox> level = Spawn(R"({"ResSandbox": {}})")->GetComponent<ResSandbox>();
    ResSandbox::SetCurrent(level);
    const Handle<ParticleProxy> ember = ParticleCore::Ins().LoadParticleAtPointSync("Effect/Ember", {}, {});
    const Handle<ParticleSystem> sparks = ember->GetComponent<ParticleSystem>();

    int done = 0;
    for (int showing = 1; showing <= 2; ++showing) {
        timelines.PlayerBoss4Dead(Count(done));
        EXPECT_EQ(skipOffers, showing - 1);
        // The showing is remembered under the name of the cutscene's component, not its path, and
        // already while it plays.
        EXPECT_TRUE(Preferences::Has("TimelineBoss4Dead"));
        EXPECT_FALSE(sparks->IsEnabled()) << "frozen";
        EXPECT_TRUE(TimeTools::IsPause());
        ASSERT_TRUE(StepUntil([&] { return done == showing; }, 3));
        EXPECT_TRUE(sparks->IsEnabled());
        EXPECT_FALSE(TimeTools::IsPause());
    }
}

TEST_F(TimelineEnemyTest, TheLiftsDoorsOpenAndAreShutWhenTheRideEndsEvenIfSkipped) {
    const Handle<SceneObject> lift = Spawn(R"({"children": [{"name": "Doors", "children": [
        {"name": "Left", "position": [-0.3, 0, 0]}, {"name": "Right", "position": [0.3, 0, 0]}]}]})");
    const Transform& left = lift->Find("Doors/Left")->GetTransform();
    const Transform& right = lift->Find("Doors/Right")->GetTransform();
    const Handle<TimelineDianTi> ride = AssetMgr::LoadObjectSyncWithPool<TimelineDianTi>("Timeline/TL_Test_Lift");
    ride->SetLift(lift);
    int done = 0;
    ride->PlayPlayer(Count(done));

    // At 1.7 the doors have had 1.6 since their signal at 0.1 and stand at -1 and 1. They began at
    // -0.3 and 0.3, so the slide goes to fixed places and not by an offset.
    Advance(1.7f);
    EXPECT_NEAR(left.LocalPosition().x, -1, 0.01f);
    EXPECT_NEAR(right.LocalPosition().x, 1, 0.01f);
    // This reaches 2.2, which is 0.4 into the closing. Skip must put both doors at 0 at once, and
    // the advance of 2 that follows would show a slide that still moved them.
    Advance(0.5f);
    TimelineBase::Skip();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(left.LocalPosition(), Vector3(0));
    EXPECT_EQ(right.LocalPosition(), Vector3(0));
    Advance(2);
    EXPECT_EQ(right.LocalPosition(), Vector3(0)) << "the closing slide stopped with the ride";
}

}  // namespace
}  // namespace nf
