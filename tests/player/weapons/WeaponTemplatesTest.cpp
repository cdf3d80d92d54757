// Every weapon of the weapon table in the player's hands in the test level: what kind of model it is, how it fires,
// what its hits take off an enemy, and how it reloads from the bag.

#include <fstream>

#include <nlohmann/json.hpp>

#include "config/EnemyRecords.h"
#include "config/Tables.h"
#include "enemies/EnemyBase.h"
#include "enemies/EnemyPart.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Enums.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Marks.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "framework/CfgCore.h"
#include "framework/EventKey.h"
#include "framework/EventTool.h"
#include "framework/LayerTools.h"
#include "framework/audio/AudioCore.h"
#include "framework/audio/AudioSourceProxy.h"
#include "ingame_ui/tutorials/TeachName.h"
#include "level/CameraCore.h"
#include "level/LevelCore.h"
#include "level/LevelIds.h"
#include "level/ParticleCore.h"
#include "level/points/LevelPointKinds.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "player/anim/AnimKey.h"
#include "player/anim/AnimModuleBase.h"
#include "player/weapons/MeleeBase.h"
#include "player/weapons/PlayerWeaponBase.h"
#include "server/rules/Account.h"
#include "services/BagCore.h"
#include "services/WeaponCore.h"
#include "services/WeaponData.h"
#include "support/GameTest.h"

namespace nf {
namespace {

/// Rounds of each kind in the bag.
constexpr int kRoundsInBag = 7;
constexpr int kAmmunition[] = {50501, 50502, 50503, 50504, 50505, 50506, 50507};
constexpr int kGlock = 1010201;
/// A walking dead man, whose head and body take whole damage.
constexpr int kTarget = 10010;

class WeaponTemplatesTest : public GameTest {};

/// Opens the spread of a shot to the test.
class SpreadProbe : public PlayerWeaponBase {
public:
    using PlayerWeaponBase::GetFireDir;
};

/// The player in the middle of the test level's hall, owning every weapon of the table, with rounds of every kind.
/// An enemy of the level stands a few metres off with its back to them, and hears what they do.
class WeaponsInHandTest : public GameTest {
protected:
    static constexpr std::string_view kLevelFile = "LevelPrefabs/90000.object.json";
    static constexpr int kListener = 900000590, kFarListener = 900000591;
    /// From the player's eye to the far listener's ear: beyond a pistol's noise (14) and within a rifle's (16).
    static constexpr float kFarListenerMetres = 15;

    /// The baked test level, with two listeners in its hall, their backs to the player: one near, and one across the
    /// hall.
    static std::string LevelWithAListener() {
        std::ifstream baked(BakedPackageDir() / Assets::Locate(std::string(kLevelFile)));
        nlohmann::json level = nlohmann::json::parse(baked);
        for (nlohmann::json& area : level["children"]) {
            if (area["name"] != "Hall") continue;
            area["children"].push_back({{"name", "Listener"},
                                        {"position", {14, 0, 11}},
                                        {"rotation", {0, 270, 0}},
                                        {"LevelPointEnemy", {{"pointId", kListener}, {"enemyId", kTarget}}}});
            area["children"].push_back({{"name", "FarListener"},
                                        {"position", {kStand.x - kFarListenerMetres, 0, kStand.z - 1.5f}},
                                        {"rotation", {0, 270, 0}},
                                        {"LevelPointEnemy", {{"pointId", kFarListener}, {"enemyId", kTarget}}}});
        }
        return level.dump();
    }

    static EnemyBase& Listener(int pointId = kListener) {
        EnemyBase* enemy = dynamic_cast<EnemyBase*>(LevelCore::Ins().GetEnemy(pointId)->EnemyIns().Get());
        if (!enemy) throw std::runtime_error("the listener is not there");
        return *enemy;
    }
    static bool Heard(int pointId = kListener) {
        return Listener(pointId).SpecialStatus() == EnemySpecialStatus::SeekNoise;
    }

    void SetUp() override {
        WriteAsset(std::string(kLevelFile), LevelWithAListener());
        server.Arrange(kAccount, [](server::Account& account) {
            for (const WeaponConfig& row : account.tables.TbWeaponConfig.DataList()) account.GiveWeapon(row.ID);
            for (const int ammunition : kAmmunition) account.GiveItem(ammunition, kRoundsInBag);
            // Past the first point, and with walking, sprinting and the weapons taught, no lesson holds the game and
            // the display is whole.
            account.SetRevivePoint(kTestRevivePoint);
            for (const TeachName lesson :
                 {TeachName::MoveRotateTeach, TeachName::RuningTeach, TeachName::ShotTeach, TeachName::MeleeAttackTeach,
                  TeachName::TakePillTeach, TeachName::FireCrouchTeach}) {
                account.state.mutable_story()->add_tutorials(static_cast<int>(lesson));
            }
        });
        LogIn();
        EnterGame(true);
        Core().PlayerTransport(kStand, FromEuler({0, 0, 0}));
        Await("the hands", [] { return Player().IsDoing(PlayerAction::None); });
        EventTool::Reg(EventKey::OnEnemyHurt,
                       Action<Handle<EnemyBase>, float>::Unowned(
                           [this](auto enemy, float share) { hurts.push_back(share * enemy->CurHpMax); }));
    }

    static PlayerCore& Core() { return PlayerCore::Ins(); }
    static PlayerInstance& Player() { return *Core().Player(); }

    /// An enemy `metres` ahead of the player, facing them (or with its back to them) and standing still: nothing
    /// drives its mind.
    Handle<EnemyBase> Produce(float metres, bool backTurned = false) {
        if (target) target->GetObject().DestroyNow();
        const Handle<SceneObject> place = SceneObject::Create("Target");
        place->GetTransform().SetPosition(kStand + Vector3(0, 0, metres));
        place->GetTransform().SetEuler({0, backTurned ? 0.0f : 180.0f, 0});
        const Handle<LevelPointEnemy> point = place->AddComponent<LevelPointEnemy>();
        point->enemyId = kTarget;
        target = Spawn(fmt::format(R"({{"extends": "Prefab/Enemy/{}"}})", NameOf(static_cast<EnemyClass>(kTarget))))
                     ->GetComponent<EnemyBase>();
        target->OnProduced(*point);
        Step(2);
        return target;
    }

    /// Pitches the view on to the middle of the target's body, and makes sure that the aim ray meets it there.
    void AimAtTheBody() {
        const auto body = std::ranges::find_if(
            target->EnemyParts(), [](const auto& part) { return part && part->PartType == EnemyPartType::Body; });
        ASSERT_NE(body, target->EnemyParts().end());
        const Vector3 centre = (*body)->GetObject().template GetComponent<Collider>()->WorldBounds().Center();
        const Transform& eye = CameraCore::Ins().EvCamera()->GetTransform();
        const Vector3 to = centre - eye.Position();
        // The look input counts upwards.
        const float up = glm::degrees(std::atan2(to.y, glm::length(Vector2(to.x, to.z))));
        Core().RotateInput({0, up - Core().PlayerCtrl()->PitchInput()});
        Step(2);
        const Transform& view = CameraCore::Ins().EvCamera()->GetTransform();
        const auto hit = Physics::Raycast({view.Position(), view.Forward()}, 20, LayerTools::AmmoRaycast);
        ASSERT_TRUE(hit) << "the aim meets nothing";
        const Handle<EnemyPart> part = hit->GetObject().GetComponent<EnemyPart>();
        ASSERT_TRUE(part) << "the aim meets " << hit->GetObject().Name();
        ASSERT_EQ(part->PartType, EnemyPartType::Body);
    }

    /// Holds the fire button until a round leaves the magazine, or until the aim is up for a weapon that fires at the
    /// release, and lets go. Gives the magazine and the bag just after the shot, before any reload that it calls for.
    std::pair<int, int> FireOnce() {
        const WeaponData& data = Player().CurWeapon()->Data();
        const int before = data.magazine;
        const bool single = Player().CurWeapon()->IsWeaponSingleShoot();
        Player().Player_Fire(true);
        for (int frame = 0; frame < 120 && data.magazine == before; ++frame) {
            Step();
            if (single && Player().CurStatus() == PlayerStatus::Aim) break;
        }
        Player().Player_Fire(false);
        // A bottle leaves the hand a while after the release.
        for (int frame = 0; frame < 60 && data.magazine == before; ++frame) Step();
        const std::pair<int, int> spent{data.magazine, BagCore::Ins().GetAmmoCount(data.config.BulletID)};
        // Rockets and bottles fly for a while; every hit is in long before this.
        for (int frame = 0; frame < 90; ++frame) {
            Step();
            heard = heard || Heard();
            heardFar = heardFar || Heard(kFarListener);
        }
        // The aim button lowers the weapon again.
        if (Player().IsDoing(PlayerAction::Fire)) Player().Player_Aim();
        return spent;
    }

    /// Waits for the hands to be free, lowering the aim whenever the player is aiming: a reload that broke into the aim
    /// goes back to it.
    void LowerTheWeapon() {
        for (int frame = 0; frame < 600 && !Player().IsDoing(PlayerAction::None); ++frame) {
            if (Player().IsDoing(PlayerAction::Fire) && Player().CurStatus() == PlayerStatus::Aim)
                Player().Player_Aim();
            Step();
        }
        ASSERT_TRUE(Player().IsDoing(PlayerAction::None));
    }

    static bool Sounding(const std::string& name) {
        return std::ranges::any_of(AudioCore::Ins().Sources(), [&](const auto& proxy) {
            return proxy && proxy->GetCurPlayName() == name && proxy->Source().IsPlaying();
        });
    }

    static constexpr Vector3 kStand{20, 0, 10};
    Handle<EnemyBase> target;
    bool heard = false, heardFar = false;
    std::vector<double> hurts;
};

/// Whether `value` is one of the amounts that a hit may take off.
testing::AssertionResult OneOf(double value, const std::vector<double>& allowed) {
    for (const double amount : allowed) {
        if (std::abs(value - amount) <= 1e-3 * std::max(1.0, amount)) return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << value << " is none of " << testing::PrintToString(allowed);
}

TEST_F(WeaponsInHandTest, ThePistolOfTheLevelFiresFromTheButtonAndReloadsFromTheBag) {
    ASSERT_TRUE(Player().CurWeapon());
    const WeaponData& glock = Player().CurWeapon()->Data();
    ASSERT_EQ(glock.config.ID, kGlock);
    Produce(4);
    AimAtTheBody();
    const int bag = BagCore::Ins().GetAmmoCount(glock.config.BulletID);
    const double hp = target->CurHp;

    // The display's way: the press aims, and the release fires once the aim is up.
    const int trigger = touch.Press("GameUI/Fire");
    Advance(0.3f);
    EXPECT_EQ(glock.magazine, glock.GetMaxMagazine());
    EXPECT_FALSE(Heard());
    touch.Release(trigger);
    Step(2);
    EXPECT_TRUE(Sounding("GlockFire"));
    EXPECT_TRUE(Heard()) << "the enemy nearby did not hear the shot";
    Advance(0.5f);
    EXPECT_EQ(glock.magazine, glock.GetMaxMagazine() - 1);
    EXPECT_EQ(BagCore::Ins().GetAmmoCount(glock.config.BulletID), bag);
    // Level 1 deals 24; the body takes it whole, or half as much again when it is critical.
    ASSERT_EQ(hurts.size(), 1u);
    EXPECT_TRUE(OneOf(hurts.front(), {24, 36}));
    EXPECT_NEAR(hp - target->CurHp, hurts.front(), 1e-6);

    touch.Tap("GameUI/Reload");
    Step();
    EXPECT_TRUE(Sounding("PistolReload"));
    Await("the reload", [] { return Player().IsDoing(PlayerAction::None) || Player().IsDoing(PlayerAction::Fire); });
    Await("the hands", [&] { return glock.magazine == glock.GetMaxMagazine(); }, 5);
    EXPECT_EQ(BagCore::Ins().GetAmmoCount(glock.config.BulletID), bag - 1);
}

TEST_F(WeaponsInHandTest, TheGuardIsRaisedWithTheBladeWhileTheButtonIsHeldAndTheGunComesBackAfter) {
    ASSERT_TRUE(Player().CurMeleeWeapon());
    const Handle<SceneObject> guard = Player().GetObject().FindDescendant("Guard");
    ASSERT_TRUE(guard);
    EXPECT_FALSE(guard->IsActiveSelf());

    Player().Player_Defence(true);
    Advance(0.5f);
    EXPECT_TRUE(Player().IsDoing(PlayerAction::Defence));
    EXPECT_TRUE(guard->IsActiveSelf()) << "blows would not be blocked";
    EXPECT_EQ(guard->Tag(), LayerTools::PlayerDefenceTag);
    EXPECT_TRUE(Player().CurMeleeWeapon()->GetObject().IsActiveSelf());
    EXPECT_FALSE(Player().CurWeapon()->GetObject().IsActiveSelf());

    Player().Player_Defence(false);
    Advance(1);
    EXPECT_TRUE(Player().IsDoing(PlayerAction::None));
    EXPECT_FALSE(guard->IsActiveSelf());
    EXPECT_FALSE(Player().CurMeleeWeapon()->GetObject().IsActiveSelf());
    EXPECT_TRUE(Player().CurWeapon()->GetObject().IsActiveSelf());
    EXPECT_EQ(Player().AnimModule().CurrentAnimGroupName(), Player().CurWeapon()->GetWeaponName());

    // The next guard rises from the start again, though its units are played without a rewind.
    Player().Player_Defence(true);
    Advance(0.1f);
    EXPECT_EQ(Player().AnimModule().GetCurPlayAnimUnit(0)->Name(), AnimKey::DefenceSwitch);
    Player().Player_Defence(false);
    Advance(1);
    EXPECT_TRUE(Player().IsDoing(PlayerAction::None));
}

TEST_F(WeaponsInHandTest, EveryBladeIsDrawnByTheHandsCameraWhileItStrikes) {
    const Handle<Camera> hands = CameraCore::Ins().PlayerCamera(), world = CameraCore::Ins().EvCamera();
    ASSERT_TRUE(hands);
    ASSERT_TRUE(world);
    for (const WeaponConfig& row : CfgCore::Configs().TbWeaponConfig.DataList()) {
        if (row.WeaponType != WeaponType::MeleeWeapon) continue;
        SCOPED_TRACE(row.Template);
        Player().LoadMeleeWeapon(row.ID);
        Await("the hands", [] { return Player().IsDoing(PlayerAction::None); });
        Player().Player_Melee(true);
        Step();
        Player().Player_Melee(false);
        Advance(0.2f);
        ASSERT_TRUE(Player().IsDoing(PlayerAction::MeleeAtk));

        const SceneObject& blade = Player().CurMeleeWeapon()->GetObject();
        EXPECT_TRUE(blade.IsActiveInHierarchy());
        const std::vector<Handle<Renderer>> shown = blade.GetComponentsInChildren<Renderer>();
        EXPECT_FALSE(shown.empty()) << "nothing of it is drawn";
        for (const Handle<Renderer>& renderer : shown) {
            const SceneObject& part = renderer->GetObject();
            // A part that the player has not fitted stays hidden.
            if (!renderer->IsActiveAndEnabled()) continue;
            EXPECT_TRUE(hands->cullingMask.Has(part.Layer())) << part.Name() << " is on layer " << part.Layer();
            EXPECT_FALSE(world->cullingMask.Has(part.Layer())) << part.Name() << " would show where the player stands";
        }
        EXPECT_TRUE(std::ranges::any_of(shown, [](const auto& renderer) { return renderer->IsActiveAndEnabled(); }))
            << "hidden in the swing";
        if (row.Template == "Pipe") Screenshot("pipe-in-the-swing");
        Await("the swing's end", [] { return Player().IsDoing(PlayerAction::None); }, 3);
    }
}

TEST_F(WeaponsInHandTest, ASwingLandsStandingOrCrouchedFacingTheEnemyOrBehindIt) {
    for (const bool crouched : {false, true}) {
        for (const bool behind : {false, true}) {
            SCOPED_TRACE(fmt::format("{}, {}", crouched ? "crouched" : "standing", behind ? "behind" : "in front"));
            Core().PlayerCtrl()->Crouch(crouched);
            Advance(0.6f);
            ASSERT_EQ(Core().PlayerCtrl()->IsCrouching(), crouched);
            Produce(1.2f, behind);
            // The view level, as a player walks up to it.
            Core().RotateInput({0, -Core().PlayerCtrl()->PitchInput()});
            Step(2);
            Player().Player_Melee(true);
            Step();
            Player().Player_Melee(false);
            Advance(2);
            // Another of the hall's enemies may have come close by now, and take its share of the blow.
            EXPECT_LT(target->CurHp, target->CurHpMax) << "the swing missed";
        }
    }
    Core().PlayerCtrl()->Crouch(false);
}

TEST_F(WeaponsInHandTest, EveryWeaponIsDrawnStrikesTheTargetByItsRulesAndReloadsFromTheBag) {
    const Tables& tables = CfgCore::Configs();
    int weapons = 0;
    for (const WeaponConfig& row : tables.TbWeaponConfig.DataList()) {
        SCOPED_TRACE(row.Template);
        ++weapons;
        const std::shared_ptr<WeaponData> data = WeaponCore::Ins().GetWeaponData(row.ID);
        const bool melee = row.WeaponType == WeaponType::MeleeWeapon;
        const Handle<PlayerWeaponBase> before = Player().CurWeapon();
        const int beforeId = before ? before->Config().ID : 0;

        // Drawn: the hands take the weapon, and the draw (or the reload of an empty one) runs out.
        if (melee) {
            Player().LoadMeleeWeapon(row.ID);
            ASSERT_TRUE(Player().CurMeleeWeapon());
            EXPECT_FALSE(Player().CurMeleeWeapon()->GetObject().IsActiveSelf());
        } else {
            Player().LoadWeaponInstance(row.ID);
            ASSERT_TRUE(Player().CurWeapon());
            EXPECT_EQ(&Player().CurWeapon()->Data(), data.get());
            // The pistol of the slot is in the hands from the start.
            if (beforeId != row.ID) {
                EXPECT_TRUE(Player().IsDoing(PlayerAction::TakeOut) || Player().IsDoing(PlayerAction::Reload));
            }
        }
        const PlayerWeaponBase& held = melee ? *Player().CurMeleeWeapon() : *Player().CurWeapon();
        // A variant has the model and the hand animations of its plain twin.
        const std::string twin = row.Template.substr(0, row.Template.find('_'));
        EXPECT_EQ(held.GetWeaponName(), twin == "HaiDaoWanDao" ? "WanDao" : twin);
        const bool singleShot = row.WeaponType == WeaponType::Pistol || row.WeaponType == WeaponType::Shotgun ||
                                row.WeaponType == WeaponType::Thrower || row.Template == "RPG";
        EXPECT_EQ(held.IsWeaponSingleShoot(), singleShot);
        EXPECT_FLOAT_EQ(held.GetFinalShootSpeed(), row.Speed);
        EXPECT_FLOAT_EQ(held.GetFinalShootDistance(), row.ShootingDistance);
        Await("the draw", [] { return Player().IsDoing(PlayerAction::None); }, 10);
        if (!melee) EXPECT_FALSE(data->IsMagazineEmpty());

        Produce(melee ? 1.4f : 4);
        AimAtTheBody();
        const int magazine = data->magazine;
        const int bag = row.BulletID ? BagCore::Ins().GetAmmoCount(row.BulletID) : 0;
        hurts.clear();
        ASSERT_FALSE(Heard());
        ASSERT_FALSE(Heard(kFarListener));
        heard = heardFar = false;

        std::pair<int, int> spent;
        if (melee) {
            Player().Player_Melee(true);
            Step();
            Player().Player_Melee(false);
            Advance(2);
            EXPECT_TRUE(Player().IsDoing(PlayerAction::None));
            // The hands are the gun's again: the blade put away, the gun shown, and the gun's animations.
            EXPECT_FALSE(Player().CurMeleeWeapon()->GetObject().IsActiveSelf()) << "put away after the swing";
            EXPECT_EQ(Player().CurWeapon(), before);
            EXPECT_TRUE(before->GetObject().IsActiveSelf());
            EXPECT_EQ(Player().AnimModule().CurrentAnimGroupName(), before->GetWeaponName());
        } else {
            spent = FireOnce();
        }

        // The rules, worked by hand for a fresh account: no parts, armour, talents or buffs. The level's damage, times
        // the share of the part that was struck, times the critical multiplier or 1, times the head-shot bonus on the
        // head. The body and the head of this enemy take whole damage, the arms and legs 0.8.
        const double damage = tables.TbWeaponUpConfig.Get(row.ID * 1000 + data->Level()).Damage;
        const double crit = row.CriticalDamage, head = row.HeadshotDamage;
        const std::vector<double> onTheBody = {damage, damage * crit};
        const std::vector<double> anywhere = {damage,       damage * crit,      damage * head, damage * crit * head,
                                              damage * 0.8, damage * 0.8 * crit};

        ASSERT_FALSE(hurts.empty()) << "the target took nothing";
        if (row.Template == "JiuPing") {
            // A bottle is never critical, and the hands take the last weapon back.
            ASSERT_EQ(hurts.size(), 1u);
            EXPECT_TRUE(OneOf(hurts.front(), {damage}));
            ASSERT_TRUE(Player().CurWeapon());
            EXPECT_EQ(Player().CurWeapon()->Config().ID, beforeId);
        } else if (row.WeaponType == WeaponType::Shotgun) {
            // Each pellet rolls for itself, wherever it lands.
            EXPECT_LE(hurts.size(), static_cast<size_t>(row.Bullets));
            for (const double hurt : hurts) EXPECT_TRUE(OneOf(hurt, anywhere));
        } else if (row.WeaponType == WeaponType::Injecter) {
            // The jet strikes the enemy once, at the first of its parts that the sweep meets.
            ASSERT_EQ(hurts.size(), 1u);
            EXPECT_TRUE(OneOf(hurts.front(), anywhere));
        } else {
            // One hit on the body; the rocket and the exploding pistol spare the enemy that they strike from their
            // blast.
            ASSERT_EQ(hurts.size(), 1u);
            EXPECT_TRUE(OneOf(hurts.front(), onTheBody));
        }
        // Every shot, jet, blast or shattered bottle makes its noise; a swing makes none. How far it carries is the
        // radius of its row of the noise table: pistols 14 metres, rifles 16, shotguns 18, jets 8, the Gatling gun
        // and the launch of a rocket 20 and its blast 25, a shattered bottle 10.
        EXPECT_EQ(heard, !melee);
        const bool carriesAcrossTheHall = row.WeaponType == WeaponType::Rifle ||
                                          row.WeaponType == WeaponType::Shotgun ||
                                          row.WeaponType == WeaponType::SpecialWeapon;
        EXPECT_EQ(heardFar, carriesAcrossTheHall) << "heard " << kFarListenerMetres << " metres off";
        LevelCore::Ins().ResetEnemy();
        Step(2);
        if (melee) continue;

        // A shot spends the rounds of one shot from the magazine, never from the bag.
        const auto [afterShot, bagAfterShot] = spent;
        EXPECT_EQ(afterShot, std::max(0, magazine - row.BulletNum));
        EXPECT_EQ(bagAfterShot, bag);
        if (row.Template == "JiuPing") continue;

        // The reload fills the magazine from the bag: at once, or shell by shell until it is full. The rocket
        // launcher, emptied by its one round, has asked for it by itself.
        LowerTheWeapon();
        if (!data->IsMagazineFull()) {
            Player().Player_Reload();
            EXPECT_TRUE(Player().IsDoing(PlayerAction::Reload));
            Await("the reload", [] { return Player().IsDoing(PlayerAction::None); }, 15);
        }
        const int moved = std::min(bagAfterShot, data->GetMaxMagazine() - afterShot);
        EXPECT_EQ(data->magazine, afterShot + moved);
        EXPECT_EQ(BagCore::Ins().GetAmmoCount(row.BulletID), bagAfterShot - moved);
    }
    EXPECT_EQ(weapons, 22);
}

/// The effects of that template that are playing now.
std::vector<Handle<ParticleProxy>> Playing(const std::string& effect) {
    std::vector<Handle<ParticleProxy>> found;
    for (const Handle<ParticleProxy>& proxy : Scenes::FindAll<ParticleProxy>()) {
        if (proxy->GetObject().Name().starts_with(effect)) found.push_back(proxy);
    }
    return found;
}

TEST_F(WeaponsInHandTest, AnAutomaticFiresAtItsRateWhileHeldAndAPistolOnlyWhenLetGo) {
    // The M4A1's row fires 9 rounds a second; a round leaves at the first frame once 1/9 s has passed since the last.
    Player().LoadWeaponInstance(1020401);
    Await("the draw", [] { return Player().IsDoing(PlayerAction::None); }, 10);
    const WeaponData& rifle = Player().CurWeapon()->Data();
    const int full = rifle.magazine;
    Player().Player_Fire(true);
    for (int frame = 0; frame < 120 && rifle.magazine == full; ++frame) Step();
    ASSERT_EQ(rifle.magazine, full - 1);
    Advance(1);
    const int spent = full - rifle.magazine;
    Player().Player_Fire(false);
    Step(2);
    // The first round, then one for each whole 1/9 s of the second, give or take the frame that each waits for.
    EXPECT_LE(spent, 1 + 9);
    EXPECT_GE(spent, 1 + 7);
    EXPECT_EQ(full - rifle.magazine, spent) << "went on firing after the release";
    LowerTheWeapon();

    Player().LoadWeaponInstance(kGlock);
    Await("the draw", [] { return Player().IsDoing(PlayerAction::None); }, 10);
    const WeaponData& pistol = Player().CurWeapon()->Data();
    const int loaded = pistol.magazine;
    Player().Player_Fire(true);
    Advance(1);
    EXPECT_EQ(pistol.magazine, loaded) << "a pistol fires when the trigger is let go";
    Player().Player_Fire(false);
    Step(2);
    EXPECT_EQ(pistol.magazine, loaded - 1);
}

TEST_F(WeaponsInHandTest, AGunWithAnEmptyLookHoldsItsSlideBackFromTheLastRoundUntilItIsReloaded) {
    // Each such gun has an "Empty" twin of every unit of its hold, or a dry magazine would find nothing to play.
    std::vector<std::string> looks;
    for (const WeaponConfig& row : CfgCore::Configs().TbWeaponConfig.DataList()) {
        if (row.WeaponType == WeaponType::MeleeWeapon) continue;
        Player().LoadWeaponInstance(row.ID);
        const PlayerWeaponBase& gun = *Player().CurWeapon();
        if (!gun.haveEmptyStatus) continue;
        looks.push_back(row.Template);
        for (const auto& unit : Player().GetAnimUnits()) {
            if (unit->Data().groupName != gun.GetWeaponName() || unit->Name().ends_with("Empty")) continue;
            EXPECT_TRUE(Player().AnimModule().HaveAnim(unit->Name() + "Empty")) << unit->Name();
        }
    }
    EXPECT_THAT(looks, testing::IsSupersetOf({"Glock", "Jericho", "DesertEagle", "DesertEagle_1", "MP7", "M4A1"}));

    Player().LoadWeaponInstance(kGlock);
    Await("the draw", [] { return Player().IsDoing(PlayerAction::None); }, 10);
    WeaponData& glock = Player().CurWeapon()->Data();
    const Transform& slide = Player().CurWeapon()->GetObject().FindDescendant("Slide")->GetTransform();
    const float home = slide.LocalPosition().z;
    const auto playing = [] { return Player().AnimModule().GetCurPlayAnimUnit(0)->Name(); };
    constexpr float kLockedBack = 0.03f;
    Produce(4);
    AimAtTheBody();
    glock.magazine = 1;
    Player().Player_Fire(true);
    Await("the aim", [] { return Player().CurStatus() == PlayerStatus::Aim; });
    Player().Player_Fire(false);
    Await("the last round", [&] { return glock.magazine == 0; });
    EXPECT_EQ(playing(), "GlockFireEmpty");
    Advance(0.25f);
    EXPECT_LT(slide.LocalPosition().z, home - kLockedBack) << "the slide did not stay back after the last round";

    // The reload that the dry magazine calls for begins with the slide still back, and lets it go at its end.
    Await("the reload", [&] { return Player().IsDoing(PlayerAction::Reload); }, 2);
    EXPECT_EQ(playing(), "GlockReloadEmpty");
    Advance(0.4f);
    EXPECT_LT(slide.LocalPosition().z, home - kLockedBack);
    Screenshot("glock_empty_reload");
    // The bag holds fewer rounds than the magazine.
    Await("the reload", [&] { return !Player().IsDoing(PlayerAction::Reload); }, 5);
    EXPECT_EQ(glock.magazine, kRoundsInBag);
    Advance(0.5f);
    EXPECT_FALSE(playing().ends_with("Empty")) << playing();
    EXPECT_NEAR(slide.LocalPosition().z, home, 0.002f);
    LowerTheWeapon();

    // The UZI, held like a pistol, has no such look: its dry reload is its ordinary one.
    Player().LoadWeaponInstance(1020201);
    Await("the draw", [] { return Player().IsDoing(PlayerAction::None); }, 10);
    Player().CurWeapon()->Data().magazine = 0;
    Player().Player_Reload();
    Await("the reload", [&] { return Player().IsDoing(PlayerAction::Reload); }, 2);
    EXPECT_EQ(playing(), "UZIReload");
}

TEST_F(WeaponsInHandTest, GunsThatEjectThrowTheirCaseOutOfThePortAtEachShot) {
    // A revolver keeps its cases in the cylinder.
    const std::pair<int, const char*> guns[] = {
        {1010201, "AmmoEffect_Case"}, {1020401, "AmmoEffect_Case"}, {1030201, "AmmoEffect_Shell"}, {1010301, nullptr}};
    for (const auto& [id, effect] : guns) {
        SCOPED_TRACE(id);
        Player().LoadWeaponInstance(id);
        Await("the draw", [] { return Player().IsDoing(PlayerAction::None); }, 10);
        const WeaponData& data = Player().CurWeapon()->Data();
        const int before = data.magazine;
        const bool single = Player().CurWeapon()->IsWeaponSingleShoot();
        Player().Player_Fire(true);
        for (int frame = 0; frame < 120 && data.magazine == before; ++frame) {
            Step();
            if (single && Player().CurStatus() == PlayerStatus::Aim) break;
        }
        Player().Player_Fire(false);
        for (int frame = 0; frame < 60 && data.magazine == before; ++frame) Step();
        ASSERT_EQ(data.magazine, before - 1);

        if (!effect) {
            EXPECT_TRUE(Playing("AmmoEffect_").empty());
        } else {
            const Handle<SceneObject> port = Player().CurWeapon()->GetObject().FindDescendant("Port");
            ASSERT_TRUE(port);
            const std::vector<Handle<ParticleProxy>> cases = Playing(effect);
            ASSERT_EQ(cases.size(), 1u);
            EXPECT_TRUE(cases.front()->GetObject().IsInside(*port));
        }
        LowerTheWeapon();
    }
}

TEST_F(WeaponsInHandTest, ABlowAtAWallLeavesTheMarkOfItsWeaponThere) {
    // A wall a pace ahead, the enemy of the hall well outside the blow's reach.
    Spawn(R"({"name": "Plaster", "layer": "Wall", "position": [20, 1.5, 11.5], "BoxCollider": {"size": [3, 3, 0.2]}})");
    Step();
    const std::pair<int, const char*> blades[] = {
        {1050201, "MeleeEffect_Dent"}, {1050501, "MeleeEffect_Gash"}, {1050502, "MeleeEffect_Gash"}};
    for (const auto& [id, mark] : blades) {
        SCOPED_TRACE(mark);
        Player().LoadMeleeWeapon(id);
        const size_t before = Playing(mark).size();
        Player().Player_Melee(true);
        Step();
        Player().Player_Melee(false);
        Advance(1.5f);
        ASSERT_TRUE(Player().IsDoing(PlayerAction::None));
        const std::vector<Handle<ParticleProxy>> marks = Playing(mark);
        ASSERT_EQ(marks.size(), before + 1);
        // On the wall's face, turned out of it.
        const Transform& placed = marks.back()->GetTransform();
        EXPECT_NEAR(placed.Position().z, 11.39f, 0.02f);
        EXPECT_NEAR(glm::dot(placed.Forward(), Vector3(0, 0, -1)), 1, 1e-3);
        EXPECT_FALSE(marks.back()->GetObject().GetComponentsInChildren<Decal>().empty());
    }
    EXPECT_FALSE(Heard()) << "a blow makes no noise";
}

TEST_F(WeaponTemplatesTest, SpreadGrowsShotByShotUpToItsLimitAndASightSlowsIt) {
    Boot();
    constexpr int kGlock = 1010201;
    constexpr int kSight = kGlock * 10 + 3;  ///< Accuracy 0.25.
    constexpr Vector3 kAhead{0, 0, 1};
    // The Glock's row: Diffuse 0.25 0.25 0.375, DiffuseLimit 1.25. After a reset the next shot takes element 1.
    const struct {
        std::vector<int> parts;
        std::vector<float> spreads;
    } cases[] = {
        {{}, {0.25f, 0.625f, 1.0f, 1.25f, 1.25f}},
        {{kSight}, {0.1875f, 0.46875f, 0.75f, 1.03125f, 1.25f}},
    };
    for (const auto& [parts, spreads] : cases) {
        const WeaponCore::Weapon data = WeaponCore::Ins().GetWeaponData(kGlock);
        data->InitParts(parts);
        const Handle<SpreadProbe> probe = Spawn(R"({"name": "Probe"})")->AddComponent<SpreadProbe>();
        probe->Init(data, {});

        const auto first = probe->GetFireDir(true, kAhead);
        EXPECT_EQ(first.value, 1);
        EXPECT_EQ(first.direction, kAhead);
        for (const float spread : spreads) {
            const auto shot = probe->GetFireDir(false, kAhead);
            EXPECT_FLOAT_EQ(shot.value, spread);
            // Within the cone whose radius at 30 metres is the spread.
            const float degrees = glm::degrees(std::acos(std::clamp(glm::dot(shot.direction, kAhead), -1.0f, 1.0f)));
            EXPECT_LE(degrees, glm::degrees(std::atan2(spread, 30.0f)) + 0.01f);
        }
        EXPECT_EQ(probe->GetFireDir(true, kAhead).value, 1) << "a pause resets the run";
        EXPECT_FLOAT_EQ(probe->GetFireDir(false, kAhead).value, spreads.front());
        probe->PreRecycle();
        probe->GetObject().DestroyNow();
    }
}

}  // namespace
}  // namespace nf
