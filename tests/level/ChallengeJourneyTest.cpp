// The challenges as a player takes them, by touches alone against the development server: home in the bedroom with the
// first floor's pistol, the computer's challenge mode, and each kind of the first star in its own arena: the night
// round, the paper trail, visiting hours, the discharge, the lab work and lights on. Each is claimed by going home;
// then the month card, bought in the shop, pays for a sweep of one that was passed. One who comes back later with the
// shotgun fights the first star's boss waves, which open the second star, and plays its night round; and one who has
// passed the first two stars fights the island's captain in waves at the third, quits, and sweeps it after logging in
// again. A picture of each arena goes to build/screens/challenge-*.png.
#include <set>

#include "config/Tables.h"
#include "framework/CfgCore.h"
#include "framework/Lang.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UITools.h"
#include "ingame_ui/GameUIWeaponWheel.h"
#include "level/ChallengeHandlerBase.h"
#include "level/JourneyTest.h"
#include "level/TheLevel.h"
#include "level/props/PropBase.h"
#include "player/PlayerCharacterCtrl.h"
#include "screens/rewards/ChallengeEnterUI.h"
#include "services/Ids.h"
#include "services/VipCardCore.h"

namespace nf {
namespace {

constexpr int kBedroomRevivePoint = 10000001, kComputer = 10000301;
constexpr int kAxe = 1050501;
/// The first star's challenges, one of each kind.
constexpr int kNightRound = 101, kPaperTrail = 102, kVisitingHours = 103, kDischarge = 104, kLabWork = 105,
              kLightsOn = 106;
/// The first star's boss waves, the second star's night round, and the captain's waves from the third star.
constexpr int kBossWaves = 107, kSecondNightRound = 201, kCaptainWaves = 308;
constexpr std::array kHospitalsBoss{30010, 30011}, kCaptain{30020, 30021};
// What the arenas hold that the journey goes to.
constexpr std::array kCaseFiles{20020401, 20020402, 20020403};
constexpr int kChapelSurvivor = 20030101;
constexpr int kSample = 20050401, kTechnician = 20050101;
constexpr int kMainSwitch = 20060002;
constexpr int kAtriumSurvivor = 20070101, kSecondForm = 20070502;
/// Past the atrium's arch, and off the shed's threshold onto the boathouse's deck: where the bosses wake.
constexpr Vector3 kAtrium{14, 0, 10.5f}, kDeck{13, 0, 9.5f};
/// The shotgun of one who has come through the hospital, the automatic one of one who has come through two stars,
/// and their shells.
constexpr int kShotgun = 1030201, kAutoShotgun = 1030401, kShells = 50503;
constexpr int kAimReached = 110031;

class ChallengeJourneyTest : public JourneyTest {
protected:
    /// One who has played the first floor and gone home: the prologue's axe, the pistol in hand, rounds and pills in
    /// the bag; and whatever else has come their way since.
    void ComeHome(const std::function<void(server::Account&)>& since = {}) {
        SkipTutorials();
        server.Arrange(kAccount, [&since](server::Account& account) {
            account.SetRevivePoint(kBedroomRevivePoint);
            for (const int weapon : {kAxe, kGun}) {
                account.GiveWeapon(weapon);
                account.Equip(weapon);
            }
            account.GiveItem(kPistolRounds, 400);
            account.GiveItem(ItemId::Pill, 12);
            if (since) since(account);
        });
        LogIn();
        EnterGame();
        Settle();
        ASSERT_TRUE(LevelCore::Ins().IsInBedroom());
    }

    /// Back from the hospital: a shotgun, shells for it, and a cap, a vest and boots on, each the better for the
    /// stars that the player has come through, and their talents; every challenge of the stars below `star` passed, and
    /// those of `star` itself but for its boss waves.
    void ComeBackArmed(int star) {
        ComeHome([star](server::Account& account) {
            const int shotgun = star == 1 ? kShotgun : kAutoShotgun;
            account.GiveWeapon(shotgun);
            account.FindWeapon(shotgun)->set_level(star == 1 ? 25 : 30);
            account.Equip(shotgun);
            account.GiveItem(kShells, 80);
            for (const int kind : {10100, 10200, 10300}) account.GiveArmor(kind + std::min(star + 1, 5));
            for (protos::ArmorItem& worn : *account.state.mutable_armor()) worn.set_isuse(1);
            // Beyond the first star, the talents of all three trees.
            if (star > 1) {
                for (const TalentConfig& talent : account.tables.TbTalentConfig.DataList()) {
                    account.state.add_talents(talent.ID);
                }
            }
            for (const ChallengeConfig& row : account.tables.TbChallengeConfig.DataList()) {
                if (row.Star < star || (row.Star == star && row.ID % 100 < kBossWaves % 100)) {
                    account.state.mutable_challenges()->add_passed(row.ID);
                }
            }
        });
    }

    /// Whether the button of that star shows its lock.
    static bool Locked(int star) { return IsShown(fmt::format("ChallengeEnterUI/D{}/Locked", star)); }

    /// With the shotgun from the wheel, through the way in to where the boss wakes, then after its forms, one wave
    /// after the other.
    void FightTheWaves(Vector3 wake, std::span<const int> forms) {
        Tap(TouchTarget(Controls().wheelBtn->selfBtn));
        Tap("GameUI/Wheel/ShotgunSlot");
        if (IsShown("GameUI/Wheel")) Tap("GameUI/Wheel/Shade");
        Step(40);
        EXPECT_EQ(PlayerCore::Ins().Player()->CurWeapon()->Config().WeaponType, WeaponType::Shotgun);
        FightOnTo(wake, 1);
        // A boss's rush or blow may stop a walk short of where it was going: the hunt takes up again from where the
        // player stands.
        for (int attempt = 0;; ++attempt) {
            try {
                Hunt({forms.begin(), forms.end()}, static_cast<int>(forms.size()));
                return;
            } catch (const std::exception&) {
                if (attempt >= 3 || PlayerCore::Ins().IsPlayerDead()) throw;
            }
            Await("the grab's end", [] { return !Grabbed(); }, 10);
        }
    }

    static const ChallengeConfig& Row(int id) { return CfgCore::Configs().TbChallengeConfig.Get(id); }
    static std::string Objective() { return TextOf("GameUI/TargetText"); }
    static bool Reached() {
        const Handle<ChallengeHandlerBase> handler = LevelCore::Ins().ChallengeHandler();
        return handler && handler->IsTargetFinish();
    }

    /// From the bed to the computer, and its challenge mode.
    void OpenTheChallenges() {
        WalkInSightOf(LookPlaceOf(kComputer));
        Use(kComputer);
        Await("the choice of mode", [] { return IsShown("SelectModeUI/Challenge"); }, 5);
        Tap("SelectModeUI/Challenge");
        Await("the challenges", [] { return IsShown("ChallengeEnterUI/Start"); }, 5);
        Settle();
    }

    /// Picks the challenge in the list of its star.
    void Choose(int id) {
        Tap(fmt::format("ChallengeEnterUI/D{}", Row(id).Star));
        Handle<ChallengeItem> row;
        for (const Handle<ChallengeItem>& item : Scenes::FindAll<ChallengeItem>()) {
            if (item->GetObject().IsActiveInHierarchy() && item->Config() && item->Config()->ID == id) row = item;
        }
        if (!row) Fail("challenge {} is not listed", id);
        Tap(TouchTarget(row->GetObject()));
        EXPECT_EQ(TextOf("ChallengeEnterUI/Detail/Title"), Lang::Get(Row(id).Name));
    }

    /// Starts it from the bedroom, and waits in its arena.
    void Enter(int id, const std::string& picture) {
        OpenTheChallenges();
        Start(id, picture);
    }

    /// Starts it from the open window of the challenges, and waits in its arena.
    void Start(int id, const std::string& picture) {
        Choose(id);
        Tap("ChallengeEnterUI/Start");
        const int level = Row(id).LevelID / 10000;
        Await(
            "the arena",
            [level] {
                const Handle<TheLevel> current = LevelCore::Ins().CurLevel();
                return current && current->LevelId() == level && !LoadingUI::IsOpen() && !UILocker::IsUILocked();
            },
            30);
        Settle();
        ASSERT_TRUE(LevelCore::Ins().IsInChallenge());
        Picture(picture);
        // The supplies by the way in, where the bag has room for them.
        TakeIfThereIsRoom(level * 10000 + 451, kPistolRounds);
        TakeIfThereIsRoom(level * 10000 + 452, ItemId::Pill);
        EXPECT_EQ(Objective(), Lang::Get(Row(id).Des, Row(id).AimNum) + fmt::format(" 0/{}", Row(id).AimNum));
    }

    void TakeIfThereIsRoom(int pointId, int itemId) {
        const BagCore::Entry held = BagCore::Ins().GetItem(itemId);
        const int count = LevelCore::Ins().GetPoint(pointId)->Instance<PropBase>()->Point()->propNum;
        if (!held || held->num + count <= held->curLimit) PickUp(pointId);
    }

    /// With the target reached, the gift on the display takes the player home, where the reward is claimed.
    void CollectAtHome(int id) {
        Await("the target", [] { return Reached(); }, 10);
        Step();
        EXPECT_EQ(Objective(), Lang::Get(kAimReached));
        Tap("GameUI/Collect");
        Await("the bedroom", [] { return LevelCore::Ins().IsInBedroom() && !LoadingUI::IsOpen(); }, 40);
        Await(
            "the reward",
            [id] {
                const std::vector<int>& passed = LevelCore::Ins().ChallengePassedList;
                return std::ranges::find(passed, id) != passed.end() && !UILocker::IsUILocked();
            },
            10);
        Settle();
        CloseRewards();
        EXPECT_FALSE(LevelCore::Ins().IsInChallenge());
    }

    /// The popups that show what was won.
    void CloseRewards() {
        for (int popup = 0; popup < 4; ++popup) {
            Step(30);
            if (IsShown("RewardPopup/Confirm")) {
                Tap("RewardPopup/Confirm");
            } else if (IsShown("CommonRewardPopup/Confirm")) {
                Tap("CommonRewardPopup/Confirm");
            } else {
                return;
            }
        }
    }

    /// Every enemy of the arena, by its point.
    static std::vector<int> ArenaEnemies() {
        std::vector<int> ids;
        for (const Handle<LevelPointEnemy>& point : LevelCore::Ins().CurLevel()->AllEnemies()) {
            if (point) ids.push_back(point->PointId());
        }
        return ids;
    }

    /// Deals with whatever comes for the player, then walks on.
    void FightOnTo(Vector3 goal, float within = 0.5f) {
        FightBack();
        Safely([&] { WalkTo(goal, within); });
        FightBack();
    }

    /// Goes after the living enemies of those kinds, nearest first, until `count` of them are dead.
    void Hunt(const std::vector<int>& kinds, int count) {
        std::set<int> dead;
        for (int round = 0; round < 40 && static_cast<int>(dead.size()) < count; ++round) {
            std::optional<int> nearest;
            float best = std::numeric_limits<float>::infinity();
            for (const int id : ArenaEnemies()) {
                const Handle<EnemyBase> enemy = EnemyAt(id);
                if (!enemy) continue;
                if (enemy->IsDead()) {
                    if (std::ranges::find(kinds, enemy->Config().Id) != kinds.end()) dead.insert(id);
                    continue;
                }
                if (std::ranges::find(kinds, enemy->Config().Id) == kinds.end()) continue;
                const float far = Flat(Me(), enemy->GetTransform().Position());
                if (far < best) best = far, nearest = id;
            }
            // The next wave may still be on its way.
            if (!nearest) {
                Step(30);
                continue;
            }
            // Whatever is already on the player comes first.
            FightBack();
            if (Enemy(*nearest).IsDead()) continue;
            const Vector3 there = Enemy(*nearest).GetTransform().Position();
            if (Flat(Me(), there) > 5) {
                const Vector3 towards = there + glm::normalize(Me() - there) * 4.0f;
                // Where that falls off the floor, as beyond a wall that the enemy stands by, the nearest place on it.
                const auto ground = Navigation::Sample(towards, 1.5f);
                FightOnTo(ground ? ground->position : towards, 1);
            }
            Kill(*nearest, kArenaBlows);
            dead.insert(*nearest);
        }
        if (static_cast<int>(dead.size()) < count) Fail("only {} of {} killed", dead.size(), count);
    }

    /// Goes on with a walk that an enemy's grab broke off, once the player has dealt with whatever grabbed them.
    void Safely(const std::function<void()>& walk) {
        for (int attempt = 0;; ++attempt) {
            try {
                walk();
                return;
            } catch (const std::exception&) {
                if (attempt >= 6 || !Grabbed()) throw;
            }
            Await("the grab's end", [] { return !Grabbed(); }, 10);
            FightBack();
        }
    }

    /// An arena's fights are longer than the story's, against bodies that crawl or tower, and its lessons come up
    /// between blows.
    static constexpr Blows kArenaBlows{.tries = 400, .pillBelow = 0.5f, .pills = 6, .atMiddle = true, .patient = true};

    /// Every one of the arena's enemies that fights the player.
    void FightBack() {
        for (int round = 0; round < 8 && LevelCore::Ins().GetAllEnterFightEnemyCount() > 0; ++round) {
            for (const int id : ArenaEnemies()) {
                const Handle<EnemyBase> enemy = EnemyAt(id);
                if (enemy && !enemy->IsDead() && enemy->EnemyStateEnum() != EnemyState::Idle &&
                    CanReach(enemy->GetTransform().Position())) {
                    Kill(id, kArenaBlows);
                }
            }
        }
    }

    /// Talks to the character through its lines, and takes the last answer, which ends the talk.
    void TalkTo(int pointId) {
        FightOnTo(PlaceOf(pointId) + glm::normalize(Me() - PlaceOf(pointId)) * 1.4f, 0.4f);
        Use(pointId);
        Await("the talk", [] { return UITools::IsNPCTalkShown(); }, 10);
        Settle();
        for (int tap = 0; tap < 40 && UITools::IsNPCTalkShown(); ++tap) {
            std::optional<int> last;
            for (int choice = 0; choice < 4; ++choice) {
                if (IsShown(fmt::format("NPCTalkUI/Choice{}", choice))) last = choice;
            }
            touch.Tap(last ? fmt::format("NPCTalkUI/Choice{}", *last) : std::string("NPCTalkUI/Next"));
            Step(20);
        }
        if (UITools::IsNPCTalkShown()) Fail("the talk did not end");
        Settle();
    }

    /// Walks to where the thing can be used, and deals with the enemies that came on the way, which may have thrown
    /// the player back.
    void Reach(int pointId) {
        for (int attempt = 0; attempt < 4; ++attempt) {
            Safely([&] { WalkInSightOf(LookPlaceOf(pointId)); });
            FightBack();
            if (glm::distance(EyePos(), LookPlaceOf(pointId)) < LookPoint::interDistance) return;
        }
    }

    /// Walks to the prop, fighting on the way, and picks it up; a challenge's prop is counted without the server, and
    /// hides.
    void Collect(int pointId) {
        Reach(pointId);
        Use(pointId);
        Await(
            "the pick-up of " + std::to_string(pointId), [pointId] { return StatusOf(pointId) == PointStatus::Hide; },
            5);
        Settle();
    }

    void PlayTheChallenges();

    void Picture(const std::string& name) {
        Step(10);
        Screenshot("challenge-" + name);
    }
};

TEST_F(ChallengeJourneyTest, APlayerFinishesAChallengeOfEachKindInItsArenaAndSweepsOneWithTheMonthCard) {
    ComeHome();
    try {
        PlayTheChallenges();
    } catch (...) {
        Screenshot(OwnName("failed"));
        throw;
    }
}

void ChallengeJourneyTest::PlayTheChallenges() {
    // The night round: the range's dummies take a few shots without a care, then four of the ward's walkers die.
    Enter(kNightRound, "night-round");
    EXPECT_EQ(Enemy(20010510).EnemyStateEnum(), EnemyState::Idle);
    Hunt(Row(kNightRound).Parameter, Row(kNightRound).AimNum);
    Picture("night-round-ward");
    CollectAtHome(kNightRound);

    // The paper trail: three case files about the archive. The ghost among the stacks is dealt with first, and the
    // girl in the annex when she comes.
    Enter(kPaperTrail, "paper-trail");
    Hunt({20020}, 1);
    for (const int file : kCaseFiles) Collect(file);
    CollectAtHome(kPaperTrail);

    // Visiting hours: past the waiting room's dead, to the survivor in the chapel, who talks.
    Enter(kVisitingHours, "visiting-hours");
    TalkTo(kChapelSurvivor);
    Picture("visiting-hours-chapel");
    CollectAtHome(kVisitingHours);

    // The discharge: wristbands from the patients whom the level marked, three of the five.
    Enter(kDischarge, "discharge");
    Hunt({Row(kDischarge).Parameter.at(0)}, 5);
    CollectAtHome(kDischarge);

    // The lab work: the technician wants the sample first; talked to after it, he counts.
    Enter(kLabWork, "lab-work");
    Collect(kSample);
    TalkTo(kTechnician);
    Picture("lab-work-office");
    CollectAtHome(kLabWork);

    // Lights on: the main switch at the back of the boiler house.
    Enter(kLightsOn, "lights-on");
    Reach(kMainSwitch);
    Use(kMainSwitch);
    Picture("lights-on-switch");
    CollectAtHome(kLightsOn);

    // The month card from the shop; then a sweep of the night round pays without playing it.
    Tap(Hud().menu->shopBtn);
    Tap("MallUI/Tabs/CardsTab");
    Tap("CardsPage/MonthCardItem/Buy");
    Await("the month card", [] { return VipCardCore::Ins().IsBuyMonthCard() && !UILocker::IsUILocked(); }, 10);
    CloseRewards();
    Tap("MallUI/Back");
    OpenTheChallenges();
    Choose(kNightRound);
    const int sweeps = LevelCore::Ins().SweepNum;
    Tap("ChallengeEnterUI/Sweep");
    Await("the sweep", [sweeps] { return LevelCore::Ins().SweepNum == sweeps + 1 && !UILocker::IsUILocked(); }, 10);
    Step(40);
    EXPECT_TRUE(IsShown("CommonRewardPopup/Confirm")) << "the sweep's rewards";
    Screenshot("challenge-sweep");
    CloseRewards();
    EXPECT_FALSE(IsShown("CommonRewardPopup"));
    EXPECT_TRUE(LevelCore::Ins().IsInBedroom());
}

}  // namespace
}  // namespace nf

namespace nf {
namespace {

// The boss waves are the last of the first star: once they are passed, the second star opens, whose night round counts
// more of the ward's walkers.
TEST_F(ChallengeJourneyTest, TheBossWavesFinishTheFirstStarAndOpenTheSecond) {
    ComeBackArmed(1);
    try {
        OpenTheChallenges();
        EXPECT_TRUE(Locked(2)) << "the boss waves are still to pass";
        Start(kBossWaves, "boss-waves");
        EXPECT_EQ(StatusOf(kAtriumSurvivor), PointStatus::Hide);
        FightTheWaves(kAtrium, kHospitalsBoss);
        // With the second form dead, the survivor comes out of the lodge.
        Await("the survivor", [] { return StatusOf(kAtriumSurvivor) == PointStatus::Show; }, 10);
        LookAt(Enemy(kSecondForm).GetTransform().Position() + Vector3(0, 0.5f, 0));
        Picture("boss-waves-over");
        CollectAtHome(kBossWaves);

        OpenTheChallenges();
        EXPECT_FALSE(Locked(2));
        EXPECT_TRUE(Locked(3));
        Start(kSecondNightRound, "second-night-round");
        EXPECT_GT(Row(kSecondNightRound).AimNum, Row(kNightRound).AimNum);
        Hunt(Row(kSecondNightRound).Parameter, Row(kSecondNightRound).AimNum);
        CollectAtHome(kSecondNightRound);
    } catch (...) {
        Screenshot(OwnName("failed"));
        throw;
    }
}

// At the third star the island's captain comes in two waves on the boathouse's deck. The server keeps the pass, so
// that after quitting and logging in again, with the month card bought meanwhile, the captain is swept.
TEST_F(ChallengeJourneyTest, TheCaptainsWavesArePassedAtTheThirdStarAndSweptAfterLoggingInAgain) {
    ComeBackArmed(3);
    try {
        Enter(kCaptainWaves, "captain");
        FightTheWaves(kDeck, kCaptain);
        Picture("captain-over");
        CollectAtHome(kCaptainWaves);

        Relaunch();
        server.Arrange(kAccount, [](server::Account& account) {
            account.state.mutable_shop()->set_month_card_end(account.now + 30 * 24 * 3600);
        });
        LogIn();
        Tap("StartUI/Play");
        Await("the bedroom", [] { return LevelCore::Ins().IsInBedroom() && !LoadingUI::IsOpen(); }, 30);
        // The card's coins of the day come first.
        Await("the card's coins", [] { return IsShown("VipCardRewardPopup/Claim"); }, 10);
        Tap("VipCardRewardPopup/Claim");
        CloseRewards();
        Settle();
        OpenTheChallenges();
        Choose(kCaptainWaves);
        EXPECT_NE(std::ranges::find(LevelCore::Ins().ChallengePassedList, kCaptainWaves),
                  LevelCore::Ins().ChallengePassedList.end())
            << "passed before quitting";
        const int sweeps = LevelCore::Ins().SweepNum;
        Tap("ChallengeEnterUI/Sweep");
        Await("the sweep", [sweeps] { return LevelCore::Ins().SweepNum == sweeps + 1 && !UILocker::IsUILocked(); }, 10);
        Step(40);
        EXPECT_TRUE(IsShown("CommonRewardPopup/Confirm")) << "the sweep's rewards";
        Screenshot("challenge-captain-swept");
        CloseRewards();
        EXPECT_TRUE(LevelCore::Ins().IsInBedroom());
    } catch (...) {
        Screenshot(OwnName("failed"));
        throw;
    }
}

}  // namespace
}  // namespace nf
