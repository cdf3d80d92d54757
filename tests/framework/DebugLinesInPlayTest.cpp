// The developer aids in play. With the developer setting that each boot reads, every waking enemy draws its view cone
// on the floor at its feet, and while the player aims, the aim assist draws its zones round each target; in a player's
// game nothing is kept. A picture of the lines goes to build/screens/debug-lines.png.
#include "config/Tables.h"
#include "enemies/EnemyBase.h"
#include "enemies/modules/EnemyEyeModule.h"
#include "engine/render/DebugLines.h"
#include "engine/storage/Preferences.h"
#include "framework/CfgCore.h"
#include "framework/GameInit.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UIBtnBase.h"
#include "ingame_ui/GameUI.h"
#include "ingame_ui/GameUIControls.h"
#include "level/LevelCore.h"
#include "level/TheLevel.h"
#include "level/points/LevelPointKinds.h"
#include "server/rules/Account.h"
#include "support/GameTest.h"

namespace nf {
namespace {

/// The night round's ward, where a crowd stands about.
constexpr int kNightRound = 101, kPistol = 1010201;

class DebugLinesInPlayTest : public GameTest {
protected:
    DebugLinesInPlayTest() {
        SkipTutorials();
        server.Arrange(kAccount, [](server::Account& account) {
            account.GiveWeapon(kPistol);
            account.Equip(kPistol);
        });
    }

    void PlayTheNightRound() {
        LogIn();
        EnterGame(true);
        Step(3);
        const ChallengeConfig& row = CfgCore::Configs().TbChallengeConfig.Get(kNightRound);
        LevelCore::Ins().StartChallenge(row);
        Await("the ward", [level = row.LevelID / 10000] {
            const Handle<TheLevel> current = LevelCore::Ins().CurLevel();
            return current && current->LevelId() == level && !LoadingUI::IsOpen();
        });
        Settle();
    }

    static std::vector<Handle<EnemyBase>> Living() {
        std::vector<Handle<EnemyBase>> living;
        for (const Handle<LevelPointEnemy>& point : LevelCore::Ins().CurLevel()->AllEnemies()) {
            const Handle<EnemyBase> enemy = point ? point->Instance<EnemyBase>() : nullptr;
            if (enemy && !enemy->IsDead()) living.push_back(enemy);
        }
        return living;
    }

    /// Whether some line of the last frame starts at the enemy's feet, as its cone's first radius does.
    static bool ConeAtTheFeetOf(const EnemyBase& enemy) {
        const Vector3 feet = enemy.GetTransform().Position();
        return std::ranges::any_of(DebugLines::Lines(), [feet](const DebugLines::Line& line) {
            return std::hypot(line.from.x - feet.x, line.from.z - feet.z) < 0.05f &&
                   std::abs(line.from.y - feet.y) < 0.2f;
        });
    }
};

TEST_F(DebugLinesInPlayTest, WithTheDeveloperSettingEnemiesShowTheirConesAndTheAimAssistItsZones) {
    PlayTheNightRound();
    ASSERT_FALSE(Living().empty());
    EXPECT_TRUE(DebugLines::Lines().empty()) << "a player's game keeps lines";

    Preferences::SetInt(GameInit::kDebugLinesKey, 1);
    Relaunch();
    PlayTheNightRound();
    Step();
    const std::vector<Handle<EnemyBase>> living = Living();
    for (const Handle<EnemyBase>& enemy : living) {
        // The range's dummies notice nothing, and have no cone.
        const bool sees = !dynamic_cast<const MuZhuangGuaiEyeModule*>(enemy->EyeModule.Get());
        EXPECT_EQ(ConeAtTheFeetOf(*enemy), sees) << enemy->Config().Id;
    }

    const size_t resting = DebugLines::Lines().size();
    touch.Tap(GameUI::Get()->controls->aimBtn);
    Advance(0.5f);
    EXPECT_GT(DebugLines::Lines().size(), resting) << "the aim assist's zones";
    Screenshot("debug-lines");
}

}  // namespace
}  // namespace nf
