// The hospital's boss stands in the story's level, beside the step's layer of enemies: what the level asks of its
// enemies (a lesson's target, a noise, a call for help, the reset after a death) reaches both.
#include "config/EnemyRecords.h"
#include "level/JourneyTest.h"
#include "level/points/LevelEnemy.h"
#include "level/points/LevelPointKinds.h"
#include "server/rules/Account.h"

namespace nf {
namespace {

constexpr int kRoofEastSave = 10011400, kFirstForm = 10011352, kSecondForm = 10019003;
/// The ghost of the basement, in the third step's layer.
constexpr int kGhost = 11033301;

class RoofBossPointsTest : public JourneyTest {};

TEST_F(RoofBossPointsTest, TheBossesFormsAreAmongTheLevelsEnemiesBesideTheStepsLayer) {
    SkipTutorials();
    server.Arrange(kAccount, [](server::Account& account) {
        account.SetRevivePoint(kRoofEastSave);
        account.state.mutable_run()->set_progress(3);
    });
    LogIn();
    EnterGame();
    Settle();
    ASSERT_TRUE(LevelCore::Ins().CurEnemyLevel());

    LevelCore& level = LevelCore::Ins();
    EXPECT_TRUE(level.GetEnemy(kGhost)) << "the layer's";
    ASSERT_TRUE(level.GetEnemy(kFirstForm)) << "the story level's";
    EXPECT_TRUE(level.GetEnemy(kSecondForm));

    // Asleep, it is no one to call; woken, the level finds it where it stands.
    const Vector3 pad = level.GetEnemy(kFirstForm)->GetTransform().Position();
    const auto near = [&] { return level.GetEnemysByDistance(pad, 3); };
    EXPECT_TRUE(near().empty());
    level.GetEnemy(kFirstForm)->SelfMessage(PointAction::Show);
    Advance(0.1f);
    ASSERT_EQ(near().size(), 1u);
    EXPECT_EQ(near().front()->Config().Id, 30010);
}

}  // namespace
}  // namespace nf
