// The player among the things of a level that answer them: the display's marks, a lesson's mask, and an enemy that
// they walk into.

#include "config/EnemyRecords.h"
#include "enemies/EnemyBase.h"
#include "engine/core/Enums.h"
#include "framework/EventKey.h"
#include "framework/EventTool.h"
#include "ingame_ui/tutorials/TeachMaskUI.h"
#include "ingame_ui/tutorials/TeachName.h"
#include "level/points/LevelPointKinds.h"
#include "player/PlayerBuff.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "server/rules/Account.h"
#include "support/GameTest.h"

namespace nf {
namespace {

/// A walking dead man.
constexpr int kEnemy = 10010;

/// In the test level's hall, with every lesson of the display behind them, so that nothing holds the game.
class PlayerInTheLevelTest : public GameTest {
protected:
    void SetUp() override {
        server.Arrange(kAccount, [](server::Account& account) {
            for (const TeachName lesson :
                 {TeachName::MoveRotateTeach, TeachName::RuningTeach, TeachName::ShotTeach, TeachName::MeleeAttackTeach,
                  TeachName::TakePillTeach, TeachName::FireCrouchTeach}) {
                account.FinishTutorial(static_cast<int>(lesson));
            }
        });
        LogIn();
        EnterGame(true);
        Core().PlayerTransport(kStand, FromEuler({0, 0, 0}));
        Await("the hands", [] { return Player().IsDoing(PlayerAction::None); });
    }

    static PlayerCore& Core() { return PlayerCore::Ins(); }
    static PlayerInstance& Player() { return *Core().Player(); }

    /// An enemy `metres` ahead of the player, with its back to them.
    Handle<EnemyBase> Produce(float metres) {
        const Handle<SceneObject> place = SceneObject::Create("Standing");
        place->GetTransform().SetPosition(kStand + Vector3(0, 0, metres));
        const Handle<LevelPointEnemy> point = place->AddComponent<LevelPointEnemy>();
        point->enemyId = kEnemy;
        const Handle<EnemyBase> enemy =
            Spawn(fmt::format(R"({{"extends": "Prefab/Enemy/{}"}})", NameOf(static_cast<EnemyClass>(kEnemy))))
                ->GetComponent<EnemyBase>();
        enemy->OnProduced(*point);
        Step(2);
        return enemy;
    }

    static constexpr Vector3 kStand{20, 0, 10};
};

TEST_F(PlayerInTheLevelTest, EachDebuffShowsItsMarkForAsLongAsItLasts) {
    const std::pair<PlayerBuffType, const char*> marks[] = {{PlayerBuffType::Debuff_Fire, "GameUI/Burning"},
                                                            {PlayerBuffType::Debuff_Poison, "GameUI/Poisoned"},
                                                            {PlayerBuffType::Debuff_Electric, "GameUI/Paralysed"}};
    for (const auto& [type, mark] : marks) {
        SCOPED_TRACE(mark);
        EXPECT_FALSE(IsShown(mark));
        Core().AddBuff(type, 1, 0.001f, 0);
        Step();
        EXPECT_TRUE(IsShown(mark));
        Advance(3);
        EXPECT_FALSE(Core().ContainsBuff(type));
        EXPECT_FALSE(IsShown(mark)) << "the mark outlived its debuff";
    }

    // Boarding a boat or a revive takes them all off at once.
    for (const auto& [type, mark] : marks) Core().AddBuff(type, 10, 0.001f, 0);
    Step();
    for (const auto& [type, mark] : marks) EXPECT_TRUE(IsShown(mark)) << mark;
    Core().ForceRemoveAllBuff();
    Step();
    for (const auto& [type, mark] : marks) EXPECT_FALSE(IsShown(mark)) << mark;
}

TEST_F(PlayerInTheLevelTest, ALessonsMaskHoldsThePlayerStillUntilItIsSeeThrough) {
    TeachMaskUI& mask = *TeachMaskUI::Instance();
    mask.OpenMask();
    Core().MoveInput({0, 1});
    EXPECT_EQ(Core().MoveDir(), Vector2()) << "walked under the mask";

    // A lesson that lets the player walk clears the mask and keeps it.
    mask.SetAlpha(0);
    Core().MoveInput({0, 1});
    EXPECT_EQ(Core().MoveDir(), Vector2(0, 1));

    mask.CloseMask();
    Core().MoveInput({1, 0});
    EXPECT_EQ(Core().MoveDir(), Vector2(1, 0));
}

TEST_F(PlayerInTheLevelTest, WalkingIntoAnEnemyFromBehindStartsItsFight) {
    const Handle<EnemyBase> enemy = Produce(3);
    std::vector<EnterFightWay> ways;
    EventTool::Reg(EventKey::OnEnemyEnterFight,
                   Action<Handle<EnemyBase>, EnterFightWay>::Unowned(
                       [&](Handle<EnemyBase>, EnterFightWay way) { ways.push_back(way); }));
    // Crouched, so that the steps are too quiet to turn it round before the bump.
    Core().PlayerCtrl()->Crouch(true);
    Advance(0.5f);
    ASSERT_EQ(enemy->EnemyStateEnum(), EnemyState::Idle);

    Core().MoveInput({0, 1});
    for (int frame = 0; frame < 600 && enemy->EnemyStateEnum() == EnemyState::Idle; ++frame) Step();
    Core().MoveInput({});
    ASSERT_EQ(enemy->EnemyStateEnum(), EnemyState::Fight);
    Vector3 apart = enemy->GetTransform().Position() - Core().GetPlayerPos();
    apart.y = 0;
    EXPECT_LT(glm::length(apart), 1.0f) << "it turned to fight before they met";
    EXPECT_EQ(ways, std::vector{EnterFightWay::FindValueMax});
    EXPECT_FLOAT_EQ(enemy->CurAlert(), 1);
}

}  // namespace
}  // namespace nf
