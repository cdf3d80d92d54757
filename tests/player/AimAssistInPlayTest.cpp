// The aim assist in the hospital's lobby, against the patient who waits there, at the settings that a new player has:
// aiming beside its chest draws the view on to it, and the hold ends with its life.
#include "framework/SettingCore.h"
#include "level/CameraCore.h"
#include "level/JourneyTest.h"
#include "player/AimAssistTarget.h"
#include "player/PlayerAimAssist.h"
#include "server/rules/Account.h"

namespace nf {
namespace {

class AimAssistInPlayTest : public JourneyTest {
protected:
    AimAssistInPlayTest() {
        server.Arrange(kAccount, [](server::Account& account) {
            account.GiveWeapon(kGun);
            account.GiveItem(kPistolRounds, 60);
        });
        ComeToAt(kArrival);
    }

    static PlayerInstance& Player() { return *PlayerCore::Ins().Player(); }
    static PlayerAimAssist& Assist() { return *Player().AimAssist(); }
    static Ray Aim() { return {EyePos(), Eye().GetTransform().Forward()}; }
    static const AimAssistTarget& TargetOf(const EnemyBase& enemy) {
        const Handle<AimAssistTarget> target = enemy.GetObject().GetComponentInChildren<AimAssistTarget>();
        if (!target) Fail("{} carries no aim target", enemy.Label());
        return *target;
    }
    /// Degrees between the line of aim and the way to the point.
    static float DegreesOff(Vector3 point) { return Angle(Eye().GetTransform().Forward(), point - EyePos()); }

    /// The lobby's patient, which has seen the player across the waiting room and comes for him, and the view raised on
    /// a point a hand's breadth to the side of its chest.
    EnemyBase& AimBesideThePatient() {
        EnemyBase& patient = Enemy(kLobbyPatient);
        const Vector3 stand = patient.GetTransform().Position() + Vector3(0, 0, -6);
        PlayerCore::Ins().PlayerTransport(stand, FromEuler({0, 0, 0}));
        patient.GetTransform().SetEuler({0, 180, 0});
        Await("the patient's fight", [&] { return patient.IsFighting(); }, 15);
        LookAt(TargetOf(patient).GetTransform().Position() + Vector3(0.3f, 0, 0), 0.5f);
        Tap(Controls().aimBtn);
        Await("the aim", [] { return Player().CurStatus() == PlayerStatus::Aim; }, 2);
        return patient;
    }
};

TEST_F(AimAssistInPlayTest, AimingBesideAFightingEnemyDrawsTheViewOnToItsChestUntilItDies) {
    ASSERT_EQ(SettingCore::Ins().GetAimAssistMode(), AimAssistMode::Soft);
    ASSERT_EQ(SettingCore::Ins().GetAimAssetRate(), 0.4f);
    EnemyBase& patient = AimBesideThePatient();
    const AimAssistTarget& chest = TargetOf(patient);
    const float before = chest.DistanceToCenter(Aim());
    ASSERT_GT(before, 0.15f) << "the aim was not beside the chest";
    ASSERT_LT(before, chest.magneticRadius);

    // With the thumbs off the screen, the view goes on to the chest of the patient as it comes, and stays on it. Each
    // frame it takes a share of the way, so it follows the walking chest a few centimetres behind.
    Step(45);
    EXPECT_EQ(Assist().Target().Get(), &chest);
    EXPECT_EQ(Assist().State(), AimAssistState::Enter);
    EXPECT_LT(chest.DistanceToCenter(Aim()), before / 3);
    EXPECT_LT(DegreesOff(chest.GetTransform().Position()), 1.5f);

    // Shots into the held chest, to the end; the first of them in a picture.
    for (int shot = 0; !patient.IsDead(); ++shot) {
        ASSERT_LT(shot, 20) << "the patient outlived twenty rounds";
        ASSERT_FALSE(PlayerCore::Ins().IsPlayerDead());
        const int trigger = touch.Press(TouchTarget(Controls().attackBtn));
        Step(6);
        touch.Release(trigger);
        // Once the muzzle's flash has gone, with the shot's damage still showing.
        Step(5);
        if (shot == 0) {
            EXPECT_EQ(Assist().Target().Get(), &chest);
            Screenshot("aim_assist_shot");
        }
        Step(5);
    }

    // The corpse falls, its chest with it, and the view, still aimed, lets it go: it stays where it was.
    Step(2);
    ASSERT_EQ(Player().CurStatus(), PlayerStatus::Aim);
    EXPECT_FALSE(Assist().Target());
    const Quaternion held = Eye().GetTransform().Rotation();
    const Vector3 fell = patient.GetObject().FindDescendant("Chest")->GetTransform().Position();
    Step(45);
    EXPECT_LT(patient.GetObject().FindDescendant("Chest")->GetTransform().Position().y, fell.y - 0.3f)
        << "the corpse did not fall";
    EXPECT_LT(Angle(Eye().GetTransform().Rotation(), held), 0.01f);
    EXPECT_EQ(Assist().AimRotateValue(), Vector2{});
    EXPECT_EQ(Assist().State(), AimAssistState::None);
}

TEST_F(AimAssistInPlayTest, WithTheSettingOffNothingDrawsTheAimInTheSameFight) {
    SettingCore::Ins().SetAimAssistMode(AimAssistMode::Close);
    EnemyBase& patient = AimBesideThePatient();
    const Quaternion aimed = Eye().GetTransform().Rotation();
    ASSERT_GT(TargetOf(patient).DistanceToCenter(Aim()), 0.15f);
    for (int frame = 0; frame < 45; ++frame) {
        Step();
        ASSERT_EQ(Assist().AimRotateValue(), Vector2{}) << frame;
        ASSERT_EQ(Assist().RotateRate(), 1) << frame;
    }
    EXPECT_FALSE(Assist().Target());
    EXPECT_LT(Angle(Eye().GetTransform().Rotation(), aimed), 0.01f);
}

}  // namespace
}  // namespace nf
