// The end of the story, played by touches alone against the development server, from where the island's boss leaves
// the player: at the credits walk's lantern on the causeway, at the story's fourth step, with the credits rolling.
// Along the causeway into the ending's trigger, the pier at first light and the cutscene of the difficulty, the run's
// record in the bedroom, the lesson on the difficulties that the first completion brings, and the computer, which now
// offers the second difficulty. Then the game is quit and the player logs in again to the bedroom and what the server
// kept, and starts a run at the second difficulty from the computer, which plays the street of its own level to the
// hospital. A picture of each place and screen goes to build/screens/ending-*.png.
#include "engine/scene/Scenes.h"
#include "framework/CfgCore.h"
#include "framework/Core.h"
#include "framework/Lang.h"
#include "framework/SceneCore.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UIBlackMask.h"
#include "framework/ui/UITools.h"
#include "ingame_ui/GameUIObjective.h"
#include "ingame_ui/GivingThanks.h"
#include "level/JourneyTest.h"
#include "level/LevelTip.h"
#include "level/TheLevel.h"
#include "level/cutscenes/TimelineBase.h"
#include "services/Ids.h"

namespace nf {
namespace {

constexpr int kLastLantern = 10011280, kTheEnd = 10011281, kEndingPlace = 10011285;
constexpr int kComputer = 10000301;
constexpr int kSelectDifficultTeach = 1002;
/// The street and the hospital's door in the second difficulty's own level, and the enemies of its street.
constexpr int kHardStart = 10021003, kHardBay = 10021004, kHardDoor = 10021020, kHardArrival = 10021100;
constexpr int kHardPistol = 10021130, kHardStoker = 11053075, kHardWasher = 11053076;

class EndingJourneyTest : public JourneyTest {
protected:
    /// The account as the credits walk leaves it: the island's boss behind, the last lantern lit, and every lesson
    /// done but the one that the first completion brings.
    void ComeToTheLastLantern(int lantern = kLastLantern, const std::string& name = kAccount) {
        server.Arrange(name, [lantern](server::Account& account) {
            for (const int id : {1,  3,  4,  5,  6,  8,   9,   11,  12,   13,   14,   15,   16,
                                 17, 18, 19, 20, 21, 100, 101, 300, 1000, 1001, 1003, 1004, 1005}) {
                account.FinishTutorial(id);
            }
            account.SetRevivePoint(lantern);
            account.GiveWeapon(kGun);
            account.Equip(kGun);
            account.GiveItem(kPistolRounds, 60);
            account.GiveItem(ItemId::Pill, 3);
            saved::Run& run = *account.state.mutable_run();
            run.set_progress(4);
            // As the island's boss left it at this difficulty: both forms gone, the walk open and its lantern lit.
            const int layer = 1100 + 4 * (lantern / 10000 - 1000);
            for (const int form : {layer * 10000 + 4020, layer * 10000 + 4021, lantern}) {
                (*run.mutable_point_statuses())[form] = static_cast<int>(PointStatus::Destroy);
            }
            (*run.mutable_point_statuses())[lantern + 1] = static_cast<int>(PointStatus::Show);
        });
        LogIn(name);
        EnterGame();
        Settle();
    }

    static bool CreditsRoll() {
        const Handle<GivingThanks> credits = UITools::GivingThanks();
        return credits && credits->GetObject().IsActiveInHierarchy();
    }

    static bool CutscenePlaying() {
        for (const Handle<TimelineBase>& timeline : Scenes::FindAll<TimelineBase>()) {
            if (timeline->GetObject().IsActiveInHierarchy()) return true;
        }
        return false;
    }

    /// From the bed to the computer, and the difficulties of its story mode.
    void OpenTheDifficulties() {
        WalkInSightOf(LookPlaceOf(kComputer));
        Use(kComputer);
        Await("the choice of mode", [] { return IsShown("SelectModeUI/Story"); }, 5);
        Tap("SelectModeUI/Story");
        Await("the difficulties", [] { return IsShown("SelectDifficultUI/Enter"); }, 5);
        Settle();
    }

    /// Walks on towards the ending's trigger until it takes the input, and waits for the cutscene.
    void WalkIntoTheEnd(int trigger) {
        Face(PlaceOf(trigger));
        const int stick = touch.Press(Controls().JoystickRepositionable);
        touch.MoveBy(stick, {0, 70});
        const bool reached = StepUntil([] { return UILocker::IsUILocked(); }, 15);
        touch.Release(stick);
        if (!reached) Fail("the ending's trigger did not take the player at {},{}", Me().x, Me().z);
        Await("the ending's cutscene", CutscenePlaying, 10);
    }

    std::vector<int> TrackedPoints() const {
        std::vector<int> points;
        for (const protos::EventDataReq& report : server.Requests(Cmd::EventData)) {
            points.insert(points.end(), report.points().begin(), report.points().end());
        }
        return points;
    }

    void PlayTheEnding();
    void StartTheSecondDifficulty();
    void PlayTheHardStreet();
};

void EndingJourneyTest::PlayTheEnding() {
    // From the boss's open ground out on to the causeway, to its lantern: the credits roll, the weapon is put away,
    // and only walking is left.
    WalkTo({547, 0, 575}, 0.5f);
    WalkTo({535, 0, 586}, 0.5f);
    LookAt({535, 1.5f, 600});
    Screenshot("ending-00-causeway");
    WalkTo({535, 0, 592.5f}, 0.4f);
    Await("the last lantern", [] { return LevelCore::Ins().CurRevivePointUnitId == kLastLantern; }, 5);
    ASSERT_TRUE(SceneCore::Ins().IsCurScene("Scene4"));
    Await("the credits", CreditsRoll, 5);
    EXPECT_TRUE(Hud().IsOnlyWalk());
    EXPECT_FALSE(PlayerCore::Ins().Player()->CurWeapon());
    EXPECT_EQ(StatusOf(kLastLantern), PointStatus::Destroy);
    Advance(2);
    Screenshot("ending-01-credits");

    // Along the causeway into the trigger: white, the pier's end, and the first difficulty's cutscene, with its
    // tracking point.
    WalkIntoTheEnd(kTheEnd);
    EXPECT_TRUE(SceneCore::Ins().IsCurScene("Scene11"));
    EXPECT_LT(Flat(Me(), PlaceOf(kEndingPlace)), 0.05f);
    Advance(3);
    Screenshot("ending-02-dawn");
    Advance(2);
    Screenshot("ending-03-dawn-turned");

    // Home: the record of the run once the bedroom shows, the next difficulty open, the credits gone.
    Await("the record of the run", [] { return UICore::Ins().IsUIOpened("CompletedUI"); }, 40);
    EXPECT_TRUE(LevelCore::Ins().IsInBedroom());
    EXPECT_FALSE(CreditsRoll());
    EXPECT_FALSE(UILocker::IsUILocked());
    EXPECT_EQ(LevelCore::Ins().CurUnlockedDifficult, 2);
    EXPECT_EQ(LevelCore::Ins().levelSaveCache.GetGameProgress(), 1);
    EXPECT_EQ(server.Count(Cmd::SyncBackType.id), 1);
    EXPECT_THAT(TrackedPoints(), testing::Contains(63));
    EXPECT_THAT(TrackedPoints(), testing::Not(testing::Contains(66)));
    EXPECT_EQ(TextOf("CompletedUI/Card/DifficultyName"), Lang::Get(110003));
    Await("the bedroom in full", [] { return !UITools::Mask()->GetObject().IsActiveInHierarchy(); }, 5);
    Screenshot("ending-04-completed");

    // Closing the record brings the lesson on the difficulties, once.
    Tap("CompletedUI/Close");
    Await("the lesson on the difficulties", [] { return IsShown("PopupTeachUI/Over"); }, 5);
    EXPECT_TRUE(TeachCore::Ins().IsTeachComplete(static_cast<TeachName>(kSelectDifficultTeach)));
    EXPECT_FALSE(Hud().IsOnlyWalk());
    EXPECT_FALSE(PlayerCore::Ins().Player()->CurWeapon());
    Screenshot("ending-05-difficulty-lesson");
    Tap("PopupTeachUI/Over");
    AwaitInput();
    EXPECT_FALSE(TimeTools::IsPause());

    // The computer offers the second difficulty now, and the first is marked as passed.
    OpenTheDifficulties();
    EXPECT_TRUE(IsShown("SelectDifficultUI/Normal/Passed"));
    EXPECT_FALSE(IsShown("SelectDifficultUI/Hard/Locked"));
    EXPECT_TRUE(IsShown("SelectDifficultUI/Nightmare/Locked"));
    Screenshot("ending-06-difficulties");
    Tap("SelectDifficultUI/Back");
    Settle();
}

void EndingJourneyTest::StartTheSecondDifficulty() {
    // The second difficulty starts from the computer, in the street of its own level.
    OpenTheDifficulties();
    Tap("SelectDifficultUI/Hard");
    Tap("SelectDifficultUI/Enter");
    Tap("CommonTextPopup/Confirm");
    Await(
        "the second difficulty's street",
        [] { return SceneCore::Ins().IsCurScene("Scene1") && !LoadingUI::IsOpen() && IsShown("GameUI"); },
        30 + serverSlack);
}

void EndingJourneyTest::PlayTheHardStreet() {
    EXPECT_EQ(Core::Ins().GameDifficulty(), 2);
    EXPECT_EQ(LevelCore::Ins().CurLevel()->LevelId(), 1002);
    // Its own layer of enemies, whose numbers are those of the second difficulty.
    ASSERT_TRUE(LevelCore::Ins().CurEnemyLevel());
    EXPECT_EQ(LevelCore::Ins().CurEnemyLevel()->LevelId(), 1105);
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kHardStart);
    EXPECT_LT(Flat(Me(), PlaceOf(kHardStart)), 0.05f);
    EXPECT_THAT(TrackedPoints(), testing::Contains(65));
    const LevelTipUnit* objective = LevelCore::Ins().GetCurTip();
    ASSERT_TRUE(objective);
    EXPECT_EQ(objective->mainTarget, kHardDoor);
    EXPECT_EQ(TextOf("GameUI/TargetText"), Lang::Get(objective->targetLangId));
    Screenshot("ending-07-hard-street");

    // The street's way, with its lessons long learnt: the alley, the bay under its shutter, the boiler room's
    // stoker, the laundry's washer, the junction and the flight up to the door.
    Walk({{12, 0, -92}, {15.2f, 0, -89}, {30, 0, -89}, {43, 0, -89}, {46.6f, 0, -89}});
    Settle();
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kHardBay);
    Tap(Controls().crouchBtn);
    Walk({{49.5f, 0, -87.2f}, {49.5f, 0, -83.2f}});
    Tap(Controls().crouchBtn);
    if (EnemyAt(kHardStoker) && !IsDead(kHardStoker)) {
        const EnemyBase& stoker = Enemy(kHardStoker);
        const std::vector<float>& health = stoker.Config().MonsterHP;
        ASSERT_GE(health.size(), 2u);
        EXPECT_GT(health[1], health[0]);
        EXPECT_NEAR(stoker.CurHpMax,
                    health[1] * static_cast<float>(CfgCore::Configs().TbEnemyAttributeConfig.Get(stoker.CurLevel).HPOr),
                    0.5);
        Kill(kHardStoker);
    }
    Walk({{47, 0, -78.4f}, {47, 0, -74}, {47, 0, -68.4f}, {45.6f, 0, -67.7f}, {43.8f, 0, -67.7f}});
    if (EnemyAt(kHardWasher) && !IsDead(kHardWasher)) Kill(kHardWasher);
    Walk({{42, 0, -71},
          {38, 0, -68.6f},
          {34.4f, 0, -67.7f},
          {31.4f, 0, -67.7f},
          {29.6f, 0, -65.3f},
          {24.6f, 1.2f, -65.3f},
          {21, 1.2f, -65.3f},
          {18.6f, 1.2f, -65.3f}});
    Use(kHardDoor);
    Await("the hospital", [] { return SceneCore::Ins().IsCurScene("Scene2") && !LoadingUI::IsOpen(); }, 30);
    Settle();
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kHardArrival);
    // The street's objective is met, and the next is the pistol, of this level too.
    objective = LevelCore::Ins().GetCurTip();
    ASSERT_TRUE(objective);
    EXPECT_EQ(objective->mainTarget, kHardPistol);
    EXPECT_EQ(TextOf("GameUI/TargetText"), Lang::Get(objective->targetLangId));
    LookAt({23, 1.1f, -3.4f});
    Step(30);
    Screenshot("ending-08-hard-vestibule");

    // Back after a quit: the second difficulty's hospital, with the street's objective still met.
    ComeBack("Scene2");
    EXPECT_EQ(Core::Ins().GameDifficulty(), 2);
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kHardArrival);
    objective = LevelCore::Ins().GetCurTip();
    ASSERT_TRUE(objective);
    EXPECT_EQ(objective->mainTarget, kHardPistol);
}

TEST_F(EndingJourneyTest, TheEndingTakesThePlayerHomeToTheNextDifficultyWhichPlaysToTheHospital) {
    // Where the island boss's journey left the visitor, and after a quit and a login, the same.
    ComeFrom("5");
    ComeIn("Scene4");
    ExpectTheSameAfterComingBack("Scene4");
    EXPECT_EQ(StoryStep(), 4);
    EXPECT_FALSE(CreditsRoll());
    ChapterPicture("story-6-start");
    PlayTheEnding();

    // What the server kept, after a quit and a login on a rough line: the bedroom, the second difficulty open, the
    // lesson done and the run cleared. The line stays rough until the second difficulty's street.
    OnARoughLine(6, [&] {
        ComeBack("Scene12");
        EXPECT_TRUE(LevelCore::Ins().IsInBedroom());
        // As the ending left it: the menu that leads to the shop, and the hands empty.
        EXPECT_FALSE(Hud().IsOnlyWalk());
        EXPECT_FALSE(PlayerCore::Ins().Player()->CurWeapon());
        EXPECT_FALSE(IsShown("GameUI/Normal/Controls/Func/Fire"));
        EXPECT_EQ(LevelCore::Ins().CurUnlockedDifficult, 2);
        EXPECT_EQ(LevelCore::Ins().levelSaveCache.GetGameProgress(), 1);
        EXPECT_TRUE(TeachCore::Ins().IsTeachComplete(static_cast<TeachName>(kSelectDifficultTeach)));
        EXPECT_FALSE(CreditsRoll());
        EXPECT_FALSE(UICore::Ins().IsUIOpened("CompletedUI"));
        StartTheSecondDifficulty();
    });
    PlayTheHardStreet();
    Screenshot("story-6-end");
    Keep("6");
}

TEST_F(EndingJourneyTest, EachHarderDifficultyEndsWithACutsceneOfItsOwnAtItsOwnLevelsPier) {
    const struct {
        int difficulty, lantern, tracked, otherTracked;
        const char* account;
    } cases[] = {{2, 10021280, 66, 68, "bea"}, {3, 10031280, 68, 66, "cy"}};
    for (const auto& [difficulty, lantern, tracked, otherTracked, account] : cases) {
        SCOPED_TRACE(difficulty);
        if (difficulty > 2) Relaunch();
        // The server hears every account's points: those of this case come after the ones before it.
        const size_t before = TrackedPoints().size();
        ComeToTheLastLantern(lantern, account);
        ASSERT_EQ(Core::Ins().GameDifficulty(), difficulty);
        WalkIntoTheEnd(lantern + 1);
        EXPECT_LT(Flat(Me(), PlaceOf(lantern + 5)), 0.05f);
        Advance(5);
        Screenshot(fmt::format("ending-difficulty-{}-dawn", difficulty));
        Await("the record of the run", [] { return UICore::Ins().IsUIOpened("CompletedUI"); }, 40);
        const std::vector<int> all = TrackedPoints();
        const std::vector<int> points(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        EXPECT_THAT(points, testing::Contains(tracked));
        EXPECT_THAT(points, testing::Not(testing::Contains(otherTracked)));
        EXPECT_GE(LevelCore::Ins().CurUnlockedDifficult, difficulty + 1);
        EXPECT_EQ(TextOf("CompletedUI/Card/DifficultyName"), Lang::Get(110002 + difficulty));
        // The lesson on the difficulties is for the first difficulty's completion only, though it is still to come.
        Tap("CompletedUI/Close");
        Step(30);
        EXPECT_FALSE(IsShown("PopupTeachUI/Over"));
        EXPECT_FALSE(TeachCore::Ins().IsTeachComplete(static_cast<TeachName>(kSelectDifficultTeach)));

        // The computer offers the third difficulty now, chosen at opening; once it is finished too, every card is
        // passed and none locked.
        OpenTheDifficulties();
        EXPECT_FLOAT_EQ(TouchTarget("SelectDifficultUI/Nightmare").Find()->GetTransform().LocalScale().x, 1.1f);
        for (const char* card : {"Normal", "Hard", "Nightmare"}) {
            const std::string path = fmt::format("SelectDifficultUI/{}", card);
            EXPECT_FALSE(IsShown(path + "/Locked")) << card;
        }
        EXPECT_TRUE(IsShown("SelectDifficultUI/Hard/Passed"));
        EXPECT_EQ(IsShown("SelectDifficultUI/Nightmare/Passed"), difficulty == 3);
        Screenshot(fmt::format("ending-difficulty-{}-difficulties", difficulty));
        if (difficulty != 2) continue;

        // After the second, the third starts from the computer, in the street of its own level with its own enemies.
        Tap("SelectDifficultUI/Enter");
        Tap("CommonTextPopup/Confirm");
        Await(
            "the third difficulty's street",
            [] { return SceneCore::Ins().IsCurScene("Scene1") && !LoadingUI::IsOpen() && IsShown("GameUI"); }, 30);
        EXPECT_EQ(Core::Ins().GameDifficulty(), 3);
        EXPECT_EQ(LevelCore::Ins().CurLevel()->LevelId(), 1003);
        ASSERT_TRUE(LevelCore::Ins().CurEnemyLevel());
        EXPECT_EQ(LevelCore::Ins().CurEnemyLevel()->LevelId(), 1109);
        EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, 10031003);
        EXPECT_THAT(TrackedPoints(), testing::Contains(67));
        EXPECT_FALSE(UILocker::IsUILocked());
        const LevelTipUnit* objective = LevelCore::Ins().GetCurTip();
        ASSERT_TRUE(objective);
        EXPECT_EQ(objective->mainTarget, 10031020) << "the way into the third difficulty's hospital";
        Screenshot("ending-difficulty-3-street");
    }
}

TEST_F(EndingJourneyTest, TheEndingOnARoughLineCompletesTheRunOnceAndLeavesNothingHeld) {
    ComeToTheLastLantern();
    ASSERT_TRUE(CreditsRoll());
    // From the credits walk to the bedroom, while the server delays, drops, repeats, garbles and refuses: the ending's
    // report of the run, its return home and the lesson that follows.
    OnARoughLine(8, [&] {
        WalkIntoTheEnd(kTheEnd);
        Await("the record of the run", [] { return UICore::Ins().IsUIOpened("CompletedUI"); }, 40 + serverSlack);
        Settle();
        Tap("CompletedUI/Close");
        Await("the lesson on the difficulties", [] { return IsShown("PopupTeachUI/Over"); }, 5 + serverSlack);
        Tap("PopupTeachUI/Over");
        AwaitInput();
    });
    EXPECT_TRUE(LevelCore::Ins().IsInBedroom());
    EXPECT_FALSE(CreditsRoll());
    EXPECT_EQ(LevelCore::Ins().CurUnlockedDifficult, 2);
    EXPECT_EQ(LevelCore::Ins().levelSaveCache.GetGameProgress(), 1);
    // The server counts the story finished once, however often it heard of it.
    server.Arrange(kAccount, [](server::Account& account) {
        EXPECT_EQ(account.state.story().highest_completed(), 1);
        ASSERT_GE(account.state.statistics().completions_size(), 1);
        EXPECT_EQ(account.state.statistics().completions(0).passtimes(), 1);
        EXPECT_EQ(account.state.story().back_type(), 1);
    });
}

TEST_F(EndingJourneyTest, AQuitBeforeTheRunsRecordShowsBringsItBackAtTheNextLoginUntilItIsClosed) {
    ComeToTheLastLantern();
    server.Arrange(kAccount, [](server::Account& account) {
        account.state.mutable_run()->set_kills(37);
        account.state.mutable_run()->set_bullets(412);
    });
    WalkIntoTheEnd(kTheEnd);
    // The server has ended the run, and the bedroom loads behind its loading screen: quit there.
    Await("the run's end", [] { return LevelCore::Ins().backBedRoomMode == BackMethod::Completed; }, 40);
    ASSERT_FALSE(UICore::Ins().IsUIOpened("CompletedUI"));
    const GameRecord ended = LevelCore::Ins().gameRecord;
    ASSERT_EQ(ended.Difficult, 1);

    ComeBack("Scene12");
    Await("the record of the run", [] { return UICore::Ins().IsUIOpened("CompletedUI"); }, 10);
    EXPECT_TRUE(LevelCore::Ins().IsInBedroom());
    EXPECT_EQ(TextOf("CompletedUI/Card/DifficultyName"), Lang::Get(110003));
    EXPECT_EQ(TextOf("CompletedUI/Kills/Value"), "37");
    EXPECT_EQ(TextOf("CompletedUI/Rounds/Value"), "412");
    EXPECT_EQ(LevelCore::Ins().gameRecord.PassTime, ended.PassTime);
    Screenshot("ending-record-after-a-quit");
    Tap("CompletedUI/Close");
    Await("the lesson on the difficulties", [] { return IsShown("PopupTeachUI/Over"); }, 5);
    Tap("PopupTeachUI/Over");
    AwaitInput();

    // Once closed, it is seen: the next login shows it no more.
    ComeBack("Scene12");
    Step(30);
    EXPECT_FALSE(UICore::Ins().IsUIOpened("CompletedUI"));
    EXPECT_FALSE(IsShown("PopupTeachUI/Over"));
}

}  // namespace
}  // namespace nf
