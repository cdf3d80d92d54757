// What the journeys through the act share: a player's thumbs. The view turns by swipes on the look area and the
// player walks with the stick, so whatever is in the way stops the journey; usable things are used by the buttons
// that they raise on the screen.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <span>

#include "enemies/EnemyBase.h"
#include "engine/core/Files.h"
#include "engine/core/Time.h"
#include "engine/host/Screen.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "framework/Core.h"
#include "framework/HttpMgr.h"
#include "framework/LayerTools.h"
#include "framework/SceneCore.h"
#include "framework/TimeTools.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "framework/ui/UIPopupView.h"
#include "ingame_ui/GameUI.h"
#include "ingame_ui/GameUIControls.h"
#include "ingame_ui/GameUIMenu.h"
#include "ingame_ui/GameUIPrompts.h"
#include "ingame_ui/GameUIWeaponWheel.h"
#include "ingame_ui/UISwipeArea.h"
#include "ingame_ui/tutorials/GameUITeaches.h"
#include "ingame_ui/tutorials/TeachCore.h"
#include "ingame_ui/tutorials/TeachMaskUI.h"
#include "ingame_ui/tutorials/TeachName.h"
#include "level/LevelCore.h"
#include "level/LevelIds.h"
#include "level/LookPoint.h"
#include "level/gears/HomeGears.h"
#include "level/points/LevelEnemy.h"
#include "level/points/LevelPointKinds.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "player/weapons/PlayerWeaponBase.h"
#include "screens/character/BagUI.h"
#include "screens/character/PlayerUI.h"
#include "screens/workshop/ArmorViews.h"
#include "server/rules/Account.h"
#include "services/ArmorCore.h"
#include "services/BagCore.h"
#include "services/LoginCore.h"
#include "services/WeaponCore.h"
#include "services/WeaponData.h"
#include "support/GameTest.h"

namespace nf {

/// How a fight with one enemy goes: by default the story's, against those that stand.
struct Blows {
    int tries = 120;
    /// Below this share of health a pill is taken first, up to so many in the fight.
    float pillBelow = 0.45f;
    int pills = 4;
    /// At the middle of the body wherever it is, for those that crawl or tower, rather than at a standing chest.
    bool atMiddle = false;
    /// Between blows, goes through any lesson that has come up, waits for the input that a save holds, and sits out
    /// a grab.
    bool patient = false;
};

/// Where the act's journey leaves its player, and so where the upper floors' journey starts: at the staff room's
/// lantern at the story's second step, back from the bedroom, with what the act has changed on the way by the status
/// that the server keeps for it. The act's journey checks that it leaves all of this.
struct ActsEnd {
    static constexpr int kRevivePoint = 10011102, kLastRevivePoint = 10000001, kStep = 2;
    static const std::map<int, PointStatus>& Statuses() {
        static const std::map<int, PointStatus> statuses{
            // Taken: the pistol, the office's key and the director's card.
            {10011130, PointStatus::Destroy},
            {10011163, PointStatus::Destroy},
            {10011159, PointStatus::Destroy},
            // Opened: the lobby's, the office's, the staff room's, the isolation wing's and the power room's doors,
            // and the power room's switch thrown.
            {10011110, PointStatus::On},
            {10011115, PointStatus::On},
            {10011119, PointStatus::On},
            {10011124, PointStatus::On},
            {10011127, PointStatus::On},
            {10011140, PointStatus::On},
            // The lifts woken by the switch.
            {10011170, PointStatus::Show},
            {10011171, PointStatus::Show},
            {10011172, PointStatus::Show},
            // Through the street's door, and home by the staff room's photograph.
            {10011021, PointStatus::Hide},
            {10011135, PointStatus::Hide},
        };
        return statuses;
    }
};

class JourneyTest : public GameTest {
protected:
    // The hospital's first floor.
    static constexpr int kArrival = 10011100, kLobbySave = 10011101;
    static constexpr int kLobbyDoor = 10011110, kRecordsDoor = 10011111;
    static constexpr int kPistol = 10011130, kRecordsRounds = 10011150, kLobbyPatient = 11013045;
    static constexpr int kWestWalker = 11013102, kTheatreNurse = 11013111;
    static constexpr int kGun = 1010201, kPistolRounds = 50501;
    /// The floor's first armour, the orderly's smock in the theatre's corner, and its second gun, the pump gun by the
    /// director's sofa; both come with the pistol.
    static constexpr int kTheatreSmock = 10011241, kSofaShotgun = 10011242;
    static constexpr int kSmockArmour = 10201, kShotgunId = 1030201;
    /// The wards west of the ward corridor, the pharmacy beyond them, and what is found in them.
    static constexpr int kWestWardDoor = 10011112, kKeyWardDoor = 10011113, kPharmacyDoorPoint = 10011114;
    static constexpr int kWestWardPill = 10011156, kPharmacyKeyPoint = 10011157;
    static constexpr int kWestWardSleeper = 11013101, kKeyWardFirst = 11013103, kKeyWardSecond = 11013104;
    /// The doll on the bedroom's bed.
    static constexpr int kBedDoll = 10000303;
    /// Every enemy of the floor that may come for the player on the way.
    static constexpr std::array kFloorEnemies{kLobbyPatient, kWestWalker, 11013103,      11013104, 11013105,
                                              11013106,      11013110,    kTheatreNurse, 11013112, 11013113,
                                              11013114,      11013115,    11013116};

    /// An angle in degrees, brought into -180..180.
    static float Wrapped(float degrees) { return std::remainder(degrees, 360.0f); }
    static float YawOf(Vector3 direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }
    static float PitchOf(Vector3 direction) {
        return glm::degrees(std::atan2(direction.y, glm::length(Vector2(direction.x, direction.z))));
    }
    static float Flat(Vector3 offset) { return std::hypot(offset.x, offset.z); }
    static float Flat(Vector3 a, Vector3 b) { return Flat(a - b); }

    /// Logs in, past every lesson, and enters the story at the revive point.
    void ComeToAt(int revivePoint) {
        SkipTutorials();
        server.Arrange(kAccount, [revivePoint](server::Account& account) { account.SetRevivePoint(revivePoint); });
        LogIn();
        EnterGame();
        Settle();
    }

    /// Plays from the start screen, and waits until the scene is in and the loading screen has gone.
    void Play(const std::string& scene = "Scene2") {
        Tap("StartUI/Play");
        Await(scene, [scene] { return SceneCore::Ins().IsCurScene(scene) && !LoadingUI::IsOpen(); }, 30 + serverSlack);
    }

    /// Logs in by the account's name, unless the game has logged in already, confirms what the start screen shows,
    /// and plays.
    void LogInAndPlay(const std::string& scene = "Scene2") {
        if (Core::Ins().Uid() == 0) {
            Core::Ins().Login(kAccount, LoginMethod::Account);
            Settle();
        }
        ASSERT_NE(Core::Ins().Uid(), 0) << "the login was refused";
        for (int popup = 0; popup < 5 && UICore::Ins().CurrentPopup(); ++popup) {
            Tap(UICore::Ins().CurrentPopup()->GetObject().Name() + "/Confirm");
        }
        Play(scene);
    }

    // ---- The story, played as a chain of chapters.
    //
    // Each chapter's journey plays on from what the one before it left, on the same visitor's account and device:
    //
    //     TEST_F(UpperFloorsJourneyTest, ...) {
    //         ComeFrom("1");        // a fresh server and device, on what chapter 1's journey kept
    //         ComeIn("Scene2");     // the start screen, by its buttons, and into the story
    //         ...
    //         Keep("2");            // quits, and keeps it all for the next chapter
    //     }
    //
    // The first chapter's journey starts with StartTheStory() instead. What is kept lies in the build's story/<chapter>
    // folder: the server's records, the device's files (the visitor's key, the local saves, the preferences) and the
    // moment on the stepped clock. Nothing else carries over, and nothing is arranged. tests/CMakeLists.txt names the
    // journeys of the chain, so that ctest plays them in order and every run keeps each chapter afresh.
    //
    // A journey may also keep on its way, by KeepOnTheWay(), where a journey of its own starts.
    //
    // Where each chapter leaves the player:
    //   "0"  the street, kept on the way through the act: at the hospital's door (10011100), the street's lessons done,
    //        with its pipe and its two dead, before the page on the shop.
    //   "1"  the act: at the staff room's lantern (10011102) on the first floor, at the story's second step, back from
    //        the bedroom by the doll; the lifts awake.
    //   "2"  the upper floors: at the third floor's lantern (10011186), at the third step, the chapel's button pressed.
    //   "3a" the basement: at home in the bedroom (10000001), by the chapel of rest's book, the last lantern the
    //        basement's (10011301); the ghost dead, the mortuary open.
    //   "3"  the roof: in Scene3 at the fourth step, on the fallen roof by the lantern of the stairwell's top landing
    //        (10011350), after the boss's death and a quit and login; with the pistol, the pump gun and the smock.

    /// Where the chapter is kept.
    static std::filesystem::path ChapterDir(std::string_view chapter) {
        return BuildDir() / "story" / std::string(chapter);
    }

    /// Before the first boot: a new device, and a server that keeps its records in files, so that Keep() can.
    void StartTheStory() {
        const std::filesystem::path records = scratch.Path() / "server";
        std::filesystem::remove_all(records);
        server.Reopen(records);
        storyFrom = Time::UnixSeconds();
    }

    /// Before the first boot: a fresh server on the records that the chapter's journey kept, and the device's files as
    /// it left them, at the moment where it ended. A chapter that has not been kept fails the journey.
    void ComeFrom(std::string_view chapter) {
        const std::filesystem::path kept = ChapterDir(chapter);
        if (!std::filesystem::exists(kept / "clock")) {
            Fail("chapter {} has not been kept at {}: its journey must pass first", chapter, kept.string());
        }
        int64_t seconds = 0;
        uint64_t seed = 0;
        if (std::sscanf(ReadFile(kept / "clock").c_str(), "%ld %lu", &seconds, &seed) != 2) {
            Fail("chapter {}'s clock cannot be read", chapter);
        }
        engine.reset();
        const std::filesystem::path records = scratch.Path() / "server";
        for (const std::filesystem::path& folder : {settings.userDir, records}) std::filesystem::remove_all(folder);
        std::filesystem::copy(kept / "device", settings.userDir, std::filesystem::copy_options::recursive);
        std::filesystem::copy(kept / "server", records, std::filesystem::copy_options::recursive);
        server.Reopen(records);
        server.SetTime(seconds);
        // Another seed, so that the requests of this run do not draw the ids of those that the server has answered.
        settings.seed = seed;
        settings.steppedClockStart = seconds;
        engine.emplace(settings);
        storyFrom = seconds;
    }

    /// Boots if the game is not running, and comes in as the device's visitor by the start screen's buttons; then
    /// plays, and waits until the scene is in.
    void ComeIn(const std::string& scene) {
        Boot();
        // A visitor who has been in before may find themselves logged in already, with the notice about linking.
        if (IsShown("StartUI/Visitor")) Tap("StartUI/Visitor");
        if (IsShown("CommonTextPopup/Confirm")) Tap("CommonTextPopup/Confirm");
        Play(scene);
        Settle();
    }

    /// Quits, and comes in again by the start screen.
    void ComeBack(const std::string& scene) {
        Relaunch();
        ComeIn(scene);
    }

    /// The targets of every objective before the island's, and a status that ends each.
    static constexpr std::array kObjectivesBeforeTheIsland{
        10011020, 10011130, 10011163, 10011115, 10011159, 10011124, 10011140, 10011134, 10011170, 10011171,
        10011198, 10011185, 10019002, 10011300, 10011303, 10011351, 10011357, 10011411, 10011413};
    static constexpr int kIslandLanding = 10011450;

    /// For a test of one of the island's places, not the story's chain: an account that the server puts ashore at the
    /// fourth step, at the landing and then at `lantern`, with the pistol in hand, forty rounds for it and every
    /// objective before the island's done; logged in, and in Scene4 at that lantern.
    void ArrangeAshore(int lantern = kIslandLanding) {
        SkipTutorials();
        server.Arrange(kAccount, [lantern](server::Account& account) {
            account.SetRevivePoint(kIslandLanding);
            if (lantern != kIslandLanding) account.SetRevivePoint(lantern);
            account.GiveWeapon(kGun);
            account.Equip(kGun);
            account.GiveItem(kPistolRounds, 40);
            saved::Run& run = *account.state.mutable_run();
            run.set_progress(4);
            for (const int done : kObjectivesBeforeTheIsland) {
                (*run.mutable_point_statuses())[done] = static_cast<int>(PointStatus::Destroy);
            }
        });
        LogIn();
        EnterGame();
        Settle();
        ASSERT_TRUE(SceneCore::Ins().IsCurScene("Scene4"));
        ASSERT_EQ(LevelCore::Ins().CurRevivePointUnitId, lantern);
    }

    /// A picture of where a chapter starts or ends, once the gun that comes up after a login or a find has been
    /// reloaded and is out of the view's way.
    void ChapterPicture(const std::string& name) {
        (void)StepUntil(
            [] {
                const PlayerWeaponBase* gun = PlayerCore::Ins().Player()->CurWeapon().Get();
                return !gun || (gun->IsLoaded() && !PlayerCore::Ins().Player()->IsDoing(PlayerAction::Reload));
            },
            5);
        Step(40);
        Screenshot(name);
    }

    /// The name under which the server knows the device's visitor, for reading the account with server.Arrange(); for
    /// a test that logged in by name instead, that name.
    static std::string Visitor() {
        const std::string& visitor = LoginCore::Ins().lastLoginInfo.VisitorAccount;
        return visitor.empty() ? kAccount : visitor;
    }

    /// What the server keeps of the visitor's play, as text: the story, the run with its statuses and drops, and all
    /// that the player has and has learnt; not the day's tasks, the mail, the shop or the figures, which time moves on.
    std::string Kept() {
        std::string kept;
        server.Arrange(Visitor(), [&kept](server::Account& account) {
            saved::Account whole = account.state, held;
            held.set_level(whole.level());
            held.set_exp(whole.exp());
            *held.mutable_items() = whole.items();
            *held.mutable_formulas() = whole.formulas();
            *held.mutable_weapons() = whole.weapons();
            *held.mutable_talents() = whole.talents();
            *held.mutable_armor() = whole.armor();
            *held.mutable_story() = whole.story();
            *held.mutable_run() = whole.run();
            held.mutable_run()->clear_seconds();
            kept = held.DebugString();
        });
        return kept;
    }

    /// Quits and comes in again by the start screen, to the same lantern and the same state on both sides, with nothing
    /// left locked or paused.
    void ExpectTheSameAfterComingBack(const std::string& scene) {
        Settle();
        const std::string before = Kept();
        const int revivePoint = LevelCore::Ins().CurRevivePointUnitId;
        const int step = LevelCore::Ins().levelSaveCache.GetGameProgress();
        ComeBack(scene);
        EXPECT_EQ(Kept(), before);
        EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, revivePoint);
        EXPECT_EQ(LevelCore::Ins().levelSaveCache.GetGameProgress(), step);
        EXPECT_FALSE(TimeTools::IsPause());
        EXPECT_FALSE(UILocker::IsUILocked());
    }

    /// Quits, and keeps what the server and the device hold, for the next chapter's journey. Prints the chapter's
    /// length, and the story's so far, in stepped seconds.
    void Keep(std::string_view chapter) {
        Settle();
        const int64_t seconds = Time::UnixSeconds();
        // The quit: whatever the device holds is in its files.
        engine.reset();
        KeepFiles(chapter, seconds, false);
        fmt::print("chapter {} took {} s of game time; the story so far, {} s\n", chapter, seconds - storyFrom,
                   seconds - kStartTime);
        engine.emplace(settings);
    }

    /// Keeps what the server and the device hold at this point of the journey, as a quit here would leave them, for a
    /// journey that starts here; this one plays on undisturbed, as if nothing had happened. Nothing may be waiting on
    /// the server.
    void KeepOnTheWay(std::string_view chapter) {
        if (HttpMgr::PendingCount() != 0) Fail("{} is kept while requests still wait on the server", chapter);
        KeepFiles(chapter, Time::UnixSeconds(), true);
    }

    /// The device's files, the server's records and the moment, under the chapter's folder. The server's records are
    /// closed for the copy, unless they must stay open.
    void KeepFiles(std::string_view chapter, int64_t seconds, bool recordsStayOpen) {
        const std::filesystem::path kept = ChapterDir(chapter), fresh = kept.string() + ".new";
        std::filesystem::remove_all(fresh);
        std::filesystem::create_directories(fresh);
        std::filesystem::copy(settings.userDir, fresh / "device", std::filesystem::copy_options::recursive);
        if (recordsStayOpen) {
            server.SnapshotRecordsTo(fresh / "server");
        } else {
            server.CopyRecordsTo(fresh / "server");
        }
        ReplaceFile(fresh / "clock", fmt::format("{} {}\n", seconds, settings.seed + 1));
        std::filesystem::remove_all(kept);
        std::filesystem::rename(fresh, kept);
    }

    // ---- A rough line.

    static constexpr const char* kRetryButton = "HttpMgr/TimeOutPanel/Retry";
    /// Shown, and the game paused, while a request is overdue.
    static constexpr const char* kWaitingPanel = "HttpMgr/TimeOutPanel";
    static constexpr const char* kGivenUpPopup = "HttpMgr/TimeOutPopup";

    /// While the game waits on the server behind its panel, the player waits with it, and taps the retry whenever
    /// it is offered. It never gives up on the server.
    void RideOutTheLine() {
        constexpr float kLongestWait = 120;
        for (float waited = 0; IsShown(kWaitingPanel); waited += kFrame) {
            if (waited > kLongestWait) {
                Fail("still waiting on the server after {} seconds: {} pending", kLongestWait, HttpMgr::PendingCount());
            }
            if (Touches::CanReach(kRetryButton)) {
                ++retries;
                touch.Tap(kRetryButton);
            } else {
                Step();
            }
        }
        if (IsShown(kGivenUpPopup)) Fail("the game gave up on the server");
    }

    /// After a step: nothing waits on the server, and nothing holds the game, the input or the screen.
    void ExpectAWayOn(std::string_view step) {
        Settle();
        EXPECT_FALSE(TimeTools::IsPause()) << step;
        EXPECT_FALSE(UILocker::IsUILocked()) << step;
        if (const Handle<UIPopupView> popup = UICore::Ins().CurrentPopup()) {
            ADD_FAILURE() << step << ": " << popup->GetObject().Name() << " is open";
        }
        EXPECT_FALSE(AnyLesson()) << step;
        for (const char* panel :
             {kWaitingPanel, kGivenUpPopup, "HttpMgr/WaitingPanel", "HttpMgr/LoginPanel", "HttpMgr/MallPanel"}) {
            EXPECT_FALSE(IsShown(panel)) << step << ": " << panel;
        }
    }

    /// Of every item that the player has, how many by the game's count: the rounds in the guns' magazines with those
    /// in the bag, and the rounds fired since a request last carried them.
    static std::map<int, int64_t> HeldHere() {
        std::map<int, int64_t> held;
        for (const BagCore::Entry& entry : BagCore::Ins().GetBagList()) {
            if (entry && entry->num != 0) held[entry->id] += entry->num;
        }
        for (const auto& weapon : WeaponCore::Ins().WeaponDatas()) {
            if (weapon->Level() == 0 || weapon->config.BulletID == 0) continue;
            held[weapon->config.BulletID] += weapon->magazine + weapon->lastSyncReducedAmmo;
        }
        std::erase_if(held, [](const auto& item) { return item.second == 0; });
        return held;
    }
    /// The same by the server's records.
    std::map<int, int64_t> HeldThere() {
        std::map<int, int64_t> held;
        server.Arrange(Visitor(), [&held](server::Account& account) {
            for (const protos::PropItem& item : account.state.items())
                held[static_cast<int>(item.id())] += item.count();
            for (const saved::Weapon& weapon : account.state.weapons()) {
                const auto data = WeaponCore::Ins().GetWeaponData(weapon.id());
                if (data && data->config.BulletID != 0) held[data->config.BulletID] += weapon.magazine();
            }
        });
        std::erase_if(held, [](const auto& item) { return item.second == 0; });
        return held;
    }

    /// Plays the stretch while the server delays, drops, repeats, garbles and refuses replies, the player tapping each
    /// retry that the game offers. Afterwards nothing is left locked, paused or waiting, and the player has what the
    /// server has: nothing was granted or charged twice. The stretch ends on something that the server is told of,
    /// such as a pick-up, so that it knows of the pills taken on the way.
    void OnARoughLine(uint64_t seed, const std::function<void()>& stretch) {
        // Garbled replies are logged as they come, the version check's too.
        AllowError("the reply does not parse");
        AllowError("parse error");
        const float slack = std::exchange(serverSlack, 60.0f);
        std::function<void()> own = reflex;
        reflex = [this, own] {
            RideOutTheLine();
            if (own) own();
        };
        const int retriesBefore = retries;
        server.Misbehave({.seed = seed, .delay = 15, .drop = 10, .repeat = 10, .garble = 10, .refuse = 10});
        stretch();
        std::map<std::string, int> mishaps = server.MishapsSoFar();
        server.Calm();
        ExpectAWayOn("the end of the rough stretch");
        reflex = own;
        serverSlack = slack;
        EXPECT_EQ(HeldThere(), HeldHere()) << "what the player has, on the server and in the game";
        int total = 0;
        for (const auto& [kind, count] : mishaps) total += count;
        EXPECT_GT(total, 0) << "the line was smooth";
        fmt::print("a rough stretch: {} delays, {} drops, {} repeats, {} garbles, {} refusals, {} retries tapped\n",
                   mishaps["delay"], mishaps["drop"], mishaps["repeat"], mishaps["garble"], mishaps["refuse"],
                   retries - retriesBefore);
    }

    /// The statuses of the points, as the level's save holds them now.
    static std::map<int, int> Statuses(std::initializer_list<int> points) {
        std::map<int, int> statuses;
        for (const int id : points) statuses[id] = LevelCore::Ins().GetPointStatus(id);
        return statuses;
    }

    /// A picture's name of the running test's own: the helpers below are shared by tests that run side by side.
    static std::string OwnName(std::string_view what) {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = fmt::format("{}.{}-{}", test->test_suite_name(), test->name(), what);
        std::ranges::replace(name, '/', '_');
        return name;
    }

    static GameUI& Hud() { return *GameUI::Get(); }
    static GameUIControls& Controls() { return *Hud().controls; }
    static Camera& Eye() { return *Camera::Main(); }
    static Vector3 EyePos() { return Eye().GetTransform().Position(); }
    static Vector3 Me() { return PlayerCore::Ins().GetPlayerPos(); }
    static float Yaw() { return PlayerCore::Ins().Player()->GetTransform().Euler().y; }
    static bool Teaching(TeachName name) { return TeachCore::Ins().IsTeachRunning(name); }
    static bool AnyLesson() { return static_cast<bool>(TeachCore::Ins().CurTeaching()); }

    static PointStatus StatusOf(int pointId) {
        const LevelCore& level = LevelCore::Ins();
        // The enemy layers are the levels 1101 to 1112.
        const bool enemy = LevelOfPoint(pointId) / 100 == 11;
        const Handle<LevelPoint> point = enemy ? level.GetEnemy(pointId) : level.GetPoint(pointId);
        if (!point) Fail("there is no point {}", pointId);
        return point->CurStatus();
    }
    static Vector3 PlaceOf(int pointId) { return LevelCore::Ins().GetPoint(pointId)->GetTransform().Position(); }

    static Handle<EnemyBase> EnemyAt(int pointId) {
        const Handle<LevelPointEnemy> point = LevelCore::Ins().GetEnemy(pointId);
        return point && point->IsLoaded() ? point->Instance<EnemyBase>() : nullptr;
    }
    static EnemyBase& Enemy(int pointId) {
        const Handle<EnemyBase> enemy = EnemyAt(pointId);
        if (!enemy) Fail("enemy {} is not there", pointId);
        return *enemy;
    }
    static bool IsDead(int pointId) {
        const Handle<EnemyBase> enemy = EnemyAt(pointId);
        return !enemy || enemy->IsDead();
    }

    void Tap(const TouchTarget& target) {
        touch.Tap(target);
        Settle();
    }

    /// Presses and lifts a control that acts on touch-down.
    void Press(const TouchTarget& target) {
        const int finger = touch.Press(target);
        Step(2);
        touch.Release(finger);
    }

    // ---- The street's way: straight lines between places, with the lessons that come up on the way.

    /// Swipes on the look area until the player faces the place, to within a few degrees. The swipe's scale is learnt
    /// from what each swipe turned.
    void Face(Vector3 place) {
        for (int swipe = 0; swipe < 16; ++swipe) {
            const float error = Wrapped(YawOf(place - Me()) - Yaw());
            if (std::abs(error) < 4) return;
            const float pixels = std::clamp(error * pixelsPerDegree, -400.0f, 400.0f);
            const float before = Yaw();
            touch.Drag(Controls().rotateArea, {pixels, 0});
            Step(2);
            const float turned = Wrapped(Yaw() - before);
            if (std::abs(turned) > 0.5f) pixelsPerDegree = std::clamp(pixels / turned, -40.0f, 40.0f);
        }
        Fail("the view would not turn to its goal");
    }

    /// Walks straight there with the stick, turning on the way. Stops early, and says so, when a lesson begins.
    bool StrollTo(Vector3 place, float within = 0.45f) {
        for (int leg = 0; leg < 120; ++leg) {
            if (AnyLesson()) return false;
            if (Flat(place - Me()) < within) return true;
            Face(place);
            const Vector3 from = Me();
            const int finger = touch.Press(Controls().JoystickRepositionable);
            touch.MoveBy(finger, {0, 70});
            (void)StepUntil([&] { return AnyLesson() || Flat(place - Me()) < within; }, 0.5f);
            touch.Release(finger);
            Step(2);
            if (!AnyLesson() && Flat(Me() - from) < 0.02f && Flat(place - Me()) >= within) {
                Fail("stuck at ({:.2f}, {:.2f}, {:.2f}) on the way to ({}, {}, {})", Me().x, Me().y, Me().z, place.x,
                     place.y, place.z);
            }
        }
        Fail("the walk did not end");
    }

    /// Walks through the places in turn, and expects to get through without a lesson on the way.
    void Walk(std::initializer_list<Vector3> places) {
        for (const Vector3& place : places) {
            if (!StrollTo(place)) Fail("a lesson came up on the way to {},{}", place.x, place.z);
        }
    }

    /// Walks towards the place until that lesson comes up.
    void WalkInto(TeachName lesson, Vector3 place) {
        StrollTo(place, 0.2f);
        Await("the lesson", [lesson] { return Teaching(lesson); }, 20);
    }

    /// The lesson is recorded, and none of it is left to hold the game, the input or the screen.
    void ExpectLearnt(TeachName lesson) {
        Settle();
        Await("the lesson's end", [] { return !AnyLesson(); });
        EXPECT_TRUE(TeachCore::Ins().IsTeachComplete(lesson)) << static_cast<int>(lesson);
        EXPECT_FALSE(TimeTools::IsPause());
        EXPECT_FALSE(UILocker::IsUILocked());
        EXPECT_FALSE(TeachMaskUI::Instance()->GetCurrentIsShow());
    }

    /// The first blow that the player takes brings up the pill lesson, in the middle of whatever is going on.
    void TakeThePillLessonIfItCame() {
        if (!Teaching(TeachName::TakePillTeach)) return;
        Settle();
        Tap("TakePillTeach/Ok");
        Tap(Controls().takePillBtn);
        ExpectLearnt(TeachName::TakePillTeach);
    }

    /// A level gained brings up the talent lesson, which leads into the character window; the player looks and leaves.
    void TakeTheTalentLessonIfItCame() {
        if (!Teaching(TeachName::TalentTeach)) return;
        Settle();
        Tap(Hud().menu->roleBtn);
        Tap("PlayerUI/Tabs/Talents");
        Tap("PlayerUI/Header/Back");
        ExpectLearnt(TeachName::TalentTeach);
    }

    // ---- Indoors: routes found on the floor's navigation mesh, as a player would find them with their eyes.

    /// Swipes the look area until the middle of the view is on the point.
    void LookAt(Vector3 point, float tolerance = 2) {
        for (int tries = 0; tries < 40; ++tries) {
            AwaitInput();
            const Vector3 want = point - EyePos(), now = Eye().GetTransform().Forward();
            const float yaw = Wrapped(YawOf(want) - YawOf(now)), pitch = PitchOf(want) - PitchOf(now);
            if (std::abs(yaw) < tolerance && std::abs(pitch) < tolerance) return;
            const int eye = touch.Press(TouchTarget(Controls().rotateArea));
            touch.MoveBy(eye,
                         {std::clamp(yaw * yawGain, -300.0f, 300.0f), std::clamp(pitch * pitchGain, -200.0f, 200.0f)});
            touch.Release(eye);
            const Vector3 after = Eye().GetTransform().Forward();
            Learn(yawGain, yaw, Wrapped(YawOf(after) - YawOf(now)));
            Learn(pitchGain, pitch, PitchOf(after) - PitchOf(now));
        }
        Fail("cannot look at {},{},{}", point.x, point.y, point.z);
    }

    /// Pages through each popup lesson that has come up, and closes it.
    void ReadPopups() {
        for (int popup = 0; popup < 10 && IsShown("PopupTeachUI"); ++popup) {
            Settle();
            for (int page = 0; page < 10 && IsShown("PopupTeachUI/Next"); ++page) touch.Tap("PopupTeachUI/Next");
            touch.Tap("PopupTeachUI/Over");
            Settle();
        }
    }

    /// Goes through whatever lesson has come up on the way; then, as a revive point or a save holds the input for as
    /// long as the server takes to answer, waits for it.
    void AwaitInput() {
        ReadPopups();
        TakeThePillLessonIfItCame();
        TakeTheTalentLessonIfItCame();
        Await("the input", [] { return !UILocker::IsUILocked(); }, 10 + serverSlack);
    }

    /// From what a swipe did, the pixels that a degree takes.
    static void Learn(float& gain, float asked, float got) {
        if (std::abs(asked) < 1 || std::abs(got) < 0.2f) return;
        const float measured = gain * asked / got;
        if (std::isfinite(measured)) gain = std::clamp(measured, -40.0f, 40.0f);
    }

    /// Walks along the floor's shortest way to the point, by the stick, turning with the look area as it goes.
    void WalkTo(Vector3 goal, float within = 0.5f) {
        const NavPath path = Navigation::FindPath(Me(), goal);
        if (path.status == PathStatus::Invalid) Fail("no way to {},{},{}", goal.x, goal.y, goal.z);
        for (size_t i = 1; i < path.corners.size(); ++i) {
            const bool last = i + 1 == path.corners.size();
            WalkStraight(path.corners[i], last ? within : 0.4f);
        }
        if (Flat(Me(), goal) > within + 0.3f) {
            Screenshot(OwnName("journey-short"));
            Fail("stopped short of {},{},{} at {},{} (path {} ends {},{})", goal.x, goal.y, goal.z, Me().x, Me().z,
                 static_cast<int>(path.status), path.corners.back().x, path.corners.back().z);
        }
    }

    /// Walks to the nearest spot of the floor from which a standing player's eye is within reach of the look point
    /// and sees it plainly, as a player walks round furniture to its open side. The floor nearest to something that
    /// lies on a cupboard by a wall may be that of the room beyond the wall.
    void WalkInSightOf(Vector3 look) {
        const Vector3 eyeHeight = PlayerCore::Ins().Player()->MonsterRayPointsStand().front();
        std::optional<Vector3> best;
        float shortest = std::numeric_limits<float>::infinity();
        for (const float radius : {0.7f, 1.0f, 1.3f}) {
            for (int step = 0; step < 16; ++step) {
                const float angle = glm::radians(22.5f * static_cast<float>(step));
                const Vector3 around{look.x + radius * std::sin(angle), Me().y, look.z + radius * std::cos(angle)};
                const std::optional<NavSample> floor = Navigation::Sample(around, 0.3f);
                if (!floor || Flat(floor->position, around) > 0.1f) continue;
                const Vector3 eye = floor->position + eyeHeight;
                const float reach = glm::distance(eye, look);
                if (reach >= LookPoint::interDistance * 0.95f) continue;
                const std::optional<RayHit> hit =
                    Physics::Raycast({look, eye - look}, reach, LayerTools::LookPointBlockMask);
                if (hit && hit->GetObject().Layer() != LayerTools::PlayerLayer) continue;
                const NavPath path = Navigation::FindPath(Me(), floor->position);
                if (path.status != PathStatus::Complete) continue;
                float length = 0;
                for (size_t i = 1; i < path.corners.size(); ++i) {
                    length += glm::distance(path.corners[i - 1], path.corners[i]);
                }
                if (length < shortest) {
                    shortest = length;
                    best = floor->position;
                }
            }
        }
        if (!best) Fail("nowhere on the floor sees {},{},{}", look.x, look.y, look.z);
        WalkTo(*best, 0.3f);
    }

    void WalkStraight(Vector3 corner, float within) {
        float best = Flat(Me(), corner), since = 0;
        while (Flat(Me(), corner) > within) {
            const Vector3 ahead{corner.x, EyePos().y, corner.z};
            LookAt(ahead, 4);
            AwaitInput();
            const int stick = touch.Press(TouchTarget("GameUI/Stick"));
            touch.MoveBy(stick, {0, 90});
            for (int frame = 0; frame < 8 && Flat(Me(), corner) > within; ++frame) Step();
            touch.Release(stick);
            const float now = Flat(Me(), corner);
            since = now < best - 0.05f ? 0 : since + 8 * kFrame;
            best = std::min(best, now);
            if (since > 3) {
                Screenshot(OwnName("journey-stuck"));
                Fail("stuck at {},{} on the way to {},{}", Me().x, Me().z, corner.x, corner.z);
            }
        }
    }

    /// The button on the thing, once the player is near enough and looks at it.
    static Handle<UIBtnBase> UseButtonOf(const std::function<bool(const InteractiveObj&)>& isIt) {
        for (const Handle<GameUIInteractBtn>& button : Hud().prompts->InteractBtnsCache()) {
            if (!button || !button->GetObject().IsActiveInHierarchy() || !button->lookPoint) continue;
            if (!isIt(*button->lookPoint->Target()) || !button->lookPoint->IsInInteractDistance()) continue;
            if (button->selfBtn && button->selfBtn->GetObject().IsActiveInHierarchy()) return button->selfBtn;
        }
        return {};
    }
    static Handle<UIBtnBase> UseButtonOf(int pointId) {
        return UseButtonOf([pointId](const InteractiveObj& thing) { return thing.UnitId() == pointId; });
    }

    /// Where the eye falls on the point's thing.
    static Vector3 LookPlaceOf(int pointId) {
        const Handle<LevelPoint> point = LevelCore::Ins().GetPoint(pointId);
        if (!point || !point->IsLoaded()) Fail("{} is not there", pointId);
        const Handle<LookPoint> look = point->Instance()->GetObject().GetComponentInChildren<LookPoint>();
        if (!look) Fail("{} has nothing to look at", pointId);
        // The middle of a door, not wherever on it the eye fell last.
        return look->PlacedPosition();
    }

    /// Looks at the point's thing and taps its button.
    void Use(int pointId) {
        LookAt(LookPlaceOf(pointId));
        const auto offered = [pointId] { return static_cast<bool>(UseButtonOf(pointId)); };
        if (!StepUntil(offered, 3)) {
            // A hair beyond its reach, where a fight on the way has left the player: a step closer, as a player takes.
            WalkInSightOf(LookPlaceOf(pointId));
            LookAt(LookPlaceOf(pointId));
        }
        if (!StepUntil(offered, 3)) {
            Screenshot(OwnName("journey-stuck"));
            Fail("no button on {} from {},{}", pointId, Me().x, Me().z);
        }
        touch.Tap(TouchTarget(UseButtonOf(pointId)));
    }

    /// Whether the bag has finished appearing: its grid has faded in, and every cell that holds something shows its
    /// icon, which comes from an atlas loaded on a later frame.
    static bool BagIsDrawn() {
        const Handle<SceneObject> grid = TouchTarget("BagUI/Grid").Find();
        if (!grid || grid->GetComponent<CanvasGroup>()->Alpha() < 1) return false;
        for (const Handle<BagItem>& cell : grid->GetComponentsInChildren<BagItem>()) {
            if (cell->Entity() && !cell->GetObject().FindDescendant("Icon")->GetComponent<Image>()->GetSprite()) {
                return false;
            }
        }
        return true;
    }

    /// Uses a door, and waits until it has swung open. A locked one opens the bag, where its key is used.
    void OpenDoor(int pointId, bool withKey = false) {
        Use(pointId);
        if (withKey) {
            Await("the bag", [] { return IsShown("BagUI/Use") && BagIsDrawn(); }, 5);
            Screenshot(OwnName("hospital-key"));
            touch.Tap("BagUI/Use");
        }
        Await(
            "the door " + std::to_string(pointId), [pointId] { return StatusOf(pointId) == PointStatus::On; },
            5 + serverSlack);
        Step(30);
    }

    /// Picks up the prop, waits for the server to have it, and closes the window that a first find opens.
    void PickUp(int pointId) {
        Use(pointId);
        Await(
            "the pick-up of " + std::to_string(pointId),
            [pointId] { return StatusOf(pointId) == PointStatus::Destroy; }, 5 + serverSlack);
        // The window of a first find opens once the server's answer has put the item in the bag.
        Settle();
        Step(30);
        if (UICore::Ins().IsUIOpened("ItemDetailUI")) {
            Screenshot(OwnName("hospital-found"));
            touch.Tap("ItemDetailUI/Back");
        }
        Await(
            "the display", [] { return !UICore::Ins().IsUIOpened("ItemDetailUI") && !UILocker::IsUILocked(); },
            5 + serverSlack);
    }

    /// Held in an enemy's grab, whose cutscene holds the game.
    static bool Grabbed() { return PlayerCore::Ins().PlayerCtrl()->IsInTimeline() || TimeTools::IsPause(); }

    /// Aims at the enemy and fires, shot after shot, until it is down. With no rounds left in the gun, the player
    /// closes in and strikes with the melee weapon instead. A grab is sat out.
    void Kill(int pointId, Blows blows = {}) {
        const Handle<EnemyBase> enemy = EnemyAt(pointId);
        if (!enemy) Fail("enemy {} is not there", pointId);
        int dry = 0, pills = 0;
        for (int tries = 0; !enemy->IsDead(); ++tries) {
            if (tries > blows.tries) Fail("enemy {} outlived {} blows and shots", pointId, blows.tries);
            if (PlayerCore::Ins().IsPlayerDead()) {
                Screenshot(OwnName("death"));
                Fail("killed by enemy {} after {} tries, {} pills", pointId, tries, pills);
            }
            // Low on health, the player takes a pill first, while there are any.
            if (PlayerCore::Ins().PlayerAttr().GetHPPercent() < blows.pillBelow && pills < blows.pills &&
                BagCore::Ins().GetItemNum(ItemId::Pill) > 0) {
                ++pills;
                Press(Controls().takePillBtn);
                Step(30);
            }
            const PlayerWeaponBase* gun = PlayerCore::Ins().Player()->CurWeapon().Get();
            // A magazine still empty after a shot's time has had no rounds to reload from. While a reload takes the
            // bag's rounds in, the gun is not dry.
            const bool outOfRounds = gun && gun->Data().IsMagazineEmpty() &&
                                     !PlayerCore::Ins().Player()->IsDoing(PlayerAction::Reload) &&
                                     BagCore::Ins().GetAmmoCount(gun->Config().BulletID) == 0;
            dry = outOfRounds ? dry + 1 : 0;
            // A grab plays out before the player can do anything again.
            if (blows.patient) Await("the grab's end", [] { return !Grabbed(); }, 10);
            const Vector3 aim = blows.atMiddle ? enemy->CenterTransform()->Position()
                                               : enemy->GetTransform().Position() + Vector3(0, 1.3f, 0);
            if (blows.patient) AwaitInput();
            try {
                LookAt(aim, 3);
            } catch (const std::exception&) {
                // Seized on the way round: the view is the grab's until it lets go.
                if (!blows.patient || !Grabbed()) throw;
                continue;
            }
            if (dry >= 2) {
                if (Flat(Me(), aim) > 1.4f) {
                    const int stick = touch.Press(TouchTarget("GameUI/Stick"));
                    touch.MoveBy(stick, {0, 90});
                    Step(8);
                    touch.Release(stick);
                    continue;
                }
                Press(Controls().meleeBtn);
                Step(18);
                continue;
            }
            const int trigger = touch.Press(TouchTarget(Controls().attackBtn));
            Step(14);
            touch.Release(trigger);
            Step(10);
        }
        Step(60);
    }

    /// Plays the stretch, and if the player is killed on the way, comes to again at the lantern by the death window's
    /// button, and plays it again from there, as a player tries again: the dead stay dead. The stretch must do only
    /// what is left to do. Gives the deaths.
    int Persevere(std::string_view what, const std::function<void()>& stretch, int lives = 3) {
        for (int deaths = 0;; ++deaths) {
            try {
                stretch();
                return deaths;
            } catch (const std::exception& error) {
                if (!PlayerCore::Ins().IsPlayerDead() && !IsShown("DeadUI/Continue")) throw;
                if (deaths + 1 >= lives) Fail("{}: killed {} times, the last time: {}", what, deaths + 1, error.what());
                fmt::print("{}: killed ({}), and again from the lantern\n", what, error.what());
            }
            Await("the death window", [] { return IsShown("DeadUI/Continue"); }, 20);
            touch.Tap("DeadUI/Continue");
            Await(
                "the revive", [] { return !LoadingUI::IsOpen() && !TimeTools::IsPause() && !UILocker::IsUILocked(); },
                30 + serverSlack);
            Settle();
            Advance(1.5f);
        }
    }

    /// The enemy, if it is still on its feet and there to be found.
    void KillIfThere(int pointId) {
        if (EnemyAt(pointId) && !IsDead(pointId)) Kill(pointId);
    }

    /// From the ward corridor through the wards off its west side, the sleeper in the first and its pill, the pair in
    /// the second and the pharmacy's key, to just inside the pharmacy, whose door the key opens.
    void ThroughTheWestWards() {
        FightTo(PlaceOf(kWestWardDoor) + Vector3(1.3f, 0, 0));
        OpenDoor(kWestWardDoor);
        FightTo({5, 0, 19.5f});
        KillIfThere(kWestWardSleeper);
        WalkInSightOf(LookPlaceOf(kWestWardPill));
        PickUp(kWestWardPill);
        FightTo(PlaceOf(kWestWardDoor) + Vector3(1.3f, 0, 0));
        FightTo(PlaceOf(kKeyWardDoor) + Vector3(1.3f, 0, 0));
        OpenDoor(kKeyWardDoor);
        FightTo({5, 0, 27.5f});
        KillIfThere(kKeyWardFirst);
        KillIfThere(kKeyWardSecond);
        WalkInSightOf(LookPlaceOf(kPharmacyKeyPoint));
        PickUp(kPharmacyKeyPoint);
        FightTo(PlaceOf(kKeyWardDoor) + Vector3(1.3f, 0, 0));
        FightTo(PlaceOf(kPharmacyDoorPoint) + Vector3(-1.3f, 0, 0));
        OpenDoor(kPharmacyDoorPoint, true);
    }

    /// From the bedroom, the doll on the bed, which cries and brings the player back to the lantern lit last, in that
    /// scene.
    void BackByTheDoll(const std::string& scene) {
        WalkTo(PlaceOf(kBedDoll) + Vector3(1.2f, 0, 0), 0.4f);
        Use(kBedDoll);
        Await(
            "the way back from home",
            [&scene] {
                return SceneCore::Ins().IsCurScene(scene) && !LevelCore::Ins().IsInBedroom() &&
                       !UILocker::IsUILocked() && !LoadingUI::IsOpen();
            },
            PlayerWoShiModel_Gear::kCrySeconds + 30);
        Settle();
    }

    /// Whether the way there is open and short: a shut door or a wall keeps the fight away.
    static bool CanReach(Vector3 place) {
        const NavPath path = Navigation::FindPath(Me(), place);
        if (path.status != PathStatus::Complete) return false;
        float length = 0;
        for (size_t i = 1; i < path.corners.size(); ++i) length += glm::distance(path.corners[i - 1], path.corners[i]);
        return length < 14;
    }

    /// Every one of the enemies that is fighting the player and can get at them.
    void KillFighters(std::span<const int> enemies) {
        for (int round = 0; round < 8 && LevelCore::Ins().GetAllEnterFightEnemyCount() > 0; ++round) {
            for (const int id : enemies) {
                const Handle<EnemyBase> enemy = EnemyAt(id);
                if (enemy && !enemy->IsDead() && enemy->EnemyStateEnum() != EnemyState::Idle &&
                    CanReach(enemy->GetTransform().Position())) {
                    Kill(id);
                }
            }
        }
    }

    /// Walks on, dealing with whatever on the floor comes for the player on the way.
    void FightTo(Vector3 goal, float within = 0.5f) {
        KillFighters(kFloorEnemies);
        WalkTo(goal, within);
        KillFighters(kFloorEnemies);
    }

    /// From the vestibule through the lobby's swing doors, to the reception desk.
    void GoToTheReceptionDesk(bool pictures) {
        WalkTo(PlaceOf(kLobbyDoor) + Vector3(0, 0, -1.2f));
        Use(kLobbyDoor);
        Await("the lobby's doors", [] { return StatusOf(kLobbyDoor) == PointStatus::On; }, 5 + serverSlack);
        WalkTo(PlaceOf(kPistol) + Vector3(-1.1f, 0, -0.4f));
        // The way to the pistol is fair: the lobby's patient does not notice an unarmed player at the desk, who may
        // take a while to find the pistol on it.
        Advance(8);
        EXPECT_EQ(Enemy(kLobbyPatient).EnemyStateEnum(), EnemyState::Idle);
        if (pictures) Screenshot("act-09-lobby");
    }

    /// Takes the pistol from the desk, which starts the shooting lesson: the weapon comes, then the lesson asks to aim,
    /// then to fire, and ends with a page on the kinds of harm.
    void TakeThePistol(bool pictures) {
        Use(kPistol);
        Await("the pistol", [] { return WeaponCore::Ins().GetWeaponData(kGun)->Level() > 0; }, 30 + serverSlack);
        // Each step lifts its button above the lesson's mask.
        Await(
            "the lesson's aim", [] { return IsShown("TeachMaskUI/Aim") && Touches::CanReach("TeachMaskUI/Aim"); },
            20 + serverSlack);
        if (pictures) Screenshot("act-10-lesson");
        // The lesson has turned the view onto the lobby's patient, whom the shot is for.
        const Vector2 patient(Eye().WorldToScreenPoint(Enemy(kLobbyPatient).EnemyEye()->Position()));
        EXPECT_LT(glm::distance(patient, Screen::Size() * 0.5f), Screen::Size().y * 0.1f)
            << "the patient is at " << patient.x << "," << patient.y;
        touch.Tap("TeachMaskUI/Aim");
        Await(
            "the lesson's trigger", [] { return IsShown("TeachMaskUI/Fire") && Touches::CanReach("TeachMaskUI/Fire"); },
            5 + serverSlack);
        touch.Tap("TeachMaskUI/Fire");
        Await("the page on harm", [] { return IsShown("PopupTeachUI"); }, 10 + serverSlack);
        if (pictures) Screenshot("act-10-harm");
        ReadPopups();
        Await(
            "the end of the lesson", [] { return !IsShown("TeachMaskUI") && !TimeTools::IsPause(); }, 10 + serverSlack);
        EXPECT_EQ(StatusOf(kPistol), PointStatus::Destroy);
    }

    /// Retries tapped on a rough line.
    int retries = 0;
    /// On the stepped clock, where this chapter's journey began.
    int64_t storyFrom = kStartTime;
    static ArmorUIAssistant& ArmourView() {
        const Handle<PlayerUI> window = UICore::Ins().GetView<PlayerUI>(PlayerUI::kName);
        return *window->Page(PlayerUI::Armour)->GetComponent<ArmorNode>()->Panel();
    }

    /// The orderly's smock in the theatre's corner: the armour's lesson leads to the character window, where it is
    /// put on. The pictures' names begin with `pictures`.
    void PutOnTheSmock(const std::string& pictures) {
        WalkInSightOf(LookPlaceOf(kTheatreSmock));
        LookAt(LookPlaceOf(kTheatreSmock));
        Screenshot(pictures + "-smock");
        // A player whose rounds ran out on the way may still be shown the shop's tip: the armour's lesson waits for it.
        Use(kTheatreSmock);
        Await(
            "the armour's lesson", [] { return Teaching(TeachName::EquipTeach); }, ShopFreeBulletTeach::kSeconds + 10);
        Settle();
        EXPECT_EQ(ArmorCore::Ins().ArmorDatasByType(2).size(), 1);
        EXPECT_EQ(ArmorCore::Ins().ArmorDatasByType(2).front()->config.ID, kSmockArmour);
        Tap(TouchTarget(Hud().menu->roleBtn));
        Tap("PlayerUI/Tabs/Armour");
        Advance(0.5f);
        ASSERT_FALSE(ArmourView().Items().empty());
        Tap(TouchTarget(ArmourView().Items().front()));
        Screenshot(pictures + "-armour-equip");
        Tap(TouchTarget(ArmourView().CurSelectItem()->EquipButton()));
        EXPECT_TRUE(ArmorCore::Ins().EquippedArmor(2));
        Tap("PlayerUI/Header/Back");
        ExpectLearnt(TeachName::EquipTeach);
    }

    /// The pump gun by the director's sofa: taken, it is in the slot beside the pistol, and the wheel's lesson follows,
    /// which the player ends back on the pistol, whose rounds the floors give.
    void TakeTheSecondGun(const std::string& pictures) {
        WalkInSightOf(LookPlaceOf(kSofaShotgun));
        LookAt(LookPlaceOf(kSofaShotgun));
        Screenshot(pictures + "-shotgun");
        Use(kSofaShotgun);
        Await("the wheel's lesson", [] { return Teaching(TeachName::WeaponSelectTeach); }, 15 + serverSlack);
        Settle();
        EXPECT_GT(WeaponCore::Ins().GetWeaponData(kShotgunId)->Level(), 0);
        Tap(TouchTarget(Controls().wheelBtn->selfBtn));
        Screenshot(pictures + "-wheel");
        Tap("WeaponSelectTeach/Ok");
        Screenshot(pictures + "-wheel-open");
        Tap("GameUI/Wheel/PistolSlot");
        if (IsShown("GameUI/Wheel")) Tap("GameUI/Wheel/Shade");
        ExpectLearnt(TeachName::WeaponSelectTeach);
        EXPECT_EQ(StatusOf(kSofaShotgun), PointStatus::Destroy);
    }

    /// Seconds added to each wait on the server's answer: a faulty line takes longer.
    float serverSlack = 0;
    float pixelsPerDegree = 4, yawGain = 4, pitchGain = -4;
};

// ---- Where the later chapters leave the player, kept as above:
//   "4"  the hospital after its boss: on the island's landing (10011450), come by boat from the jetty, after a quit and
//        login; the lodge's book taken home and back.
//   "5a" the island and its wreck: at the headland's lantern (10011454), after a quit at sea; three wharves fuelled,
//   the
//        sea chart found and the cutlass taken from the wreck.
//   "5"  the island's people: on the boss's open ground, both forms dead, after a quit and login at the same lantern.
//   "6"  the ending: the first difficulty passed and the second begun, in its hospital's vestibule (10021100).

/// The story's step, as the level's save holds it.
inline int StoryStep() {
    return LevelCore::Ins().levelSaveCache.GetGameProgress();
}

}  // namespace nf
