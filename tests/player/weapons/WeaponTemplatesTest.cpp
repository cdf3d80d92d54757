// Every weapon of the weapon table, from its template: what kind of model it is, how it fires, and how it reloads.

#include "config/Tables.h"
#include "framework/CfgCore.h"
#include "player/weapons/PlayerWeaponBase.h"
#include "server/rules/Account.h"
#include "services/BagCore.h"
#include "services/WeaponCore.h"
#include "support/GameTest.h"

namespace nf {
namespace {

/// Rounds of each kind in the bag.
constexpr int kRoundsInBag = 7;
constexpr int kAmmunition[] = {50501, 50502, 50503, 50504, 50505, 50506, 50507};

class WeaponTemplatesTest : public GameTest {};

/// Opens the spread of a shot to the test.
class SpreadProbe : public PlayerWeaponBase {
public:
    using PlayerWeaponBase::GetFireDir;
};

TEST_F(WeaponTemplatesTest, EveryWeaponIsDrawnFiresByItsTypeAndReloadsFromTheBag) {
    server.Arrange(kAccount, [](server::Account& account) {
        for (const int ammunition : kAmmunition) account.GiveItem(ammunition, kRoundsInBag);
    });
    LogIn();

    int weapons = 0;
    for (const WeaponConfig& row : CfgCore::Configs().TbWeaponConfig.DataList()) {
        SCOPED_TRACE(row.Template);
        ++weapons;
        const auto object = Assets::Load<Template>("Prefab/Weapons/" + row.Template)->Instantiate();
        const Handle<PlayerWeaponBase> weapon = object->GetComponent<PlayerWeaponBase>();
        ASSERT_TRUE(weapon);
        const WeaponCore::Weapon data = WeaponCore::Ins().GetWeaponData(row.ID);
        weapon->Init(data, {});

        // A variant has the model and the hand animations of its plain twin.
        const std::string twin = row.Template.substr(0, row.Template.find('_'));
        EXPECT_EQ(weapon->GetWeaponName(), twin == "HaiDaoWanDao" ? "WanDao" : twin);
        const bool singleShot = row.WeaponType == WeaponType::Pistol || row.WeaponType == WeaponType::Shotgun ||
                                row.WeaponType == WeaponType::Thrower || row.Template == "RPG";
        EXPECT_EQ(weapon->IsWeaponSingleShoot(), singleShot);
        EXPECT_FLOAT_EQ(weapon->GetFinalShootSpeed(), row.Speed);
        EXPECT_FLOAT_EQ(weapon->GetFinalShootDistance(), row.ShootingDistance);

        if (row.BulletID != 0) {
            // From an empty magazine: the shotguns that load shell by shell take one round a step, the rest fill up.
            data->magazine = 0;
            const int before = BagCore::Ins().GetAmmoCount(row.BulletID);
            weapon->ReloadOver();
            const int loaded = weapon->LoadsShellByShell() ? 1 : std::min(before, data->GetMaxMagazine());
            EXPECT_EQ(data->magazine, loaded);
            EXPECT_EQ(BagCore::Ins().GetAmmoCount(row.BulletID), before - loaded);
            EXPECT_EQ(weapon->IsLoaded(), loaded == data->GetMaxMagazine());
        }
        weapon->PreRecycle();
        object->DestroyNow();
    }
    EXPECT_EQ(weapons, 22);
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
