// The story as a new account meets it: the prologue's first revive point, the same start at each difficulty, and the
// way home from the death window to the bedroom.
#include "enemies/EnemyBase.h"
#include "engine/scene/Transform.h"
#include "framework/Core.h"
#include "framework/SceneCore.h"
#include "framework/TimeTools.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "ingame_ui/DeadUI.h"
#include "ingame_ui/GameUI.h"
#include "ingame_ui/tutorials/TeachName.h"
#include "level/LevelCore.h"
#include "level/LevelIds.h"
#include "level/TheLevel.h"
#include "level/cutscenes/TimelineBase.h"
#include "level/cutscenes/TimelineCore.h"
#include "level/points/LevelPointKinds.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "server/rules/Account.h"
#include "support/GameTest.h"
#include "support/Screenshot.h"

namespace nf {
namespace {

constexpr int kBedroomRevivePoint = 10000001, kBedroomComputer = 10000301, kBedroomWorkbench = 10000302;

class StoryTest : public GameTest {
protected:
    /// With the first lesson, which comes up at the first revive point, behind the player.
    void EnterHavingLearntToLook() {
        server.Arrange(kAccount, [](server::Account& account) {
            account.FinishTutorial(static_cast<int>(TeachName::MoveRotateTeach));
        });
        LogIn();
        EnterGame();
    }

    /// The level, its enemy layer and its scene are those given, and the player stands at the revive point, in the
    /// area that it belongs to, which has loaded.
    static void ExpectStandingAt(int revivePoint, int enemyLevel, std::string_view scene) {
        const LevelCore& level = LevelCore::Ins();
        ASSERT_TRUE(level.CurLevel());
        EXPECT_EQ(level.CurLevel()->LevelId(), LevelOfPoint(revivePoint));
        ASSERT_TRUE(level.CurEnemyLevel());
        EXPECT_EQ(level.CurEnemyLevel()->LevelId(), enemyLevel);
        EXPECT_TRUE(SceneCore::Ins().IsCurScene(scene));
        EXPECT_FALSE(UILocker::IsUILocked());

        const Handle<LevelPointGear> point = level.GetRevivePoint(revivePoint);
        ASSERT_TRUE(point);
        EXPECT_LT(glm::distance(PlayerCore::Ins().GetPlayerPos(), point->GetTransform().Position()), 0.01f);
        ASSERT_TRUE(LevelArea::CurArea());
        EXPECT_EQ(LevelArea::CurArea()->AreaId(), point->AreaId());
    }
};

TEST_F(StoryTest, ANewPlayerComesToInThePrologueAtTheFirstRevivePoint) {
    LogIn();
    EnterGame();
    EXPECT_EQ(Core::Ins().GameDifficulty(), 1);
    ExpectStandingAt(kFirstRevivePoint, 1101, "Scene1");
    EXPECT_FALSE(LevelCore::Ins().IsInBedroom());
    Screenshot("story-start");
}

TEST_F(StoryTest, EachDifficultyStartsAtTheSamePlaceInItsOwnCopyOfTheStory) {
    EnterHavingLearntToLook();
    const Vector3 first = PlayerCore::Ins().GetPlayerPos();
    for (const auto& [difficulty, revivePoint, enemyLevel] : {std::tuple{2, 10021003, 1105}, {3, 10031003, 1109}}) {
        SCOPED_TRACE(difficulty);
        Core::Ins().StartNewGameInGame(revivePoint, difficulty);
        Await("the level", [] { return !LoadingUI::IsOpen(); });
        ExpectStandingAt(revivePoint, enemyLevel, "Scene1");
        EXPECT_LT(glm::distance(PlayerCore::Ins().GetPlayerPos(), first), 0.01f);
    }
}

TEST_F(StoryTest, TheMessagesThatTheGameSendsOnARevivalAndInTheMeleeLessonAreHeard) {
    EnterHavingLearntToLook();
    // Any that nobody received would log an error.
    for (const int message : {45, 44, 70, 46}) LevelCore::Ins().SendUnitMessage({.messageId = message});
    Step(3);
    ExpectStandingAt(kFirstRevivePoint, 1101, "Scene1");
}

TEST_F(StoryTest, TheAssassinationLessonsCutsceneLeavesThePlayerCrouchingBehindTheOneItShowed) {
    EnterHavingLearntToLook();
    int done = 0;
    TimelineCore::Ins().PlayScene("TL_anshajiaoxue", false, Action<>::Unowned([&] { ++done; }));
    Await("the cutscene's end", [&] { return done == 1 && !TimeTools::IsPause(); }, 30);
    Step();

    const Vector3 spot = LevelContainer::SpecialObject(7).GetTransform().Position();
    EXPECT_LT(glm::distance(PlayerCore::Ins().GetPlayerPos(), spot), 0.2f);
    EXPECT_TRUE(PlayerCore::Ins().Player()->CharacterCtrl()->IsCrouching());
}

TEST_F(StoryTest, GoingHomeFromTheDeathWindowEndsInTheBedroom) {
    EnterHavingLearntToLook();
    LevelCore::Ins().CurUnlockedDifficult = 1;
    UICore::Ins().Open(DeadUI::kName);
    touch.Tap("DeadUI/Home");
    touch.Tap("CommonTextPopup/Confirm");
    Await("the bedroom", [] { return Core::Ins().GetGameStatus() == EGameStatus::Game && !LoadingUI::IsOpen(); });
    Settle();
    // The player lands in the area's trigger at the next physics step.
    Await("the bedroom's area", [] { return static_cast<bool>(LevelArea::CurArea()); });
    EXPECT_FALSE(TimeTools::IsPause());

    ExpectStandingAt(kBedroomRevivePoint, 1101, "Scene12");
    EXPECT_TRUE(LevelCore::Ins().IsInBedroom());
    // The way on: the computer, where the next run is chosen, and the workbench.
    for (const int gear : {kBedroomComputer, kBedroomWorkbench}) {
        const Handle<LevelPoint> point = LevelCore::Ins().GetPoint(gear);
        ASSERT_TRUE(point) << gear;
        EXPECT_TRUE(point->IsLoaded()) << gear;
    }
    EXPECT_TRUE(UICore::Ins().IsUIOpened(GameUI::kName));

    Screenshot("story-bedroom");
}

// The roof's boss stands in the story's level, beside the third step's layer of enemies: a death in its fight, and
// the death window's way on, put it back to sleep, whole, and the touch that wakes it back on the roof.
TEST_F(StoryTest, ContinuingAfterADeathOnTheRoofPutsItsBossBackToSleepWhole) {
    constexpr int kRoofSave = 10011350, kFirstForm = 10011352, kWakeBoss = 11033401;
    server.Arrange(kAccount, [](server::Account& account) {
        account.SetRevivePoint(kRoofSave);
        account.state.mutable_run()->set_progress(3);
    });
    SkipTutorials();
    LogIn();
    EnterGame();
    Settle();
    ExpectStandingAt(kRoofSave, 1103, "Scene2");

    LevelCore::Ins().SendUnitMessage({.messageId = 100350});
    const Handle<LevelPoint> point = LevelCore::Ins().GetPoint(kFirstForm);
    ASSERT_TRUE(point && point->IsLoaded());
    const Handle<EnemyBase> boss = point->Instance<EnemyBase>();
    Await("the entrance", [&] { return boss->IsFighting() && !TimelineBase::CurPlayingTimeline(); }, 15);
    EXPECT_EQ(LevelCore::Ins().CurEnemyLevel()->GetPoint(kWakeBoss)->CurStatus(), PointStatus::Hide)
        << "the touch serves once";
    boss->CurHp = boss->CurHpMax / 3;

    UICore::Ins().Open(DeadUI::kName);
    touch.Tap("DeadUI/Continue");
    Await("the revival", [] { return !LoadingUI::IsOpen() && !UILocker::IsUILocked(); }, 15);
    Settle();
    EXPECT_EQ(point->CurStatus(), PointStatus::Hide);
    EXPECT_FALSE(boss->IsFighting());
    EXPECT_EQ(boss->CurHp, boss->CurHpMax);
    EXPECT_EQ(LevelCore::Ins().CurEnemyLevel()->GetPoint(kWakeBoss)->CurStatus(), PointStatus::Show);
}

// The island's boss outlives the player, or the player quits in its fight, after its mark had been stepped on and the
// level's record had gone to the server: the mark is there again, and wakes both forms whole, as often as it takes.
TEST_F(StoryTest, AfterADeathOrAQuitInTheIslandBossesFightItsMarkWakesItAgain) {
    constexpr int kHeadlandLantern = 10011454, kMark = 10011550, kFirstForm = 11044020;
    server.Arrange(kAccount, [](server::Account& account) {
        account.SetRevivePoint(kHeadlandLantern);
        account.state.mutable_run()->set_progress(4);
    });
    SkipTutorials();
    LogIn();
    EnterGame();
    Settle();
    ExpectStandingAt(kHeadlandLantern, 1104, "Scene4");

    const auto mark = [] { return LevelCore::Ins().GetPoint(kMark)->CurStatus(); };
    const auto wake = [&] {
        EXPECT_EQ(mark(), PointStatus::Show);
        // From the edge of the open ground onto the mark.
        PlayerCore::Ins().PlayerTransport({535, 0, 566}, FromEuler({0, 0, 0}));
        Step(5);
        PlayerCore::Ins().PlayerTransport({535, 0, 573}, FromEuler({0, 0, 0}));
        const Handle<LevelPointEnemy> point = LevelCore::Ins().GetEnemy(kFirstForm);
        Await("the first form", [&] { return point->IsLoaded() && point->Instance<EnemyBase>()->IsFighting(); }, 20);
        Await("its entrance", [] { return !TimelineBase::CurPlayingTimeline(); }, 20);
        EXPECT_EQ(mark(), PointStatus::Hide) << "the touch serves once in a fight";
        const Handle<EnemyBase> boss = point->Instance<EnemyBase>();
        boss->CurHp = boss->CurHpMax / 2;
        // A kill, a pick-up or a lantern sends the level's record on with the mark's change.
        LevelCore::Ins().levelSaveCache.SendSaveToServer();
        Settle();
        return boss;
    };

    // The player falls back to the edge of the open ground, and stands there until it wins.
    const Handle<EnemyBase> boss = wake();
    PlayerCore::Ins().PlayerTransport({526, 0, 575}, FromEuler({0, 90, 0}));
    Await("its blows", [] { return PlayerCore::Ins().IsPlayerDead(); }, 120);
    Await("the death window", [] { return UICore::Ins().IsUIOpened(DeadUI::kName); }, 20);
    Step(30);
    touch.Tap("DeadUI/Continue");
    Await(
        "the revival",
        [] {
            return !UICore::Ins().IsUIOpened(DeadUI::kName) && !PlayerCore::Ins().IsPlayerDead() &&
                   !LoadingUI::IsOpen() && !UILocker::IsUILocked();
        },
        30);
    Settle();
    EXPECT_FALSE(boss->IsFighting());
    EXPECT_EQ(boss->CurHp, boss->CurHpMax);
    wake();

    Relaunch();
    LogIn();
    EnterGame();
    Settle();
    ExpectStandingAt(kHeadlandLantern, 1104, "Scene4");
    EXPECT_EQ(LevelCore::Ins().GetEnemy(kFirstForm)->CurStatus(), PointStatus::Hide);
    wake();
}

}  // namespace
}  // namespace nf
