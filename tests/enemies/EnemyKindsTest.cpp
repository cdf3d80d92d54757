/*
 * Runs enemy kinds in a real test level and checks what sets them apart: their class, phases,
 * skills, projectiles, cutscenes and deaths. A test may first rewrite the enemy's prefab to keep
 * only the skills it studies, then rewrites the level to keep only the enemies it needs, and then
 * logs in and enters the game, because both assets have to be in place before the level loads
 * them. From there it moves the player, hurts the enemy to start a fight, and waits on conditions
 * in game time. Projectiles and pools are found by searching the scenes for their class, and the
 * player's health before and after shows whether a blow landed.
 */
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "config/EnemyRecords.h"
#include "enemies/EnemyBase.h"
#include "enemies/EnemyKinds.h"
#include "enemies/EnemyPart.h"
#include "enemies/modules/EnemyAnimModule.h"
#include "enemies/modules/EnemyBuffModule.h"
#include "enemies/modules/EnemyEyeModule.h"
#include "enemies/modules/EnemySkillModule.h"
#include "enemies/skills/EnemyAreaSkills.h"
#include "enemies/skills/EnemyBuffSkill.h"
#include "enemies/skills/EnemyCatchSkill.h"
#include "enemies/skills/EnemyRemoteAttackSkill.h"
#include "enemies/skills/EnemySkillShootSkill.h"
#include "enemies/skills/EnemySkillThrowBase.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Canvas.h"
#include "framework/LayerTools.h"
#include "level/LevelCore.h"
#include "level/cutscenes/TimelineBase.h"
#include "level/points/LevelPointKinds.h"
#include "player/PlayerAttr.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "server/rules/Account.h"
#include "support/GameTest.h"
#include "support/PhysicsFixture.h"

namespace nf {
namespace {

/// The kinds that stand in the test level's yard.
constexpr int kDoctor = 10030, kOtherDoctor = 10031, kGirl = 10070, kCleaner = 20010, kGhost = 20020,
              kBoatswain = 20030, kDummy = 10080;
/// Where the player is put to see them: by the yard's south wall, in the middle.
constexpr Vector3 kWatch = {-14, 0, 2};

// The order of calls in a test is KeepSkills, then EnterYard, then Enemy or EnemyAs. YardWith
// fills the map that Enemy reads, so no enemy can be looked up before the level has been written.
class EnemyKindsTest : public GameTest {
protected:
    EnemyKindsTest() {
        // A player who has been through every tutorial, so that none stops the game.
        server.Arrange(kAccount, [](server::Account& account) {
            for (const int id : {1,  3,  4,  5,  6,   8,   9,   11,   12,   13,   14,   15,   16,  17,
                                 18, 19, 20, 21, 100, 101, 300, 1000, 1001, 1002, 1003, 1004, 1005}) {
                account.FinishTutorial(id);
            }
        });
    }

    // One path serves twice: to find the baked level that is read, and to name the asset that is
    // written in its place.
    static constexpr std::string_view kLevelFile = "LevelPrefabs/90000.object.json";

    /// Enters the test level with only those kinds left standing in the yard, and the player at its south wall facing
    /// them. With `hidden`, the player crouches out of the way, and is not seen.
    void EnterYard(std::initializer_list<int> kinds, bool hidden = false) {
        // The cut-down level is written before the login and the entry, so that entering loads it
        // and not the full yard.
        WriteAsset(std::string(kLevelFile), YardWith(kinds));
        LogIn();
        EnterGame(true);
        PlacePlayer(hidden ? Vector3(-23.2f, 0, 15.2f) : kWatch, hidden ? 90 : 0);
        if (hidden) PlayerCore::Ins().PlayerCtrl()->Crouch(true);
        for (const int kind : kinds) {
            // An enemy may not stand yet when the game is entered; Enemy gives null until its
            // point has one. Waiting here lets the tests use the handle straight away.
            Await(fmt::format("enemy {}", kind), [&] { return static_cast<bool>(Enemy(kind)); }, 5);
        }
    }

    /// The baked test level, with the yard's points of other kinds taken out.
    std::string YardWith(std::initializer_list<int> kinds) {
        // Reading starts from the baked package on each call, so the cut is made from the full
        // yard and not from an earlier cut.
        std::ifstream baked(BakedPackageDir() / Assets::Locate(std::string(kLevelFile)));
        nlohmann::json level = nlohmann::json::parse(baked);
        bool found = false;
        // The areas are taken by reference, so that the edit below lands in the document that is
        // dumped at the end.
        for (nlohmann::json& area : level["children"]) {
            if (area["name"] != "Yard") continue;
            found = true;
            nlohmann::json kept = nlohmann::json::array();
            for (nlohmann::json& point : area["children"]) {
                // This needs an enemy point in each child of the yard: with no numeric enemyId
                // there, the conversion to int throws.
                const int kind = point["LevelPointEnemy"]["enemyId"];
                if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) continue;
                // Two points of one kind would both stay in the level, but the map keeps the point
                // read last, and Enemy would find only that one.
                pointOf[kind] = point["LevelPointEnemy"]["pointId"];
                kept.push_back(point);
            }
            // The list is swapped after the loop, since replacing it while its points are being
            // walked would pull them from under the iteration.
            area["children"] = kept;
        }
        // Without an area of that name nothing is cut and no point is noted. This check names the
        // cause before the lookups in Enemy throw. A kind that the yard lacks is not caught here,
        // and shows only in that throw.
        EXPECT_TRUE(found);
        return level.dump();
    }

    /// Leaves that kind with those skills only.
    void KeepSkills(const std::string& kind, const std::vector<std::string>& skills) const {
        // The kind is given by the name of its prefab, not by its number. The skills are asset
        // paths, and may name a skill that the test has just written itself. The rest of the
        // prefab stays as baked.
        const std::string file = "Prefab/Enemy/" + kind + ".object.json";
        std::ifstream baked(BakedPackageDir() / Assets::Locate(file));
        nlohmann::json enemy = nlohmann::json::parse(baked);
        enemy["with"]["skills"] = skills;
        WriteAsset(file, enemy.dump());
    }

    // Gives null while the point has no enemy, and throws std::out_of_range for a kind that
    // YardWith did not keep.
    Handle<EnemyBase> Enemy(int kind) const {
        const auto point = LevelCore::Ins().GetEnemy(pointOf.at(kind));
        return point ? point->Instance<EnemyBase>() : nullptr;
    }

    // The cast gives null for an enemy of another class, so the handle is empty then; the first
    // test uses that to check the class.
    template <class Kind>
    Handle<Kind> EnemyAs(int kind) const {
        return Handle<Kind>(dynamic_cast<Kind*>(Enemy(kind).Get()));
    }

    // The yaw is in degrees about the upright axis: 0 looks north along +z, 180 south along -z,
    // and -90 along -x.
    static void PlacePlayer(Vector3 at, float yaw) { PlayerCore::Ins().PlayerTransport(at, FromEuler({0, yaw, 0})); }

    /// The enemy's own skill of that class, as its template gives it.
    template <class T>
    static T* SkillOf(const EnemyBase& enemy) {
        // The first match in the template's order wins, and a skill of a class derived from T
        // matches too. The result is a plain pointer that owns nothing.
        for (const auto& skill : enemy.MonsterSkills()) {
            if (auto* found = dynamic_cast<T*>(skill.Get())) return found;
        }
        return nullptr;
    }

    static float PlayerHp() { return PlayerCore::Ins().PlayerAttr().Hp; }

    // The damage goes in through the chest's part, as a shot's would, rather than straight into
    // the enemy's own OnHurt. A high fire value, such as the 1000 used below, is there to set the
    // enemy alight.
    static void Hit(EnemyBase& enemy, double damage, float fire = 0) {
        ToEnemyDamage hit = ToEnemyDamage::Gen(damage, 0, fire, 0, 0, 1010201);
        enemy.GetObject().FindDescendant("ChestZone")->GetComponent<EnemyPart>()->OnHurt(hit);
    }

    // With nothing playing the name is empty, so a comparison with a state's name is simply false
    // and a wait on it goes on.
    static std::string Playing(const EnemyBase& enemy) {
        const auto unit = enemy.AnimModule->GetCurPlayAnimUnit(0);
        return unit ? unit->Name() : "";
    }

    /// A value of a ghost's body, which every surface of its mesh holds alike.
    static float BodyValue(const EnemyBase& enemy, std::string_view name) {
        const auto renderer = enemy.GetObject().FindDescendant("Skin")->GetComponent<MeshRenderer>();
        const size_t surfaces = renderer->GetMesh()->Parts().size();
        const std::vector<Material>& materials = renderer->Materials();
        // The outline has to be the last material, one past the surfaces. For a mesh of 3 parts
        // there are 4 materials: the loop compares numbers 1 and 2 with number 0, and leaves
        // number 3, the outline, out.
        EXPECT_EQ(materials.size(), surfaces + 1) << "a material for each surface, and the outline over them all";
        for (size_t i = 1; i < surfaces; ++i) EXPECT_FLOAT_EQ(materials[i].GetFloat(name), materials[0].GetFloat(name));
        return materials.at(0).GetFloat(name);
    }

    /// A value of the outline drawn over a ghost's body.
    static float OutlineValue(const EnemyBase& enemy, std::string_view name) {
        // Reads the last material, which BodyValue checks to be the one beyond the mesh's
        // surfaces.
        return enemy.GetObject().FindDescendant("Skin")->GetComponent<Renderer>()->Materials().back().GetFloat(name);
    }

    template <class Projectile>
    static std::vector<Handle<Projectile>> Flying() {
        // The tests count on a spent projectile dropping out of this list once it is inactive:
        // with one of three orbs shot down, two are left here.
        return Scenes::FindAll<Projectile>();
    }

    /// What the player sees of the enemy from where they stand, without the interface in the way.
    void Picture(const std::string& name, const EnemyBase& enemy) {
        // The cameras and canvases are not switched on again, so they stay off for the rest of the
        // test. The viewer is spawned after this loop, or it would be switched off with them.
        for (const auto& camera : Scenes::FindAll<Camera>()) camera->SetEnabled(false);
        for (const auto& canvas : Scenes::FindAll<Canvas>()) canvas->GetObject().SetActive(false);
        const Vector3 target = enemy.GetTransform().Position() + Vector3(0, 1.1f, 0);
        const auto viewer = Spawn(R"({"Camera": {"fieldOfView": 50, "postProcessing": true, "cullingMask": [
            "Default", "Water", "Wall", "Ground", "LevelThing", "Enemy", "EnemyWeapon", "Debris", "Ammo"]}})");
        // The viewer stands before the enemy, a little aside and above. For an enemy at the origin
        // facing -z, the target is (0, 1.1, 0) and the viewer is at (0.8, 1.4, -2.6).
        viewer->GetTransform().SetPosition(target + enemy.GetTransform().Forward() * 2.6f + Vector3(0.8f, 0.3f, 0));
        viewer->GetTransform().LookAt(target);
        Screenshot(name);
        viewer->DestroyNow();
    }

    // The id of the level point for each kind kept in the yard. YardWith fills it, and the guard's
    // test adds an entry for a kind that it puts in by hand.
    std::map<int, int> pointOf;
};

// The player is hidden, since an enemy that noticed him would leave the idle state that is checked
// here.
TEST_F(EnemyKindsTest, EachKindStandsInTheYardWithTheClassAndTheThingsOfItsOwn) {
    EnterYard({kDoctor, kOtherDoctor, kGirl, kCleaner, kGhost, kBoatswain, kDummy}, true);
    struct Case {
        int kind;
        bool isKind;
        const char* picture;
    };
    // The classes are checked while the table is built, as the cast needs the class as a template
    // argument. The second doctor shares the first one's class and gets no picture.
    const Case cases[] = {
        {kDoctor, static_cast<bool>(EnemyAs<SangShiYiSheng>(kDoctor)), "kind_doctor"},
        {kOtherDoctor, static_cast<bool>(EnemyAs<SangShiYiSheng>(kOtherDoctor)), nullptr},
        {kGirl, static_cast<bool>(EnemyAs<ZhenZi>(kGirl)), "kind_girl"},
        {kCleaner, static_cast<bool>(EnemyAs<QingJieZhe>(kCleaner)), "kind_cleaner"},
        {kGhost, static_cast<bool>(EnemyAs<AiYuanYouHun>(kGhost)), "kind_ghost"},
        {kBoatswain, static_cast<bool>(EnemyAs<ShuiShouZhang>(kBoatswain)), "kind_boatswain"},
        {kDummy, static_cast<bool>(EnemyAs<MuZhuangGuai>(kDummy)), "kind_dummy"},
    };
    Advance(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto enemy = Enemy(c.kind);
        EXPECT_TRUE(c.isKind);
        EXPECT_EQ(enemy->EnemyStateEnum(), EnemyState::Idle);
        EXPECT_GT(enemy->CurHpMax, 0);
        EXPECT_NEAR(enemy->GetTransform().Position().y, 0, 0.05);
        // Only the dummy is without skills; the others have one of their own that reaches further than a claw.
        EXPECT_EQ(static_cast<bool>(enemy->SkillModule), c.kind != kDummy);
        if (c.picture) Picture(c.picture, *enemy);
    }
    // The cleaner's organ is whole, the doctor's innards are inside it, and the boatswain holds its axe.
    SceneObject& cleaner = Enemy(kCleaner)->GetObject();
    EXPECT_TRUE(cleaner.FindDescendant("OrganWhole")->IsActiveInHierarchy());
    EXPECT_FALSE(cleaner.FindDescendant("OrganBurst")->IsActiveInHierarchy());
    EXPECT_FALSE(EnemyAs<SangShiYiSheng>(kDoctor)->NeiZang()->IsActiveInHierarchy());
    EXPECT_TRUE(EnemyAs<ShuiShouZhang>(kBoatswain)->Fuzi()->IsActiveInHierarchy());
    EXPECT_FALSE(Enemy(kBoatswain)->CanAss());
    EXPECT_TRUE(Enemy(kDoctor)->CanAss());
}

// The phase is entered by hand, without the skill, so that only its effects are tested. _Alpha
// runs against what its name suggests: 0.02 is a whole body and 1 a vanished one, while _biangui
// brings the outline in from 0 to 1.
TEST_F(EnemyKindsTest, APhasedGhostIsNeitherHurtNorBurntNorBledAndIsWholeAgainAfterAReset) {
    EnterYard({kGhost}, true);
    const auto ghost = EnemyAs<AiYuanYouHun>(kGhost);
    EXPECT_FLOAT_EQ(BodyValue(*ghost, "_Alpha"), 0.02f);
    EXPECT_FLOAT_EQ(OutlineValue(*ghost, "_biangui"), 0);

    ghost->inXuhua = true;
    ghost->TweenEnterXuHua();
    // Slightly longer than the fade, so that both values have reached their ends and can be
    // compared exactly.
    Advance(1.1f);
    EXPECT_FLOAT_EQ(BodyValue(*ghost, "_Alpha"), 1);
    EXPECT_FLOAT_EQ(OutlineValue(*ghost, "_biangui"), 1);
    const double full = ghost->CurHp;
    // The hit carries fire as well as damage, so that one shot tests both, and the lack of a fight
    // afterwards shows that it did not rouse the ghost either.
    Hit(*ghost, 50, 1000);
    EXPECT_EQ(ghost->CurHp, full);
    EXPECT_FALSE(ghost->BuffModule->ContainsBuff(EnemyBuffType::Fire));
    EXPECT_FALSE(ghost->CanCiXue());
    EXPECT_FALSE(ghost->IsFighting());

    // No time passes between the reset and the checks, so the body has to be whole at once and not
    // by fading back.
    ghost->ResetEnemy();
    EXPECT_FALSE(ghost->inXuhua);
    EXPECT_FLOAT_EQ(BodyValue(*ghost, "_Alpha"), 0.02f);
    EXPECT_FLOAT_EQ(OutlineValue(*ghost, "_biangui"), 0);
    // The same 50 damage that did nothing in the phase now counts, which shows that the phase was
    // what stopped it.
    Hit(*ghost, 50);
    EXPECT_LT(ghost->CurHp, full);
}

TEST_F(EnemyKindsTest, InAFightTheGhostPhasesOutOfTheWorldAndWalksAtThePlayerThroughHisShotsAndComesBack) {
    // Near the player at the end of it, the ghost claws him rather than phase again.
    KeepSkills("AiYuanYouHun", {"Skills/YouHunPhase", "Skills/ZombieSwipe"});
    EnterYard({kGhost});
    const auto ghost = EnemyAs<AiYuanYouHun>(kGhost);
    PlacePlayer({-14, 0, 4}, 0);
    Hit(*ghost, 1);
    Await("the phase", [&] { return ghost->inXuhua; }, 20);
    ASSERT_TRUE(ghost->IsFighting());
    // Taken after the hit that began the fight, so that later comparisons measure only what
    // happens in the phase and after it.
    const double health = ghost->CurHp;
    const auto away = [&] { return glm::distance(ghost->GetTransform().Position(), PlayerCore::Ins().GetPlayerPos()); };
    const float from = away();

    // It wails, and fades: its body goes as its outline comes.
    Await("half faded", [&] { return OutlineValue(*ghost, "_biangui") > 0.5f; }, 3);
    Picture("kind_ghost_phasing", *ghost);
    Await("faded", [&] { return OutlineValue(*ghost, "_biangui") >= 1; }, 2);
    EXPECT_FLOAT_EQ(BodyValue(*ghost, "_Alpha"), 1);
    Hit(*ghost, 50, 1000);
    EXPECT_EQ(ghost->CurHp, health) << "shots pass through it";
    EXPECT_FALSE(ghost->BuffModule->ContainsBuff(EnemyBuffType::Fire));

    // Then it walks at the player, and cannot lose him meanwhile.
    Advance(1.5f);
    EXPECT_TRUE(ghost->inXuhua);
    // The player stands still, so a shorter distance can only come from the ghost's own walk.
    EXPECT_LT(away(), from - 0.8f);
    EXPECT_FALSE(ghost->EyeModule->FightLosePlayer);
    Picture("kind_ghost_phased", *ghost);

    Await("the end of the phase", [&] { return !ghost->inXuhua; }, 8);
    EXPECT_LT(away(), 2.5f) << "within reach of its blow";
    Advance(1.1f);
    EXPECT_FLOAT_EQ(BodyValue(*ghost, "_Alpha"), 0.02f);
    EXPECT_FLOAT_EQ(OutlineValue(*ghost, "_biangui"), 0);
    // A hit of 1 is enough here: the 50 taken in the phase left the health as it was, so any drop
    // below it comes from this hit.
    Hit(*ghost, 1);
    EXPECT_LT(ghost->CurHp, health);
}

TEST_F(EnemyKindsTest, TheGhostScreamsAtWhoeverStandsBeforeItAndHoldsWhatItGrabsInACutsceneOfItsOwn) {
    EnterYard({kGhost}, true);
    const auto ghost = EnemyAs<AiYuanYouHun>(kGhost);
    EXPECT_TRUE(SkillOf<EnemyRemoteAttackSkill>(*ghost)) << "its orbs";
    EXPECT_TRUE(SkillOf<AiYuanYouHunXuHua>(*ghost));
    AiYuanYouHunJianXiao* scream = SkillOf<AiYuanYouHunJianXiao>(*ghost);
    AiYuanYouHunCatchSkill* grab = SkillOf<AiYuanYouHunCatchSkill>(*ghost);
    ASSERT_TRUE(scream && grab);

    PlayerCore::Ins().PlayerCtrl()->Crouch(false);
    const Vector3 at = ghost->GetTransform().Position();
    // Two distances for two skills: 6 strides off lies within the scream's area, and 1.2 is near
    // enough to be held.
    PlacePlayer(at + ghost->GetTransform().Forward() * 6.f, 180);
    Step();
    EXPECT_TRUE(scream->IsPlayerInArea());
    PlacePlayer(at + ghost->GetTransform().Forward() * 1.2f, 180);
    Step();
    const float before = PlayerHp();
    const size_t mouthHolds = ghost->Mouth()->GetObject().ChildCount();
    // The grab is called directly, without waiting for the ghost to choose it. It reports the hit
    // at once, but the loss of health is looked for only after the cutscene.
    EXPECT_EQ(grab->OnCatchPlayer(EnemyHitPlayerType::Player, {}), HurtPlayerResult::Hit);
    ASSERT_TRUE(TimelineBase::CurPlayingTimeline());
    // Only the start of the name is compared, so that anything added after it does not matter.
    EXPECT_EQ(TimelineBase::CurPlayingTimeline()->GetObject().Name().find("TL_AiYuanYouHun_ZhuaQu_NotDead"), 0u);
    Advance(1);
    // The light in its mouth while it holds the player.
    EXPECT_EQ(ghost->Mouth()->GetObject().ChildCount(), mouthHolds + 1);
    Await("the cutscene's end", [] { return !TimelineBase::CurPlayingTimeline(); }, 3);
    EXPECT_LT(PlayerHp(), before);
    EXPECT_EQ(ghost->Mouth()->GetObject().ChildCount(), mouthHolds) << "and the light back with the cutscene";
}

TEST_F(EnemyKindsTest, TheDummyShotAgainAndAgainNeverNoticesNorStaggersButBurnsAndDies) {
    EnterYard({kDummy});
    const auto dummy = Enemy(kDummy);
    for (int shot = 0; shot < 10; ++shot) {
        // The damage goes straight to the enemy and not through a part, ten times over, with time
        // between the shots for an alert or a stagger to show.
        dummy->OnHurt(ToEnemyDamage::Gen(1, 10000, 0, 0, 0, 1010201));
        Advance(0.3f);
        EXPECT_EQ(dummy->CurAlert(), 0);
        EXPECT_NE(dummy->SpecialStatus(), EnemySpecialStatus::Stiff);
    }
    // The setter is tried as well, apart from any shot: an alert of 1 reads back as 0.
    dummy->SetCurAlert(1);
    EXPECT_EQ(dummy->CurAlert(), 0);
    Advance(2);
    EXPECT_FALSE(dummy->IsFighting());

    dummy->OnHurt(ToEnemyDamage::Gen(1, 0, 1000, 0, 0, 0));
    EXPECT_TRUE(dummy->BuffModule->ContainsBuff(EnemyBuffType::Fire));
    Hit(*dummy, 100000);
    EXPECT_TRUE(dummy->IsDead());
}

TEST_F(EnemyKindsTest, TheGirlIsUntouchableUntilSheHasSeenThePlayerAndThenOneHitEndsHer) {
    EnterYard({kGirl}, true);
    const auto girl = EnemyAs<ZhenZi>(kGirl);
    // One point of health is all she has, so the phase alone keeps her alive through the hit of
    // 100 below.
    EXPECT_EQ(girl->CurHp, 1);
    EXPECT_EQ(girl->CurHpMax, 1);
    EXPECT_FLOAT_EQ(BodyValue(*girl, "_Alpha"), 1);
    EXPECT_FLOAT_EQ(OutlineValue(*girl, "_biangui"), 0.065f);
    Hit(*girl, 100);
    EXPECT_EQ(girl->CurHp, 1);
    EXPECT_FALSE(girl->CanShowBloodBar());
    EXPECT_FALSE(girl->CanCiXue());

    // Seen, she comes out of her phase as she raises the alarm.
    PlayerCore::Ins().PlayerCtrl()->Crouch(false);
    PlacePlayer({-6, 0, 6}, 0);
    Await("the girl's fight", [&] { return girl->IsFighting(); }, 10);
    // The fight begins before the phase ends, so the two are awaited in turn; a hit between them
    // would still do nothing.
    Await("the girl out of phase", [&] { return !girl->IsGodMode; }, 5);
    Advance(0.6f);
    EXPECT_FLOAT_EQ(BodyValue(*girl, "_Alpha"), 0.02f);
    EXPECT_TRUE(girl->CanShowBloodBar());
    EXPECT_FALSE(girl->CanLosePlayer());

    // Half a point leaves her alive, and the whole point after it takes more than she has left.
    Hit(*girl, 0.5);
    EXPECT_FALSE(girl->IsDead());
    Hit(*girl, 1);
    EXPECT_TRUE(girl->IsDead());
    // Killed by the player, she stays whole a moment before she dissolves.
    Advance(1.2f);
    // At 1.2 seconds after death the body is still whole, and at 2.7 it is more than half gone.
    // The wait lies before the fade, not in a slower fade.
    EXPECT_FLOAT_EQ(BodyValue(*girl, "_Alpha"), 0.02f);
    Advance(1.5f);
    EXPECT_GT(BodyValue(*girl, "_Alpha"), 0.5f);
    Await("the girl gone", [&] { return !girl->GetObject().IsActiveInHierarchy(); }, 3);
}

TEST_F(EnemyKindsTest, TheGirlKilledByHerOwnDoingDissolvesAtOnce) {
    EnterYard({kGirl}, true);
    const auto girl = EnemyAs<ZhenZi>(kGirl);
    girl->TweenExitXuHua(true);
    // Damage of her own doing skips the moment of stillness: the body is already fading at 0.6
    // seconds, where a girl killed by the player is still whole at 1.2.
    girl->OnHurt(ToEnemyDamage::GenSpecial(SpecialDamage::SelfDamage, 1));
    ASSERT_TRUE(girl->IsDead());
    Advance(0.6f);
    EXPECT_GT(BodyValue(*girl, "_Alpha"), 0.2f);
}

TEST_F(EnemyKindsTest, TheGirlStillInHerPhaseDiesOfHerOwnBiteThoughNoHitReachesHer) {
    // Called into a fight by a neighbour, she never saw the player and never left her phase.
    EnterYard({kGirl}, true);
    const auto girl = EnemyAs<ZhenZi>(kGirl);
    ASSERT_TRUE(girl->IsGodMode);
    Hit(*girl, 100);
    EXPECT_FALSE(girl->IsDead());
    // Damage to herself passes the god mode that stopped the hit of 100 just before, so her own
    // bite can still spend her.
    girl->OnHurt(ToEnemyDamage::GenSpecial(SpecialDamage::SelfDamage, 2));
    EXPECT_TRUE(girl->IsDead());
}

TEST_F(EnemyKindsTest, TheGhostsOrbsHangThenSeekThePlayerHurtAndAreUsedAgain) {
    KeepSkills("AiYuanYouHun", {"Skills/YouHunOrbs"});
    EnterYard({kGhost});
    const auto ghost = Enemy(kGhost);
    const float before = PlayerHp();
    Hit(*ghost, 1);

    Await("the orbs", [&] { return !Flying<EnemySkillThrowBase>().empty(); }, 20);
    // They come one after another from its mouth, and hang there before they fly.
    const auto first = Flying<EnemySkillThrowBase>().front();
    EXPECT_FALSE(first->IsReleased());
    EXPECT_LT(glm::distance(first->GetTransform().Position(), ghost->Mouth()->Position()), 0.3f);
    Await("three orbs", [&] { return Flying<EnemySkillThrowBase>().size() == 3; }, 2);
    Picture("kind_ghost_orbs", *ghost);
    // The addresses serve only to tell the orbs apart, so that the second throw can be checked
    // against the first.
    std::set<const EnemySkillThrowBase*> made;
    for (const auto& orb : Flying<EnemySkillThrowBase>()) made.insert(orb.Get());
    // The player's weapons can shoot one down; the others fly on.
    const auto shotDown = Flying<EnemySkillThrowBase>().back();
    // An orb is shot down through the target below it in its hierarchy, and goes inactive at once,
    // without a step.
    shotDown->GetObject().FindDescendant("Target")->GetComponent<EnemyProjectileTarget>()->OnHurt(
        ToEnemyDamage::Gen(10, 0, 0, 0, 0, 1010201));
    EXPECT_FALSE(shotDown->GetObject().IsActiveInHierarchy());
    EXPECT_EQ(Flying<EnemySkillThrowBase>().size(), 2u);
    Await("a hurt player", [&] { return PlayerHp() < before; }, 6);
    Await("the orbs' end", [&] { return Flying<EnemySkillThrowBase>().empty(); }, 6);

    // The next throw, from afar again, takes the same orbs out of the pool.
    const Vector3 ghostAt = ghost->GetTransform().Position();
    // The player goes to the far end from the ghost, at least 7 away. A ghost at z 5 gets him at z
    // 15, facing south; one at z 10 gets him at z 1, facing north.
    PlacePlayer({ghostAt.x, 0, ghostAt.z < 8 ? 15.f : 1.f}, ghostAt.z < 8 ? 180.f : 0.f);
    Await("more orbs", [&] { return Flying<EnemySkillThrowBase>().size() == 3; }, 30);
    for (const auto& orb : Flying<EnemySkillThrowBase>()) EXPECT_TRUE(made.contains(orb.Get()));
}

TEST_F(EnemyKindsTest, AnOrbTurnsTowardsAPlayerBehindItNoFasterThanItsRate) {
    KeepSkills("AiYuanYouHun", {"Skills/YouHunOrbs"});
    EnterYard({kGhost});
    Hit(*Enemy(kGhost), 1);
    Await("an orb in flight", [&] {
        const auto orbs = Flying<EnemySkillThrowBase>();
        return !orbs.empty() && orbs.front()->IsReleased();
    });
    const auto orb = Flying<EnemySkillThrowBase>().front();
    const Vector3 ahead = orb->GetTransform().Forward();
    const Vector3 at = orb->GetTransform().Position();
    // He stands 5 behind the orb on its own line of flight, so it has to turn by 180 degrees. In
    // one second it can manage only half of that.
    PlacePlayer({at.x - ahead.x * 5, 0, at.z - ahead.z * 5}, 0);

    // 90 degrees a second, of the half turn that it has to make.
    Advance(1);
    // An orb that had ended would no longer turn, and its direction would say nothing about the
    // rate.
    ASSERT_TRUE(orb->GetObject().IsActiveInHierarchy());
    EXPECT_NEAR(Angle(ahead, orb->GetTransform().Forward()), 90, 4);
}

TEST_F(EnemyKindsTest, AnOrbMeetsAWallAndEndsThereLeavingThePlayerBehindItUnhurt) {
    EnterYard({kGhost});
    const auto ghost = Enemy(kGhost);
    Hit(*ghost, 1);
    Await("the orbs", [&] { return !Flying<EnemySkillThrowBase>().empty(); }, 20);
    // A wall goes up between them as the orbs hang.
    AddBox({-14, 1.5f, 5}, {6, 3, 0.3f});
    const float before = PlayerHp();
    Await("an orb in flight", [&] { return Flying<EnemySkillThrowBase>().front()->IsReleased(); }, 2);
    // The handle is taken while the orb flies. A spent orb is made inactive and not destroyed, so
    // the place where it ended can still be read.
    const auto orb = Flying<EnemySkillThrowBase>().front();
    Await("the orb's end", [&] { return !orb->GetObject().IsActiveInHierarchy(); }, 4);
    EXPECT_NEAR(orb->GetTransform().Position().z, 5, 0.6f);
    Await("the others' end", [&] { return Flying<EnemySkillThrowBase>().empty(); }, 4);
    EXPECT_EQ(PlayerHp(), before);
}

TEST_F(EnemyKindsTest, TheBoatswainThrowsItsAxeAndHoldsItAgainWhenTheThrowBreaksOff) {
    KeepSkills("ShuiShouZhang", {"Skills/ShuiShouZhangTouZhi"});
    EnterYard({kBoatswain});
    const auto boatswain = EnemyAs<ShuiShouZhang>(kBoatswain);
    const float before = PlayerHp();
    Hit(*boatswain, 1);

    Await("the throw", [&] { return !Flying<EnemySkillShootBase>().empty(); }, 30);
    EXPECT_FALSE(boatswain->Fuzi()->IsActiveInHierarchy());
    Step(3);
    Picture("kind_boatswain_throw", *boatswain);
    // Broken off while the axe flies, the boatswain has it in its fist again, and the axe flies on.
    boatswain->SkillModule->BreakEnd();
    EXPECT_TRUE(boatswain->Fuzi()->IsActiveInHierarchy());
    ASSERT_FALSE(Flying<EnemySkillShootBase>().empty());
    Await("a hurt player", [&] { return PlayerHp() < before; }, 3);
    EXPECT_TRUE(Flying<EnemySkillShootBase>().empty());
}

// The yard has no point of this kind, so EnterYard cannot be used: the doctor's point is given the
// guard's number, and the entry is then made by hand in the same order.
TEST_F(EnemyKindsTest, TheGuardBellowsFromAFewStridesOffAndPutsNoStatusOnItself) {
    // The isolation ward's guard, in the surgeon's place in the yard, with its bellow alone.
    constexpr int kGuard = 10050;
    KeepSkills("SangShiBaoAn", {"Skills/GuardRoar"});
    nlohmann::json level = nlohmann::json::parse(YardWith({kDoctor}));
    for (nlohmann::json& area : level["children"]) {
        // Only the doctor's point was kept, so it is the first child.
        if (area["name"] == "Yard") area["children"][0]["LevelPointEnemy"]["enemyId"] = kGuard;
    }
    // The point keeps its id when its kind changes, so the guard is found under the doctor's.
    pointOf[kGuard] = pointOf.at(kDoctor);
    WriteAsset(std::string(kLevelFile), level.dump());
    LogIn();
    EnterGame(true);
    PlacePlayer({-22, 0, 5.5f}, 0);
    Await("the guard", [&] { return static_cast<bool>(Enemy(kGuard)); }, 5);
    const auto guard = Enemy(kGuard);
    ASSERT_TRUE(SkillOf<EnemyBuffSkill>(*guard));
    const float before = PlayerHp();
    Hit(*guard, 1);

    // Both conditions are needed: the skill has to be running and its animation has to have begun.
    // Only then is there a current skill to read on the next line.
    Await("the bellow", [&] { return guard->SkillModule->IsReleasingSkill() && Playing(*guard) == "Roar"; }, 20);
    EXPECT_EQ(guard->SkillModule->CurReleaseSkill()->SkillType(), EnemySkillType::Buff);
    Step(20);
    Picture("kind_guard_bellow", *guard);
    Await("its end", [&] { return !guard->SkillModule->IsReleasingSkill(); }, 10);
    EXPECT_EQ(guard->BuffModule->GetAbnormalBuffCount(), 0);
    EXPECT_EQ(PlayerHp(), before);
}

TEST_F(EnemyKindsTest, TheCleanersBileRollsThroughAWallAlongTheFloorAndScaldsOnceAThrow) {
    KeepSkills("QingJieZhe", {"Skills/QingJieZheBile"});
    EnterYard({kCleaner});
    const auto cleaner = Enemy(kCleaner);
    AddBox({-16.5f, 1.5f, 10}, {0.3f, 3, 3});
    PlacePlayer({-14, 0, 10}, -90);
    Hit(*cleaner, 1);

    Await("the bile", [&] { return !Flying<EnemySkillThrowContinuousBase>().empty(); }, 20);
    const auto bile = Flying<EnemySkillThrowContinuousBase>().front();
    Step(2);
    EXPECT_NEAR(bile->GetTransform().Position().y, 0, 0.1f);
    // It cannot be shot down.
    bile->OnHurt(ToEnemyDamage::Gen(10, 0, 0, 0, 0, 1010201));
    EXPECT_TRUE(bile->GetObject().IsActiveInHierarchy());
    // The player keeps in it till it ends. It tests them twice a second, but hurts them only once in each of the
    // cleaner's throws.
    int hurts = 0, throws = 1;
    bool throwing = true;
    float hp = PlayerHp(), blow = 0;
    Await(
        "the bile's end",
        [&] {
            const bool now = cleaner->SkillModule->IsReleasingSkill();
            // A new throw is counted when the cleaner goes from not releasing a skill to releasing
            // one, so a long release counts once.
            if (now && !throwing) ++throws;
            throwing = now;
            const float drop = hp - PlayerHp();
            hp = PlayerHp();
            // Not the poison that it leaves.
            if (drop > 0 && drop >= blow * 0.5f) {
                blow = std::max(blow, drop);
                ++hurts;
            }
            // The end is tested after the health, so that a blow landing in the bile's last moment
            // is still counted.
            if (!bile->GetObject().IsActiveInHierarchy()) return true;
            const Vector3 at = bile->GetTransform().Position();
            PlacePlayer({at.x, 0, at.z}, -90);
            return false;
        },
        5);
    EXPECT_GE(hurts, 1);
    EXPECT_LE(hurts, throws);
    // The bile came from beyond the wall at x -16.5 and ended past x -12, so it went through both
    // the wall and the place where the player first stood.
    EXPECT_GT(bile->GetTransform().Position().x, -12);
}

TEST_F(EnemyKindsTest, TheCleanerSeizesAPlayerInReachAndHurtsThemOnlyWhenItsCutsceneEnds) {
    KeepSkills("QingJieZhe", {"Skills/QingJieZheGrab"});
    EnterYard({kCleaner});
    const auto cleaner = Enemy(kCleaner);
    const Vector3 at = cleaner->GetTransform().Position();
    PlacePlayer(at - Vector3(0, 0, 1.4f), 0);
    const float before = PlayerHp();
    Hit(*cleaner, 1);

    Await("the grab's cutscene", [] { return static_cast<bool>(TimelineBase::CurPlayingTimeline()); }, 20);
    EXPECT_EQ(PlayerHp(), before) << "held, not yet hurt";
    Await("its end", [] { return !TimelineBase::CurPlayingTimeline(); }, 10);
    EXPECT_LT(PlayerHp(), before);
    EXPECT_FALSE(PlayerCore::Ins().IsPlayerDead());
    // Let go, the player faces the one that held them.
    const Vector3 towards = cleaner->GetTransform().Position() - PlayerCore::Ins().GetPlayerPos();
    // The height is left out, so that only the direction along the floor counts. A product above
    // 0.9 means that he faces within about 26 degrees of the cleaner.
    EXPECT_GT(glm::dot(glm::normalize(Vector3(towards.x, 0, towards.z)),
                       PlayerCore::Ins().Player()->GetTransform().Forward()),
              0.9f);
}

TEST_F(EnemyKindsTest, TheGirlsClutchHurtsAtOnceAndSpendsWhatIsLeftOfHer) {
    KeepSkills("ZhenZi", {"Skills/ZhenZiGrab"});
    EnterYard({kGirl});
    const auto girl = EnemyAs<ZhenZi>(kGirl);
    EXPECT_FALSE(girl->CanAss()) << "nobody takes her from behind";
    PlacePlayer(girl->GetTransform().Position() - Vector3(0, 0, 5), 0);
    const float before = PlayerHp();

    Await("the clutch", [&] { return PlayerHp() < before; }, 20);
    // Her hold differs from the ghost's and the cleaner's, which hurt through a cutscene: the loss
    // of health comes with none playing.
    EXPECT_FALSE(TimelineBase::CurPlayingTimeline()) << "no cutscene holds the player";
    Await("her end", [&] { return girl->IsDead(); }, 2);
}

TEST_F(EnemyKindsTest, AGrenadeBurstingOnAWallHurtsThePlayerBehindItOnlyWithinItsRadius) {
    KeepSkills("SangShiYiSheng", {"Skills/XinMo1Granade"});
    EnterYard({kDoctor});
    const auto doctor = Enemy(kDoctor);
    auto* grenade = dynamic_cast<XinMo1Granade*>(doctor->MonsterSkills().at(0).Get());
    ASSERT_TRUE(grenade);
    AddBox({-22, 1.5f, 5}, {3.5f, 3, 0.3f});
    PlacePlayer({-22, 0, 2}, 0);
    Hit(*doctor, 1);

    // Thrown one after the other from behind the wall, at the player's feet.
    for (const auto [radius, hurts] : {std::pair(2.f, false), std::pair(4.f, true)}) {
        SCOPED_TRACE(radius);
        grenade->radius = radius;
        const float before = PlayerHp();
        // Thrown by a direct call, so that each radius gets its own grenade at a known moment; the
        // count below makes sure that no other is in the air.
        grenade->Shoot();
        ASSERT_EQ(Flying<Granade>().size(), 1u);
        const auto thrown = Flying<Granade>().front();
        Await("the burst", [&] { return !thrown->GetObject().IsActiveInHierarchy(); }, 3);
        EXPECT_NEAR(thrown->GetTransform().Position().z, 5, 0.5f);
        EXPECT_EQ(PlayerHp() < before, hurts);
    }
}

TEST_F(EnemyKindsTest, ALightSlashCrossesAWallAndHurtsThePlayerBehindIt) {
    KeepSkills("SangShiYiSheng", {"Skills/XinMo2GuangZhan"});
    EnterYard({kDoctor});
    const auto doctor = Enemy(kDoctor);
    AddBox({-22, 1.5f, 5}, {3.5f, 3, 0.3f});
    PlacePlayer({-22, 0, 2}, 0);
    const float before = PlayerHp();
    Hit(*doctor, 1);

    Await("a slash", [&] { return !Flying<GuangZhan>().empty(); }, 20);
    const auto slash = Flying<GuangZhan>().front();
    Await("the slash's end", [&] { return !slash->GetObject().IsActiveInHierarchy(); }, 3);
    EXPECT_LT(PlayerHp(), before);
    // The wall stands at z 5 and the slash flies south, so an end below z 4 lies beyond the wall.
    EXPECT_LT(slash->GetTransform().Position().z, 4);
}

TEST_F(EnemyKindsTest, APoisonBallThatMeetsAWallLeavesAPoolBelowItThatDriesUpWhenItsEnemyDies) {
    KeepSkills("SangShiYiSheng", {"Skills/ZhanZhengKongJu1DuYeQiu"});
    EnterYard({kDoctor});
    const auto doctor = Enemy(kDoctor);
    AddBox({-22, 1.5f, 5}, {3.5f, 3, 0.3f});
    PlacePlayer({-22, 0, 1}, 0);
    Hit(*doctor, 1);

    Await("a pool", [&] { return !Scenes::FindAll<DuYeQuan>().empty(); }, 20);
    const Vector3 pool = Scenes::FindAll<DuYeQuan>().front()->GetTransform().Position();
    EXPECT_NEAR(pool.y, 0, 0.05f);
    EXPECT_NEAR(pool.z, 5, 0.6f);
    Hit(*doctor, 100000);
    ASSERT_TRUE(doctor->IsDead());
    // The pool has only two steps to vanish in, so it goes because its enemy died and not because
    // its time ran out.
    Step(2);
    EXPECT_TRUE(Scenes::FindAll<DuYeQuan>().empty());
}

TEST_F(EnemyKindsTest, ARayShotIsStoppedByAWallInFrontOfThePlayer) {
    WriteAsset("Skills/RayShot.json", R"({"type": "EnemySkillShootSkill", "maxDistance": 20, "maxAngle": 30,
        "baseWeight": 1, "hurtEffectType": "YuanCheng", "firePointIdx": 0, "skillStages": [{"playAnimState": "Spit"}]})");
    KeepSkills("SangShiYiSheng", {"Skills/RayShot"});
    EnterYard({kDoctor});
    // The cast is to a reference, so a skill of another class throws here instead of giving null.
    auto& shot = dynamic_cast<EnemySkillShootSkill&>(*Enemy(kDoctor)->MonsterSkills().at(0));
    const auto wall = AddBox({-22, 1.5f, 7.5f}, {3, 3, 0.3f});
    PlacePlayer({-22, 0, 6.5f}, 0);
    Step();
    const float before = PlayerHp();

    shot.OnReceiveCustomEvent("Shoot");
    EXPECT_EQ(PlayerHp(), before);
    wall->GetObject().DestroyNow();
    Step();
    // Nobody has moved since the first shot, so the missing wall is all that can make this one
    // hurt.
    shot.OnReceiveCustomEvent("Shoot");
    EXPECT_LT(PlayerHp(), before);
}

TEST_F(EnemyKindsTest, TheConeShotFollowsAPlayerWithinItsAngleAndGoesStraightOnOutsideIt) {
    KeepSkills("SangShiYiSheng", {"Skills/XinMo1Shoot"});
    EnterYard({kDoctor}, true);
    auto& shot = *Enemy(kDoctor)->MonsterSkills().at(0);
    // The doctor faces south, along -z; the angle is the skill's, 30 degrees.
    struct Case {
        float degrees;
        bool hurts;
    };
    // The player is placed 5 from the doctor at each angle. At 20 degrees he is at x -20.3, z 5.3,
    // and the shot turns to him. At 40 it goes straight on and passes about 3.2 to his side.
    for (const Case c : {Case{40, false}, Case{20, true}, Case{0, true}}) {
        SCOPED_TRACE(c.degrees);
        const float side = glm::radians(c.degrees);
        PlacePlayer({-22 + 5 * std::sin(side), 0, 10 - 5 * std::cos(side)}, 0);
        Step();
        const float before = PlayerHp();
        shot.OnReceiveCustomEvent("Shoot");
        EXPECT_EQ(PlayerHp() < before, c.hurts);
    }
}

TEST_F(EnemyKindsTest, AThrowFromAPointThatTheEnemyLacksIsReportedWhenTheEnemyIsSetUp) {
    WriteAsset("Skills/FarThrow.json", R"({"type": "EnemyRemoteAttackSkill", "maxDistance": 20, "maxAngle": 30,
        "baseWeight": 1, "throwObjPath": "Prefab/EnemySkill/YouHunOrb", "throwSettingList": [{"genPosIndex": 3}],
        "flySpeed": 6, "lastTime": 2, "skillStages": [{"playAnimState": "Spit"}]})");
    KeepSkills("SangShiYiSheng", {"Skills/FarThrow"});
    // The error is announced before the level is entered, because it is reported while the enemy
    // is being set up, before any throw is tried.
    ExpectError("has no point 3");
    WriteAsset(std::string(kLevelFile), YardWith({kDoctor}));
    LogIn();
    EnterGame(true);
    PlacePlayer(kWatch, 0);
    Advance(1);
}

}  // namespace
}  // namespace nf
