#include <fstream>

#include <nlohmann/json.hpp>

#include "enemies/BossEnemy.h"
#include "enemies/EnemyPart.h"
#include "enemies/modules/EnemyAnimModule.h"
#include "enemies/modules/EnemyEarModule.h"
#include "enemies/modules/EnemyEyeModule.h"
#include "enemies/modules/EnemyMoveModule.h"
#include "enemies/modules/EnemySkillModule.h"
#include "enemies/skills/EnemyAreaSkills.h"
#include "enemies/skills/EnemyCatchSkill.h"
#include "enemies/skills/EnemyRemoteAttackSkill.h"
#include "enemies/skills/EnemySkillShootSkill.h"
#include "enemies/skills/EnemySkillThrowBase.h"
#include "enemies/states/EnemyStateFight.h"
#include "engine/core/Json.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterMover.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "framework/EventKey.h"
#include "framework/EventTool.h"
#include "framework/LayerTools.h"
#include "framework/SceneCore.h"
#include "framework/TimeTools.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UIBlackMask.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UITools.h"
#include "level/LevelCore.h"
#include "level/ParticleCore.h"
#include "level/TheLevel.h"
#include "level/cutscenes/TimelineBase.h"
#include "level/cutscenes/TimelineKinds.h"
#include "level/points/LevelPointKinds.h"
#include "player/PlayerAttr.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "proto/Login.pb.h"
#include "protocol/Cmd.h"
#include "services/TalentCore.h"
#include "support/GameTest.h"

namespace nf {
namespace {

/// The test hall's bosses and the nurse, hidden behind the marks in its north-west corner.
constexpr int kHospitalBoss = 900000551;
constexpr int kIslandBoss = 900000553, kIslandBossRisen = 900000554, kNurse = 900000555;
constexpr int kWakeHospitalBoss = 90000030, kWakeIslandBoss = 90000031, kWakeNurse = 90000032;
constexpr int kDeathExemption = 111001;

class BossTest : public GameTest {
protected:
    BossTest() : BossTest(std::string()) {}
    /// With `level`, the test level as written there.
    explicit BossTest(const std::string& level) {
        if (!level.empty()) WriteAsset("LevelPrefabs/90000" + std::string(Template::kExtension), level);
        SkipTutorials();
        LogIn();
        EnterGame(true);
        PlacePlayer({8, 0, 12}, 0);
        Step(3);
        // The dead screen is opened by a grab that kills; a plain window stands in for it here.
        WriteAsset("UI/DeadUI/DeadUI" + std::string(Template::kExtension), R"({"UiRect": {}, "UIWindowView": {}})");
    }

    static void PlacePlayer(Vector3 at, float yaw) { PlayerCore::Ins().PlayerTransport(at, FromEuler({0, yaw, 0})); }

    static Handle<LevelPointEnemy> Point(int id) { return LevelCore::Ins().GetEnemy(id); }
    static Handle<EnemyBase> Enemy(int id) { return Point(id)->Instance<EnemyBase>(); }
    static void Wake(int message) { LevelCore::Ins().SendUnitMessage({.messageId = message}); }

    static void Kill(EnemyBase& enemy) {
        enemy.GetObject()
            .FindDescendant("ChestZone")
            ->GetComponent<EnemyPart>()
            ->OnHurt(ToEnemyDamage::Gen(1e7, 0, 0, 0, 0, 1010201));
    }

    /// An enemy that neither sees nor hears, so that only the skill under test acts.
    Handle<EnemyBase> Blind(int pointId) {
        const Handle<EnemyBase> enemy = Enemy(pointId);
        enemy->EyeModule->Pause = true;
        enemy->EarModule->Pause = true;
        return enemy;
    }

    /// A skill of its own for that enemy, as its asset would make it.
    template <class T>
    static Ref<T> Skill(EnemyBase& enemy, std::string_view json) {
        Ref<EnemySkillBase> skill;
        FieldContext context;
        Codec<Ref<EnemySkillBase>>::Read(skill, Json::Parse(json), context);
        skill->OnInit(enemy);
        return Ref<T>(dynamic_cast<T*>(skill.Get()));
    }

    static float Hp() { return PlayerCore::Ins().PlayerAttr().Hp; }

    /// The enemy's own skill of that class, as its template gives it.
    template <class T>
    static T* SkillOf(const EnemyBase& enemy) {
        for (const auto& skill : enemy.MonsterSkills()) {
            if (auto* found = dynamic_cast<T*>(skill.Get())) return found;
        }
        return nullptr;
    }

    /// The boss at the north of the hall facing south, and the player eight metres before it, without the interface in
    /// the way of the view.
    void FaceOff(EnemyBase& boss) {
        boss.GetTransform().SetPosition({10, 0, 20});
        boss.GetTransform().SetEuler({0, 180, 0});
        PlacePlayer({10, 0, 12}, 0);
        Step();
        for (const auto& canvas : Scenes::FindAll<Canvas>()) canvas->GetObject().SetActive(false);
    }

    template <class T>
    static std::vector<Handle<T>> Flying() {
        std::vector<Handle<T>> flying;
        for (const auto& shot : Scenes::FindAll<T>()) {
            if (shot->GetObject().IsActiveInHierarchy()) flying.emplace_back(shot);
        }
        return flying;
    }

    std::vector<int> Drops() const {
        std::vector<int> enemies;
        for (const auto& request : server.Requests(Cmd::LevelDrop)) enemies.push_back(request.enemyid());
        return enemies;
    }
};

TEST_F(BossTest, AShownBossFightsAtOnceButChoosesNoSkillUntilItsEntranceIsOver) {
    ASSERT_EQ(Point(kHospitalBoss)->CurStatus(), PointStatus::Hide) << "bosses start hidden";
    Wake(kWakeHospitalBoss);
    const Handle<EnemyBase> boss = Enemy(kHospitalBoss);
    EXPECT_EQ(Point(kHospitalBoss)->CurStatus(), PointStatus::Show);
    EXPECT_TRUE(boss->IsFighting());
    EXPECT_EQ(boss->SpecialStatus(), EnemySpecialStatus::Born);
    // Its cutscene and its roar: all the while, nothing is released.
    for (int frame = 0; frame < 600 && boss->SpecialStatus() == EnemySpecialStatus::Born; ++frame) {
        ASSERT_FALSE(boss->SkillModule->IsReleasingSkill());
        Step();
    }
    EXPECT_EQ(boss->SpecialStatus(), EnemySpecialStatus::None);
    Screenshot("boss-hospital");
    Await("a skill", [&] { return boss->SkillModule->IsReleasingSkill(); }, 10);
    EXPECT_EQ(boss->MonsterForceLostDistance(), 1e8f) << "a boss never loses the player";

    // Of the point's actions, only Hide, Show and Destroy reach it.
    Point(kHospitalBoss)->SelfMessage(PointAction::Lock);
    EXPECT_TRUE(boss->IsFighting());
    Point(kHospitalBoss)->SelfMessage(PointAction::Hide);
    EXPECT_EQ(Point(kHospitalBoss)->CurStatus(), PointStatus::Hide);
}

// A boss never loses the player, so it must find its own way to him. Through the wall, the player is within reach of
// its blows and nearer than it ever walks; by the archway, he is far.
TEST_F(BossTest, ABossWithAWallBetweenItAndThePlayerWalksRoundItInsteadOfStrikingTheWall) {
    Wake(kWakeHospitalBoss);
    const Handle<EnemyBase> boss = Enemy(kHospitalBoss);
    Await("the entrance", [&] { return boss->SpecialStatus() == EnemySpecialStatus::None; }, 10);
    // In the hall against its west wall, with the player just beyond it in the yard.
    boss->GetTransform().SetPosition({1, 0, 3});
    boss->GetTransform().SetEuler({0, 270, 0});
    PlacePlayer({-1, 0, 3}, 90);
    const float before = Hp();

    bool struckTheWall = false;
    Await(
        "the boss in the yard",
        [&] {
            const std::string blow = boss->AnimModule->GetCurPlayAnimUnit(0)->Name();
            struckTheWall |= boss->GetTransform().Position().x > 0 && (blow == "Swipe" || blow == "Smash");
            return boss->GetTransform().Position().x < -0.5f;
        },
        30);
    EXPECT_FALSE(struckTheWall);
    Await("a hurt player", [&] { return Hp() < before; }, 20);
}

TEST_F(BossTest, TheFirstFormWakesTheSecondWhoseDeathEndsTheFightWithItsReward) {
    Wake(kWakeIslandBoss);
    const Handle<EnemyBase> first = Enemy(kIslandBoss);
    Await("the entrance", [&] { return first->SpecialStatus() == EnemySpecialStatus::None; }, 10);
    Kill(*first);
    Await("the second form", [] { return Enemy(kIslandBossRisen) && Enemy(kIslandBossRisen)->IsFighting(); }, 10);
    EXPECT_EQ(Point(kIslandBoss)->CurStatus(), PointStatus::Destroy);
    EXPECT_TRUE(Drops().empty()) << "a first form leaves nothing outside a challenge";

    const Handle<EnemyBase> second = Enemy(kIslandBossRisen);
    Await("its entrance", [&] { return second->SpecialStatus() == EnemySpecialStatus::None; }, 10);
    Screenshot("boss-island-risen");
    Kill(*second);
    Await("the reward", [this] { return !Drops().empty(); }, 15);
    Settle();
    EXPECT_EQ(Drops(), std::vector<int>{30021});
    EXPECT_EQ(Point(kIslandBoss)->CurStatus(), PointStatus::Destroy);
    EXPECT_EQ(Point(kIslandBossRisen)->CurStatus(), PointStatus::Destroy);
    EXPECT_FALSE(second->GetObject().IsActiveSelf());
}

// The island's arena may lie anywhere in its scene: the cutscenes are staged about the scene's mark for it, so that
// their camera finds the boss, and they leave the player at the scene's spots for the fight.
TEST_F(BossTest, TheIslandBossesEntrancesAreSeenFromBeforeItAndLeaveThePlayerAtTheScenesSpots) {
    const Handle<SceneObject> stage = &LevelContainer::SpecialObject(TimelineIslandBoss::kStage);
    stage->GetTransform().SetPosition({12, 0, 22});
    stage->GetTransform().SetEuler({0, 150, 0});
    const auto seesTheStage = [&] {
        const Transform& eye = Camera::Main()->GetTransform();
        const Vector3 toStage = stage->GetTransform().Position() + Vector3(0, 1.5f, 0) - eye.Position();
        EXPECT_LT(glm::degrees(std::acos(glm::dot(glm::normalize(toStage), eye.Forward()))), 20);
        EXPECT_GT(glm::length(toStage), 5);
    };
    const auto standsAt = [](int spot) {
        // The spots lie a metre apart; the boss's first steps may nudge the player.
        const Vector3 place = LevelContainer::SpecialObject(spot).GetTransform().Position();
        EXPECT_LT(glm::distance(PlayerCore::Ins().GetPlayerPos(), place), 0.4f) << spot;
    };

    Wake(kWakeIslandBoss);
    Await("the entrance", [] { return static_cast<bool>(TimelineBase::CurPlayingTimeline()); }, 5);
    Advance(1);
    seesTheStage();
    const Handle<EnemyBase> first = Enemy(kIslandBoss);
    Await("its end", [&] { return first->SpecialStatus() == EnemySpecialStatus::None; }, 10);
    standsAt(TimelineIslandBoss::kFirstSpot);

    Kill(*first);
    Await("the second entrance", [] { return static_cast<bool>(TimelineBase::CurPlayingTimeline()); }, 10);
    Advance(1);
    seesTheStage();
    Await("its end", [] { return Enemy(kIslandBossRisen)->SpecialStatus() == EnemySpecialStatus::None; }, 10);
    standsAt(TimelineIslandBoss::kSecondSpot);
}

// Each form has skills for a player who keeps his distance, fired from points that its body has.
TEST_F(BossTest, TheIslandBossShootsAndThrowsGrenadesInItsFirstFormAndSendsSlashesOfLightInItsSecond) {
    Wake(kWakeIslandBoss);
    const Handle<EnemyBase> first = Enemy(kIslandBoss);
    Await("the entrance", [&] { return first->SpecialStatus() == EnemySpecialStatus::None; }, 10);
    XinMo1Shoot* shot = SkillOf<XinMo1Shoot>(*first);
    XinMo1Granade* grenade = SkillOf<XinMo1Granade>(*first);
    ASSERT_TRUE(shot && grenade);
    EXPECT_FALSE(SkillOf<XinMo2GuangZhan>(*first));

    FaceOff(*first);
    float before = Hp();
    shot->OnReceiveCustomEvent("Shoot");
    EXPECT_LT(Hp(), before) << "the shot flies level with the player's body";

    before = Hp();
    first->AnimModule->Play("Throw", 0.1f, 0);
    Advance(0.45f);
    grenade->Shoot();
    ASSERT_EQ(Flying<Granade>().size(), 1u);
    const Handle<Granade> thrown = Flying<Granade>().front();
    EXPECT_GT(thrown->GetTransform().Position().y, 1) << "from its hand";
    Advance(0.1f);
    Screenshot("boss-island-grenade");
    Await("the burst", [&] { return !thrown->GetObject().IsActiveInHierarchy(); }, 3);
    EXPECT_LT(Hp(), before);

    Kill(*first);
    Await("the second form", [] { return Enemy(kIslandBossRisen) && Enemy(kIslandBossRisen)->IsFighting(); }, 10);
    const Handle<EnemyBase> second = Enemy(kIslandBossRisen);
    Await("its entrance", [&] { return second->SpecialStatus() == EnemySpecialStatus::None; }, 10);
    XinMo2GuangZhan* slash = SkillOf<XinMo2GuangZhan>(*second);
    ASSERT_TRUE(slash);
    EXPECT_FALSE(SkillOf<XinMo1Granade>(*second));
    FaceOff(*second);
    before = Hp();
    slash->Shoot();
    ASSERT_EQ(Flying<GuangZhan>().size(), 1u);
    Advance(0.3f);
    Screenshot("boss-island-light-slash");
    Await("the slash", [&] { return Hp() < before; }, 3);
}

TEST_F(BossTest, TheChestIsAWeakPointOnlyWhileItLiesOpen) {
    Wake(kWakeIslandBoss);
    Wake(kWakeHospitalBoss);
    const auto chest = [](const Handle<EnemyBase>& boss) {
        return boss->GetObject().FindDescendant("ChestZone")->GetComponent<EnemyPart>()->PartType;
    };
    const Handle<EnemyBase> hospital = Enemy(kHospitalBoss);
    Await("the entrances", [&] { return hospital->SpecialStatus() == EnemySpecialStatus::None; }, 10);
    Step();
    EXPECT_EQ(chest(hospital), EnemyPartType::Body);
    hospital.As<ZhanZhengKongJu1>()->weakOpen = true;
    Step();
    EXPECT_EQ(chest(hospital), EnemyPartType::Head);
    hospital.As<ZhanZhengKongJu1>()->weakOpen = false;
    hospital->FightState->HandleStiff();
    Step();
    EXPECT_EQ(chest(hospital), EnemyPartType::Head) << "staggered";

    // The island's first form has no weak point, so it is brought to its second.
    Kill(*Enemy(kIslandBoss));
    Await("the second form", [] { return Enemy(kIslandBossRisen) && Enemy(kIslandBossRisen)->IsFighting(); }, 10);
    const Handle<EnemyBase> island = Enemy(kIslandBossRisen);
    Await("its entrance", [&] { return island->SpecialStatus() == EnemySpecialStatus::None; }, 10);
    Step();
    EXPECT_EQ(chest(island), EnemyPartType::Body);
    island->FightState->HandleStiff();
    Step();
    EXPECT_EQ(chest(island), EnemyPartType::Head);
    Await("the end of the stagger", [&] { return island->SpecialStatus() != EnemySpecialStatus::Stiff; }, 10);
    Step();
    EXPECT_EQ(chest(island), EnemyPartType::Body);
}

TEST_F(BossTest, AGrabShowsItsCutsceneFirstAndHurtsAtTheEnd) {
    Wake(kWakeNurse);
    const Handle<EnemyBase> nurse = Blind(kNurse);
    PlacePlayer({6, 0, 20.5f}, 90);
    Step();
    const auto grab = Skill<HuShiCatchSkill>(*nurse, R"({"type": "HuShiCatchSkill", "baseWeight": 1,
        "hurtEffectType": "JinZhan", "skillStages": [{"playAnimState": "Lunge"}]})");
    const float before = Hp();
    const ToPlayerDamage expected = grab->GetDamageValue();
    ASSERT_LT(expected.damage, before);

    // The guard is no help: a touch of it grabs as well.
    EXPECT_EQ(grab->OnCatchPlayer(EnemyHitPlayerType::Defence, {}), HurtPlayerResult::Hit);
    EXPECT_EQ(Hp(), before) << "the blow lands when the cutscene ends";
    // Held: the world stops and the controls are the cutscene's.
    ASSERT_TRUE(TimelineBase::CurPlayingTimeline());
    EXPECT_TRUE(TimeTools::IsPause());
    EXPECT_TRUE(PlayerCore::Ins().PlayerCtrl()->IsInTimeline());
    Await("the cutscene's end", [&] { return Hp() < before; }, 5);
    // And let go.
    EXPECT_FALSE(TimelineBase::CurPlayingTimeline());
    EXPECT_FALSE(TimeTools::IsPause());
    EXPECT_FALSE(PlayerCore::Ins().PlayerCtrl()->IsInTimeline());
    const float armour = PlayerCore::Ins().PlayerAttr().Armor, base = PlayerCore::Ins().Player()->BaseArmor();
    EXPECT_NEAR(before - Hp(), expected.damage * (armour + base > 0 ? 1 - armour / (base + armour) : 1), 0.01f);
    const Vector3 facing = PlayerCore::Ins().Player()->GetTransform().Forward();
    const Vector3 toNurse = Normalized(Flat(nurse->GetTransform().Position() - PlayerCore::Ins().GetPlayerPos()));
    EXPECT_GT(glm::dot(Flat(facing), toNurse), 0.99f) << "the player is left facing the one who grabbed";

    // Nothing is seized while the loading screen is up.
    LoadingUI::Open();
    EXPECT_EQ(grab->OnCatchPlayer(EnemyHitPlayerType::Player, {}), HurtPlayerResult::Miss);
    LoadingUI::Close();
}

TEST_F(BossTest, AKillingGrabIsSurvivedOnceWithTheTalentAndKillsTheNextTime) {
    Wake(kWakeNurse);
    const Handle<EnemyBase> nurse = Blind(kNurse);
    PlacePlayer({6, 0, 20.5f}, 90);
    TalentCore::Ins().OnActiveTalent(kDeathExemption);
    int charge = -1;
    EventTool::Reg(EventKey::OnHolyCntChange, Action<int>::Unowned([&](int count) { charge = count; }));
    const auto grab = Skill<HuShiCatchSkill>(*nurse, R"({"type": "HuShiCatchSkill", "baseWeight": 1,
        "skillStages": [{"playAnimState": "Lunge", "skillAtkMulti": 1000}]})");

    EXPECT_EQ(grab->OnCatchPlayer(EnemyHitPlayerType::Player, {}), HurtPlayerResult::HitDie);
    Await("the cutscene's end", [] { return Hp() < PlayerCore::Ins().PlayerAttr().HpMax; }, 5);
    EXPECT_EQ(Hp(), 1);
    EXPECT_EQ(charge, 0);
    EXPECT_FALSE(PlayerCore::Ins().IsPlayerDead());

    EXPECT_EQ(grab->OnCatchPlayer(EnemyHitPlayerType::Player, {}), HurtPlayerResult::HitDie);
    Await("the death", [] { return UICore::Ins().IsUIOpened("DeadUI"); }, 5);
    EXPECT_EQ(Hp(), 0);
}

TEST_F(BossTest, ZhenZisBiteHurtsAtOnceWithArmourCountedTwiceAndCostsItsOwnLife) {
    Wake(kWakeNurse);
    const Handle<EnemyBase> nurse = Blind(kNurse);
    PlacePlayer({6, 0, 20.5f}, 90);
    PlayerAttr& attr = PlayerCore::Ins().PlayerAttr();
    attr.Armor = PlayerCore::Ins().Player()->BaseArmor();
    ASSERT_GT(attr.Armor, 0);
    const auto bite = Skill<ZhenZiCatchSkill>(*nurse, R"({"type": "ZhenZiCatchSkill", "baseWeight": 1,
        "skillStages": [{"playAnimState": "Rush", "stageType": "Custom"}, {"playAnimState": "Lunge"}]})");
    const float before = Hp();
    const double health = nurse->CurHp;
    const float damage = bite->GetDamageValue().damage;

    EXPECT_EQ(bite->OnCatchPlayer(EnemyHitPlayerType::Defence, {}), HurtPlayerResult::Hit);
    EXPECT_NEAR(before - Hp(), damage * 0.25f, 0.01f) << "half by the bite's own reckoning, half by the player's";
    EXPECT_DOUBLE_EQ(nurse->CurHp, health - 2);
}

TEST_F(BossTest, AScreamHurtsInItsConeAtOnceAndThenTwiceASecond) {
    Wake(kWakeNurse);
    const Handle<EnemyBase> nurse = Blind(kNurse);
    nurse->GetTransform().SetPosition({20, 0, 5});
    nurse->GetTransform().SetEuler({0, 0, 0});
    const auto scream = Skill<EnemyConeSkill>(*nurse, R"({"type": "AiYuanYouHunJianXiao", "baseWeight": 1,
        "skillStages": [{"playAnimState": "Swipe"}]})");
    struct Spot {
        float bearing, distance;
        bool inside;
    };
    for (const Spot spot : {Spot{30, 10, true}, Spot{-30, 10, true}, Spot{50, 10, false}, Spot{0, 15, false}}) {
        const float radians = glm::radians(spot.bearing);
        PlacePlayer(Vector3(20, 0, 5) + Vector3(std::sin(radians), 0, std::cos(radians)) * spot.distance, 180);
        Step();
        EXPECT_EQ(scream->IsPlayerInArea(), spot.inside) << spot.bearing << " degrees, " << spot.distance << " m";
    }

    PlacePlayer({20 + 5, 0, 5 + 8.66f}, 180);
    Step();
    const auto hurtsOver = [&](float seconds) {
        int hurts = 0;
        for (float t = 0; t < seconds; t += Time::Delta()) {
            const float before = Hp();
            scream->OnUpdate(Time::Delta());
            if (Hp() < before) ++hurts;
            Step();
        }
        return hurts;
    };
    EXPECT_EQ(hurtsOver(0.3f), 0) << "the window is shut";
    scream->OnReceiveDamageEvent(true, "HandR");
    EXPECT_EQ(hurtsOver(0.05f), 1) << "at once";
    EXPECT_EQ(hurtsOver(1.02f), 2);
    scream->OnReceiveDamageEvent(false, "");
    EXPECT_EQ(hurtsOver(1), 0);
}

TEST_F(BossTest, ARoarThrowsBackAndHurtsOnlyAPlayerWithinItsReach) {
    Wake(kWakeNurse);
    const Handle<EnemyBase> nurse = Blind(kNurse);
    nurse->GetTransform().SetPosition({20, 0, 5});
    const auto roar = Skill<ZhanZhengKongJu2HouJiao>(*nurse, R"({"type": "ZhanZhengKongJu2HouJiao", "baseWeight": 1,
        "skillStages": [{"playAnimState": "Swipe"}]})");
    PlacePlayer({24, 0, 5}, 270);
    Step();
    const auto thrownBy = [&] {
        const Vector3 at = PlayerCore::Ins().GetPlayerPos();
        const float before = Hp();
        roar->OnReceiveCustomEvent("Shoot");
        const bool hurt = Hp() < before;
        Step();
        return std::pair(hurt, PlayerCore::Ins().GetPlayerPos() - at);
    };
    const auto [farHurt, farMoved] = thrownBy();
    EXPECT_FALSE(farHurt);
    EXPECT_LT(glm::length(farMoved), 0.01f);

    PlacePlayer({22, 0, 5}, 270);
    Step();
    const auto [nearHurt, nearMoved] = thrownBy();
    EXPECT_TRUE(nearHurt);
    EXPECT_GT(nearMoved.x, 0.5f) << "thrown away from the enemy";
    EXPECT_NEAR(nearMoved.z, 0, 0.05f);
}

TEST_F(BossTest, ALaserReachesToTheWallInItsWayAndOpensTheWeakPointWhileItFires) {
    Wake(kWakeHospitalBoss);
    const Handle<EnemyBase> boss = Enemy(kHospitalBoss);
    Await("the entrance", [&] { return boss->SpecialStatus() == EnemySpecialStatus::None; }, 10);
    // Held still, facing along +x, with a wall 12 m ahead of its laser point.
    boss->PauseMonster();
    boss->GetTransform().SetPosition({8, 0, 20});
    boss->GetTransform().SetEuler({0, 90, 0});
    const Vector3 from = boss->GetPoint(0)->Position();
    Spawn(fmt::format(R"({{"layer": "Wall", "position": [{}, 1.5, 20], "BoxCollider": {{"size": [0.2, 4, 4]}}}})",
                      from.x + 12.1f));
    PlacePlayer({8, 0, 12}, 0);
    Step();
    const auto laser = Skill<ZhanZhengKongJu2JiGuang>(*boss, R"({"type": "ZhanZhengKongJu2JiGuang", "baseWeight": 1,
        "skillStages": [{"playAnimState": "LaserSweep"}]})");

    laser->OnReceiveCustomEvent("Shoot");
    Step();
    EXPECT_TRUE(laser->IsFiring());
    ASSERT_TRUE(boss.As<ZhanZhengKongJu1>()) << "the laser of the second form, fired by the first";
    EXPECT_TRUE(boss.As<ZhanZhengKongJu1>()->weakOpen);
    const auto beam = Scenes::FindAll<JiGuang>();
    ASSERT_EQ(beam.size(), 1u);
    EXPECT_NEAR(beam[0]->GetTransform().LocalScale().z, 12, 0.05f);

    laser->OnReceiveCustomEvent("End");
    Step();
    EXPECT_FALSE(laser->IsFiring());
    EXPECT_FALSE(boss.As<ZhanZhengKongJu1>()->weakOpen);
}

// The ray that measures the beam stops on the surface of the player's body, and a beam that ended there only grazed
// it: whether it hurt hung on how far the boss had turned, so that a player 7 m away was safe in its way.
TEST_F(BossTest, ALaserHurtsThePlayerInItsWayNearOrFarAndEndsInHisBody) {
    Wake(kWakeHospitalBoss);
    const Handle<EnemyBase> boss = Enemy(kHospitalBoss);
    Await("the entrance", [&] { return boss->SpecialStatus() == EnemySpecialStatus::None; }, 10);
    // Held where it stands and choosing nothing of its own, but not paused: a paused enemy hurts nobody.
    boss->SkillModule->Pause = boss->MoveModule->Pause = true;
    for (const float metres : {3.0f, 7.0f, 12.0f}) {
        boss->GetTransform().SetPosition({10, 0, 4});
        boss->GetTransform().SetEuler({0, 0, 0});
        PlacePlayer({10, 0, 4 + metres}, 180);
        Step(3);
        const auto laser = Skill<ZhanZhengKongJu2JiGuang>(*boss, R"({"type": "ZhanZhengKongJu2JiGuang", "baseWeight": 1,
            "skillStages": [{"playAnimState": "LaserSweep"}]})");
        PlayerCore::Ins().PlayerAttr().Hp = PlayerCore::Ins().PlayerAttr().HpMax;
        const float before = Hp();
        laser->OnReceiveCustomEvent("Shoot");
        Step(10);
        EXPECT_LT(Hp(), before) << metres << " m away";
        const auto beam = Scenes::FindAll<JiGuang>();
        ASSERT_EQ(beam.size(), 1u);
        const float toTheBody = 4 + metres - boss->GetPoint(0)->Position().z - 0.4f;
        EXPECT_NEAR(beam[0]->GetTransform().LocalScale().z, toTheBody + EnemyLaserSkill::kIntoBody, 0.05f) << metres;
        laser->OnReceiveCustomEvent("End");
        Step(3);
    }
}

TEST_F(BossTest, ASecondGrabWhileTheFirstIsHeldMissesSoThePlayerIsNeverLeftStandingWithoutLife) {
    Wake(kWakeNurse);
    const Handle<EnemyBase> nurse = Blind(kNurse);
    PlacePlayer({6, 0, 20.5f}, 90);
    Step();
    constexpr std::string_view kGrab = R"({"type": "HuShiCatchSkill", "baseWeight": 1,
        "skillStages": [{"playAnimState": "Lunge"}]})";
    // Two grabs in one physics step, as two enemies at once would make them.
    const auto first = Skill<HuShiCatchSkill>(*nurse, kGrab);
    const auto second = Skill<HuShiCatchSkill>(*nurse, kGrab);
    const float armour = PlayerCore::Ins().PlayerAttr().Armor, base = PlayerCore::Ins().Player()->BaseArmor();
    const float blow = first->GetDamageValue().damage * (armour + base > 0 ? 1 - armour / (base + armour) : 1);
    // Either blow alone leaves life, both together none.
    PlayerCore::Ins().PlayerAttr().Hp = blow * 1.5f;

    EXPECT_EQ(first->OnCatchPlayer(EnemyHitPlayerType::Player, {}), HurtPlayerResult::Hit);
    EXPECT_EQ(second->OnCatchPlayer(EnemyHitPlayerType::Player, {}), HurtPlayerResult::Miss) << "already held";
    Await("the cutscene's end", [] { return !TimelineBase::CurPlayingTimeline(); }, 5);
    Step();
    EXPECT_NEAR(Hp(), blow * 0.5f, 0.01f);
    EXPECT_FALSE(PlayerCore::Ins().IsPlayerDead());

    // Let go, the player can be seized again, and this time it kills.
    EXPECT_EQ(second->OnCatchPlayer(EnemyHitPlayerType::Player, {}), HurtPlayerResult::HitDie);
    Await("the death", [] { return UICore::Ins().IsUIOpened("DeadUI"); }, 5);
    EXPECT_EQ(Hp(), 0);
}

TEST_F(BossTest, AHeldThrowThatEndsBeforeItFliesIsNotLetGoLaterWhenItsPoolGivesItOutAgain) {
    Wake(kWakeNurse);
    const Handle<EnemyBase> nurse = Blind(kNurse);
    PlacePlayer({14, 0, 20}, 270);
    Step();
    const auto throwing = Skill<EnemyRemoteAttackSkill>(*nurse, R"({"type": "EnemyRemoteAttackSkill", "baseWeight": 1,
        "throwObjPath": "Prefab/EnemySkill/YouHunOrb", "throwSettingList": [{"fireDelay": 1, "genPosIndex": 1}],
        "flySpeed": 6, "lastTime": 4, "allowHit": true, "skillStages": [{"playAnimState": "Spit"}]})");
    throwing->OnRelease(0);
    ASSERT_EQ(Flying<EnemySkillThrowBase>().size(), 1u);
    const Handle<EnemySkillThrowBase> orb = Flying<EnemySkillThrowBase>().front();
    EXPECT_FALSE(orb->IsReleased());

    // Shot down while it hangs, and thrown again from the pool before its first delay has run out.
    Advance(0.4f);
    orb->GetObject().FindDescendant("Target")->GetComponent<EnemyProjectileTarget>()->OnHurt(
        ToEnemyDamage::Gen(10, 0, 0, 0, 0, 1010201));
    ASSERT_TRUE(Flying<EnemySkillThrowBase>().empty());
    throwing->OnBreak();
    throwing->OnRelease(0);
    ASSERT_EQ(Flying<EnemySkillThrowBase>().size(), 1u);
    ASSERT_EQ(Flying<EnemySkillThrowBase>().front().Get(), orb.Get()) << "the same orb, out of the pool";

    float held = 0;
    while (orb->GetObject().IsActiveInHierarchy() && !orb->IsReleased() && held < 3) {
        Step();
        held += Time::Delta();
    }
    EXPECT_NEAR(held, 1, 0.05f) << "held for its own delay, not the rest of the one before";
}

/// The hospital's boss in the test hall, through to the end of its second form outside a challenge: its death loads
/// the hospital after it, which the hall stands in for here, with the spot where that scene's cutscene leaves the
/// player.
class BossFinaleTest : public BossTest {
protected:
    static constexpr int kHospitalBossRisen = 900000552;
    /// The point that ends the story's third step at the first difficulty.
    static constexpr int kStepThreeEnd = 10019003;

    BossFinaleTest() : BossTest(WithRisenBossAt(kStepThreeEnd)) {
        std::ifstream hall(BakedPackageDir() /
                           Assets::Locate("Scenes/TestHall/TestHall" + std::string(Template::kExtension)));
        std::stringstream bytes;
        bytes << hall.rdbuf();
        WriteAsset("Scenes/Scene3/Scene3" + std::string(Template::kExtension), bytes.str());
    }

    /// The test level, with the second form's point given that id.
    static std::string WithRisenBossAt(int pointId) {
        std::ifstream baked(BakedPackageDir() /
                            Assets::Locate("LevelPrefabs/90000" + std::string(Template::kExtension)));
        nlohmann::json level = nlohmann::json::parse(baked);
        int moved = 0;
        const auto walk = [&](auto& self, nlohmann::json& node) -> void {
            if (node.is_object()) {
                if (node.contains("LevelPointEnemy")) {
                    nlohmann::json& point = node["LevelPointEnemy"];
                    if (point["pointId"] == kHospitalBossRisen) {
                        point["pointId"] = pointId;
                        ++moved;
                    } else if (point["pointId"] == kHospitalBoss) {
                        point["arg"]["Int1Arg"] = pointId;
                        ++moved;
                    }
                }
                for (auto& [key, value] : node.items()) self(self, value);
            } else if (node.is_array()) {
                for (nlohmann::json& value : node) self(self, value);
            }
        };
        walk(walk, level);
        EXPECT_EQ(moved, 2);
        return level.dump();
    }

    /// Kills both forms, the second at the point `risen`, and steps until its cutscene of death has ended.
    void FightToTheEnd(int risen) {
        Wake(kWakeHospitalBoss);
        const Handle<EnemyBase> first = Enemy(kHospitalBoss);
        Await("the entrance", [&] { return first->SpecialStatus() == EnemySpecialStatus::None; }, 10);
        Kill(*first);
        Await("the second form", [risen] { return Enemy(risen) && Enemy(risen)->IsFighting(); }, 10);
        const Handle<EnemyBase> second = Enemy(risen);
        Await("its entrance", [&] { return second->SpecialStatus() == EnemySpecialStatus::None; }, 15);
        Kill(*second);
        Await("the hospital after it", [] { return SceneCore::Ins().IsCurScene("Scene3"); }, 10);
        // The cutscene starts a frame after the scene is in.
        Await("its death", [] { return static_cast<bool>(TimelineBase::CurPlayingTimeline()); }, 2);
        Await("the end of its death", [] { return !TimelineBase::CurPlayingTimeline(); }, 10);
    }

    static bool Black() { return UITools::Mask()->GetObject().IsActiveInHierarchy(); }
};

TEST_F(BossFinaleTest, WithoutAStepOfTheStoryToEndTheSecondFormsDeathAsksForNothingAndTheBlackLifts) {
    FightToTheEnd(kStepThreeEnd);
    // The cutscene has cleared its own black by its end; the finale puts black up again once it is over, to put the
    // player back, and that black must come down although the story has no step to take.
    Await("the finale's black", [] { return Black(); }, 1);
    Await("the black lifted", [] { return !Black(); }, 2);
    Settle();
    EXPECT_TRUE(Drops().empty());
    EXPECT_EQ(Point(kHospitalBoss)->CurStatus(), PointStatus::Destroy);
    EXPECT_EQ(Point(kStepThreeEnd)->CurStatus(), PointStatus::Destroy);
}

// The step that the second form ends unloads that step's enemies before the server has answered; the drop is still
// asked for, with what the form was.
TEST_F(BossFinaleTest, TheSecondFormsDropIsAskedForAfterTheStoryMovesOnEvenWhenTheFormIsGoneByThen) {
    LevelCore::Ins().levelSaveCache.SyncGameProgress(3);
    server.DelayNext(Cmd::ProgressSync, 1);
    FightToTheEnd(kStepThreeEnd);
    Await("the story's step", [this] { return !server.Requests(Cmd::ProgressSync).empty(); }, 5);
    EXPECT_TRUE(Drops().empty()) << "not before the story has moved on";
    EXPECT_TRUE(Black());
    const Vector3 diedAt = Enemy(kStepThreeEnd)->GetTransform().Position();
    Enemy(kStepThreeEnd)->GetObject().DestroyNow();

    Await("the drop", [this] { return !Drops().empty(); }, 5);
    const protos::LevelDropReq drop = server.Requests(Cmd::LevelDrop).back();
    EXPECT_EQ(drop.enemyid(), 30011);
    EXPECT_EQ(drop.levelpointid(), kStepThreeEnd);
    EXPECT_NEAR(drop.x(), diedAt.x, 0.01f);
    EXPECT_NEAR(drop.z(), diedAt.z, 0.01f);
    EXPECT_EQ(LevelCore::Ins().levelSaveCache.GetGameProgress(), 4);
    Await("the black lifted", [] { return !Black(); }, 2);
}

}  // namespace
}  // namespace nf
