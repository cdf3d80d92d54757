// What a newcomer meets on coming into the hospital from the street, played by touches: whatever the street has left
// of them, the pistol's lesson and the lobby's patient that it is built around must not kill them.
#include "level/JourneyTest.h"
#include "player/PlayerAttr.h"
#include "server/rules/Account.h"

namespace nf {
namespace {

/// The pill beside the lobby's doors.
constexpr int kVestibulePill = 10011720;
/// Done on the street, the pill's among them: the street's fights have used the pill that its lesson gave.
constexpr std::array kStreetLessons{
    TeachName::KaiChangTimeline, TeachName::MoveRotateTeach, TeachName::RuningTeach,   TeachName::CrouchTeach,
    TeachName::MeleeAttackTeach, TeachName::AssMonsterTeach, TeachName::TakePillTeach, TeachName::TipTeach};

class FirstHourTest : public JourneyTest {};

TEST_F(FirstHourTest, OneWhoComesInHalfDeadWithNoPillFindsOneOnTheWayAndOutlivesThePistolsLesson) {
    server.Arrange(kAccount, [](server::Account& account) {
        account.SetRevivePoint(kArrival);
        for (const TeachName lesson : kStreetLessons) account.FinishTutorial(static_cast<int>(lesson));
    });
    Boot();
    LogInAndPlay();
    ASSERT_EQ(BagCore::Ins().GetItemNum(ItemId::Pill), 0);
    PlayerAttr& health = PlayerCore::Ins().PlayerAttr();
    health.ChangeHP(-health.HpMax / 2);

    // In view as the player comes in, facing the lobby's doors.
    const Vector3 pill = LookPlaceOf(kVestibulePill);
    const Vector3 onScreen = Eye().WorldToScreenPoint(pill);
    EXPECT_GT(onScreen.z, 0);
    EXPECT_TRUE(Rect({0, 0}, Screen::Size()).Contains(Vector2(onScreen))) << onScreen.x << "," << onScreen.y;
    Screenshot("firsthour-vestibule");

    WalkInSightOf(pill);
    PickUp(kVestibulePill);
    EXPECT_EQ(BagCore::Ins().GetItemNum(ItemId::Pill), 1);
    server.Arrange(kAccount, [](server::Account& account) { EXPECT_EQ(account.Count(ItemId::Pill), 1); });

    GoToTheReceptionDesk(false);
    TakeThePistol(false);
    // The patient comes at the shot; the pill is there for the fight.
    Kill(kLobbyPatient, {.pills = 1});
    EXPECT_FALSE(PlayerCore::Ins().IsPlayerDead());
}

}  // namespace
}  // namespace nf
