/*
 * Plays whole challenges, from the start to the return home or the last kill, and checks them by
 * the HUD's text, the state of the level's points and the requests the server received. Start
 * brings up the challenge's level, and Kill then strikes enemies by their point ids. In the boss
 * fights a unit message has to wake the first form before there is anything to strike. Everything
 * goes through the one LevelCore, so the helpers speak of whatever level is current. Progress is
 * awaited as a state with a limit, as spawning, entrances and deaths take several steps.
 */
#include <fstream>

#include <nlohmann/json.hpp>

#include "config/Tables.h"
#include "enemies/EnemyBase.h"
#include "enemies/EnemyPart.h"
#include "enemies/modules/EnemySkillModule.h"
#include "enemies/skills/EnemyAreaSkills.h"
#include "enemies/skills/EnemyRemoteAttackSkill.h"
#include "enemies/skills/EnemySkillThrowBase.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "framework/CfgCore.h"
#include "framework/Lang.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UICore.h"
#include "level/BossFightWaveWatcher.h"
#include "level/ChallengeHandlerBase.h"
#include "level/LevelCore.h"
#include "level/TheLevel.h"
#include "level/points/LevelPointKinds.h"
#include "player/PlayerAttr.h"
#include "player/PlayerCore.h"
#include "protocol/Cmd.h"
#include "support/GameTest.h"

namespace nf {
namespace {

/// The first star's challenges: kill patients and sleepwalkers in the hall, and the boss fight in two waves; and the
/// fifth star's night round, which asks for the most.
constexpr int kNightRound = 101, kBossWaves = 107, kHighestNightRound = 501;
/// The ward's patients and sleepwalkers.
constexpr int kFirstPatient = 20010501, kHallEnemies = 8;
/// The boss fight: the message that wakes the first form, its two forms, and the survivor who comes out at the end.
constexpr int kWakeBoss = 20070010, kFirstForm = 20070501, kSecondForm = 20070502, kSurvivor = 20070101;
/// From the third star, the island's captain in two waves, in the boathouse.
constexpr int kCaptainWaves = 308, kWakeCaptain = 20080010, kCaptain = 20080501, kCaptainRisen = 20080502;
// The language id of the text that takes the place of the description and its counter once the
// target is met.
constexpr int kAimReached = 110031;

// The fixture is built anew for each test, so every test logs in and enters the game before its
// own body runs.
class ChallengeTest : public GameTest {
protected:
    ChallengeTest() {
        SkipTutorials();
        LogIn();
        EnterGame(true);
        Step(3);
        // The notice of a failed challenge: a plain popup stands in for it here.
        WriteAsset("UI/Popup/ChallengeFailedPopup" + std::string(Template::kExtension),
                   R"({"UiRect": {}, "UIPopupView": {}})");
    }

    // The result refers into the loaded table, so a test may hold on to its row while levels
    // change.
    static const ChallengeConfig& Row(int id) { return CfgCore::Configs().TbChallengeConfig.Get(id); }

    /// Starts the challenge and steps until its level is up.
    void Start(int id) {
        // The call only sets the change of level going; the wait below is what makes the level
        // usable.
        LevelCore::Ins().StartChallenge(Row(id));
        // Integer division drops the last four digits: a LevelID of 20010003, say, would give the
        // level 2001.
        const int level = Row(id).LevelID / 10000;
        // The handle is tested first because there may be no current level during the change. The
        // loading screen must be gone too, or taps and HUD checks would meet it.
        Await("the challenge's level", [level] {
            const Handle<TheLevel> current = LevelCore::Ins().CurLevel();
            return current && current->LevelId() == level && !LoadingUI::IsOpen();
        });
        Settle();
        ASSERT_TRUE(LevelCore::Ins().IsInChallenge());
    }

    // Used after leaving a challenge: both the arrival and the end of the loading screen are
    // needed before the popups and requests at home can be judged.
    void AwaitBedroom() {
        Await("the bedroom", [] { return LevelCore::Ins().IsInBedroom() && !LoadingUI::IsOpen(); });
        Settle();
    }

    // The id must belong to a point of the current level, as the point is dereferenced unchecked.
    // The enemy itself may still be null before it has come out, which is why the waits test the
    // handle before they ask for its state.
    static Handle<EnemyBase> Enemy(int pointId) { return LevelCore::Ins().GetEnemy(pointId)->Instance<EnemyBase>(); }

    // Kills by a single blow of 1e7 to the chest, through the part's own OnHurt, so that the death
    // takes the usual course and is counted. It may not be complete on return, so callers step or
    // wait afterwards. ASSERT_TRUE requires the helper to return void.
    static void Kill(int pointId) {
        const Handle<EnemyBase> enemy = Enemy(pointId);
        ASSERT_TRUE(enemy) << pointId;
        enemy->GetObject()
            .FindDescendant("ChestZone")
            ->GetComponent<EnemyPart>()
            ->OnHurt(ToEnemyDamage::Gen(1e7, 0, 0, 0, 0, 1010201));
    }

    /// Leaves that kind with those skills only.
    void KeepSkills(const std::string& kind, const std::vector<std::string>& skills) const {
        // The baked prefab is read, its skill list replaced and the whole written back as a test
        // asset, so everything else about the enemy stays as it was. Call it before Start, so that
        // the level finds the changed prefab when it loads.
        const std::string file = "Prefab/Enemy/" + kind + std::string(Template::kExtension);
        std::ifstream baked(BakedPackageDir() / Assets::Locate(file));
        nlohmann::json enemy = nlohmann::json::parse(baked);
        enemy["with"]["skills"] = skills;
        WriteAsset(file, enemy.dump());
    }

    std::string Objective() const { return TextOf("GameUI/TargetText"); }

    // The enemy ids of the drop requests in the order they were sent; comparing the whole list
    // therefore also catches a doubled or a stray request.
    std::vector<int> Drops() const {
        std::vector<int> enemies;
        for (const auto& request : server.Requests(Cmd::LevelDrop)) enemies.push_back(request.enemyid());
        return enemies;
    }
};

TEST_F(ChallengeTest, AReachedTargetIsRewardedOnceThePlayerIsHomeAgain) {
    Start(kNightRound);
    const ChallengeConfig& row = Row(kNightRound);
    // Strictly fewer than the eight in the hall, so the loop below stays within their consecutive
    // ids: a target of 7 would end at 20010507. The highest star may ask for all eight.
    ASSERT_LT(row.AimNum, kHallEnemies);
    EXPECT_LE(Row(kHighestNightRound).AimNum, kHallEnemies) << "the highest star asks for more than the ward holds";
    const std::string counted = Lang::Get(row.Des, row.AimNum);
    // The HUD shows the description with the target filled in, followed by the counter, such as "
    // 0/5" for a target of five.
    EXPECT_EQ(Objective(), counted + fmt::format(" 0/{}", row.AimNum));
    EXPECT_TRUE(IsShown("GameUI/Leave"));
    Screenshot("challenge-night-round");

    for (int i = 0; i < row.AimNum; ++i) {
        Kill(kFirstPatient + i);
        Step();
        if (i == 0) EXPECT_EQ(Objective(), counted + fmt::format(" 1/{}", row.AimNum));
    }
    // The handler learns of the target from the deaths, which may lag behind the blows; the step
    // after it lets the HUD follow.
    Await("the last death", [] { return LevelCore::Ins().ChallengeHandler()->IsTargetFinish(); }, 5);
    Step();
    EXPECT_EQ(Objective(), Lang::Get(kAimReached));
    EXPECT_TRUE(IsShown("GameUI/Collect"));
    EXPECT_FALSE(IsShown("GameUI/Leave"));
    // Reached in the challenge's level, it is not yet claimed.
    Advance(2);
    Settle();
    // The reward is claimed only after the return home, so an empty list here, even after two
    // seconds' play, shows that reaching the target alone sends nothing.
    EXPECT_TRUE(server.Requests(Cmd::ChallengeTaskReward).empty());

    touch.Tap("GameUI/Collect");
    AwaitBedroom();
    // A fatal check, since the next line reads the first request.
    ASSERT_EQ(server.Requests(Cmd::ChallengeTaskReward).size(), 1u);
    EXPECT_EQ(server.Requests(Cmd::ChallengeTaskReward)[0].taskid(), kNightRound);
    EXPECT_FALSE(LevelCore::Ins().IsInChallenge());
    EXPECT_NE(std::ranges::find(LevelCore::Ins().ChallengePassedList, kNightRound),
              LevelCore::Ins().ChallengePassedList.end());
    EXPECT_FALSE(LevelCore::Ins().ShowChallengeFailed);
    // More time at home gives a second claim the chance to appear; the count must still be one.
    Advance(2);
    Settle();
    EXPECT_EQ(server.Requests(Cmd::ChallengeTaskReward).size(), 1u) << "claimed once";
}

// One kill must leave the target open, so the row has to ask for at least two: once the target is
// met, Leave gives way to Collect.
TEST_F(ChallengeTest, LeavingBeforeTheTargetFailsTheChallengeAndSaysSoAtHome) {
    Start(kNightRound);
    Kill(kFirstPatient);
    Step();
    touch.Tap("GameUI/Leave");
    touch.Tap("CommonTextPopup/Confirm");
    // The challenge is over as soon as leaving is confirmed, before the bedroom has loaded.
    EXPECT_FALSE(LevelCore::Ins().IsInChallenge());
    AwaitBedroom();
    EXPECT_TRUE(server.Requests(Cmd::ChallengeTaskReward).empty());
    EXPECT_TRUE(IsShown("ChallengeFailedPopup"));
    const auto statuses = server.Requests(Cmd::ChallengeTaskStatus);
    // Guards back(), which is undefined on an empty vector. Only the last status is compared, so
    // earlier ones are allowed.
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.back().type(), 2);
}

TEST_F(ChallengeTest, TheBossFightInWavesWakesTheSecondFormAndEndsWithItsMessage) {
    Start(kBossWaves);
    // These are the points, not the enemies, so their status can be read while the forms are
    // hidden and after they have died.
    const Handle<LevelPointEnemy> first = LevelCore::Ins().GetEnemy(kFirstForm);
    const Handle<LevelPointEnemy> second = LevelCore::Ins().GetEnemy(kSecondForm);
    ASSERT_EQ(first->CurStatus(), PointStatus::Hide);
    ASSERT_EQ(second->CurStatus(), PointStatus::Hide);
    EXPECT_EQ(LevelCore::Ins().GetPoint(kSurvivor)->CurStatus(), PointStatus::Hide);
    const Handle<BossFightWaveWatcher> watcher = Scenes::FindAll<BossFightWaveWatcher>().at(0);
    // The wave's number over the fight is 0 until the first form falls, 1 while the second fights
    // and 2 once both are dead, one past the last wave's index.
    EXPECT_EQ(watcher->CurrentWave(), 0);

    LevelCore::Ins().SendUnitMessage({.messageId = kWakeBoss});
    Await("the first form", [] { return Enemy(kFirstForm) && Enemy(kFirstForm)->IsFighting(); }, 10);
    // Inside a challenge the entrance has no cutscene, so the fight is under way at once.
    Await("its entrance", [] { return Enemy(kFirstForm)->SpecialStatus() == EnemySpecialStatus::None; }, 2);
    EXPECT_EQ(second->CurStatus(), PointStatus::Hide);
    Screenshot("challenge-boss-waves");
    Kill(kFirstForm);
    Await("the second wave", [] { return Enemy(kSecondForm) && Enemy(kSecondForm)->IsFighting(); }, 15);
    EXPECT_EQ(watcher->CurrentWave(), 1);
    Settle();
    EXPECT_EQ(Drops(), std::vector<int>{30010}) << "a form killed in a challenge drops its own reward";
    // The survivor must not come out between the waves; his appearance is what marks the end of
    // the fight further down.
    EXPECT_EQ(LevelCore::Ins().GetPoint(kSurvivor)->CurStatus(), PointStatus::Hide);

    Await("its entrance", [] { return Enemy(kSecondForm)->SpecialStatus() == EnemySpecialStatus::None; }, 2);
    Kill(kSecondForm);
    Await(
        "the end of the fight", [] { return LevelCore::Ins().GetPoint(kSurvivor)->CurStatus() == PointStatus::Show; },
        15);
    Settle();
    EXPECT_EQ(Drops(), (std::vector<int>{30010, 30011}));
    EXPECT_EQ(first->CurStatus(), PointStatus::Hide);
    EXPECT_EQ(Objective(), Lang::Get(kAimReached));
    // Over, it stays idle.
    Advance(1);
    EXPECT_EQ(watcher->CurrentWave(), 2);
}

// Each form fights with what is its own: the first lobs poison and fires its laser, the second screams a wave of sound
// and sweeps its laser. Only those skills are left to them, so that each comes soon.
TEST_F(ChallengeTest, InTheBossFightEachFormOfTheHospitalsBossFightsThePlayerWithItsOwnSkills) {
    KeepSkills("ZhanZhengKongJu1", {"Skills/ZhanZhengKongJu1DuYeQiu", "Skills/ZhanZhengKongJu1Laser"});
    KeepSkills("ZhanZhengKongJu2", {"Skills/ZhanZhengKongJu2YinBo", "Skills/ZhanZhengKongJu2Laser"});
    Start(kBossWaves);
    // A fixed place in front of the boss keeps distance and aim the same from run to run; it is
    // set again for the second form.
    PlayerCore::Ins().PlayerTransport({14, 0, 15}, FromEuler({0, 0, 0}));
    PlayerAttr& attr = PlayerCore::Ins().PlayerAttr();
    // Whether the player was hurt since the last look, with his life made whole again for the rest of the fight.
    const auto hurt = [&attr] {
        const bool was = attr.Hp < attr.HpMax;
        attr.Hp = attr.HpMax;
        return was;
    };
    // The pointer passed as kind is null and never read: it only carries the type that decltype
    // hands to dynamic_cast. The result is true while the enemy's current skill is of that type,
    // and false when it has none.
    const auto releasing = [](int point, auto* kind) {
        const Handle<EnemySkillBase> skill = Enemy(point)->SkillModule->CurReleaseSkill();
        return skill && dynamic_cast<decltype(kind)>(skill.Get());
    };

    LevelCore::Ins().SendUnitMessage({.messageId = kWakeBoss});
    Await("the first form", [] { return Enemy(kFirstForm) && Enemy(kFirstForm)->IsFighting(); }, 10);
    Await("its entrance", [] { return Enemy(kFirstForm)->SpecialStatus() == EnemySpecialStatus::None; }, 2);
    // The answer is dropped on purpose: the call restores his life, so harm from the entrance does
    // not count later.
    hurt();
    Await("a poison ball", [] { return !Scenes::FindAll<DuYeQiu>().empty(); }, 30);
    Advance(0.5f);
    Screenshot("challenge-boss1-poison");
    // Either outcome ends the wait: the ball hurt him, or it is gone without a hit. As hurt()
    // stands first, it also heals him at every look.
    Await("the poison", [&] { return hurt() || Scenes::FindAll<DuYeQiu>().empty(); }, 5);
    Await("the laser", [&] { return releasing(kFirstForm, static_cast<ZhanZhengKongJu1JiGuang*>(nullptr)); }, 40);
    Await("the beam", [] { return !Scenes::FindAll<JiGuang>().empty(); }, 5);
    Advance(0.3f);
    Screenshot("challenge-boss1-laser");
    // The lambda itself is the condition here, so the wait ends at the first look that finds life
    // missing.
    Await("burnt by the beam", hurt, 4);

    Kill(kFirstForm);
    Await("the second form", [] { return Enemy(kSecondForm) && Enemy(kSecondForm)->IsFighting(); }, 15);
    Await("its entrance", [] { return Enemy(kSecondForm)->SpecialStatus() == EnemySpecialStatus::None; }, 2);
    PlayerCore::Ins().PlayerTransport({14, 0, 15}, FromEuler({0, 0, 0}));
    hurt();
    Await("the wave", [&] { return releasing(kSecondForm, static_cast<ZhanZhengKongJu2YinBo*>(nullptr)); }, 40);
    // The wave is awaited by its skill alone, with no object to look for, so a fixed time brings
    // it into the picture.
    Advance(1.3f);
    Screenshot("challenge-boss2-wave");
    Await("deafened by the wave", hurt, 3);
    Await("its laser", [&] { return releasing(kSecondForm, static_cast<ZhanZhengKongJu2JiGuang*>(nullptr)); }, 40);
    Await("the beam", [] { return !Scenes::FindAll<JiGuang>().empty(); }, 5);
    Advance(0.3f);
    Screenshot("challenge-boss2-laser");
    Await("burnt by the beam", hurt, 4);
}

// The two forms are separate points with ids of their own, so the risen captain is awaited and
// killed as another enemy. The target counts as met only after the second death.
TEST_F(ChallengeTest, TheCaptainWakesOnTheBoathouseFloorAndRisesAgainOnceKilled) {
    Start(kCaptainWaves);
    EXPECT_EQ(LevelCore::Ins().GetEnemy(kCaptain)->CurStatus(), PointStatus::Hide);
    Screenshot("challenge-captain");
    LevelCore::Ins().SendUnitMessage({.messageId = kWakeCaptain});
    Await("the captain", [] { return Enemy(kCaptain) && Enemy(kCaptain)->IsFighting(); }, 10);
    Await("its entrance", [] { return Enemy(kCaptain)->SpecialStatus() == EnemySpecialStatus::None; }, 2);
    // Thirty steps let the fight get going before the picture is taken.
    Step(30);
    Screenshot("challenge-captain-fight");
    Kill(kCaptain);
    Await("its second form", [] { return Enemy(kCaptainRisen) && Enemy(kCaptainRisen)->IsFighting(); }, 15);
    Await("its entrance", [] { return Enemy(kCaptainRisen)->SpecialStatus() == EnemySpecialStatus::None; }, 2);
    Kill(kCaptainRisen);
    Await("the target", [] { return LevelCore::Ins().ChallengeHandler()->IsTargetFinish(); }, 5);
    Step();
    EXPECT_EQ(Objective(), Lang::Get(kAimReached));
}

}  // namespace
}  // namespace nf
