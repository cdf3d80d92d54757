// The objective's hint on the hospital's first floor, whose target often lies in a part of the floor that is not loaded
// while the player is far from it.
#include "ingame_ui/GameUIObjective.h"
#include "level/JourneyTest.h"
#include "level/LevelTip.h"

namespace nf {
namespace {

/// The office's key, on a trolley in the theatre, at the far side of the floor from the lobby.
constexpr int kOfficeKey = 10011163;
/// What says that the player has come through the street's door into the hospital.
constexpr int kStreetDoorUsed = 10011021;

class HintTest : public JourneyTest {
protected:
    HintTest() { ComeToAt(kLobbySave); }
};

// In the lobby, with the pistol taken, the objective is the office's key in the theatre, whose part of the floor is not
// loaded. The hint, paid for with an advertisement, marks it all the same, and keeps marking it on the way there.
TEST_F(HintTest, MarksATargetInAPartOfTheFloorThatIsNotLoaded) {
    LevelCore::Ins().CachePointStatus(kStreetDoorUsed, PointStatus::Off);
    LevelCore::Ins().CachePointStatus(kPistol, PointStatus::Destroy);
    Step();
    const LevelTipUnit* objective = LevelCore::Ins().GetCurTip();
    ASSERT_TRUE(objective);
    ASSERT_EQ(objective->mainTarget, kOfficeKey);
    ASSERT_FALSE(LevelCore::Ins().GetPoint(kOfficeKey)->IsLoaded()) << "the theatre is loaded from the lobby";

    GameUIObjective& hint = *Hud().objective;
    touch.Tap(TouchTarget(hint.helpBtn));
    Await("the hint's offer", [] { return IsShown("CommonADPopup/Confirm"); }, 5);
    touch.Tap("CommonADPopup/Confirm");
    Await("the hint", [&] { return hint.targetTip->IsShown() && !TimeTools::IsPause(); }, 30);
    Advance(1);
    Screenshot("hint-far-target");
    EXPECT_TRUE(hint.targetTip->IsShown());
    EXPECT_FALSE(IsShown(hint.helpBtn)) << "the hint is not offered again while it marks";
    const int metres = static_cast<int>(Flat(PlaceOf(kOfficeKey), Me()));
    EXPECT_THAT(TextOf("GameUI/TargetTip/Distance"), testing::StartsWith(fmt::format("{}M", metres)));

    // At the top of the west corridor, where the north of the floor is loaded: the marker goes on to the key itself.
    PlayerCore::Ins().PlayerTransport({9.75f, 0, 33.25f}, FromEuler({0, 90, 0}));
    Advance(1);
    EXPECT_TRUE(LevelCore::Ins().GetPoint(kOfficeKey)->IsLoaded());
    EXPECT_TRUE(hint.targetTip->IsShown());
}

// A phone shows its advertisement over the game, which stands still in the background meanwhile: an enemy at the
// player's side lands no blow while the hint is being paid for.
TEST_F(HintTest, TheFightStandsStillWhileTheHintsAdvertisementPlays) {
    LevelCore::Ins().CachePointStatus(kStreetDoorUsed, PointStatus::Off);
    LevelCore::Ins().CachePointStatus(kPistol, PointStatus::Destroy);
    EnemyBase& patient = Enemy(kLobbyPatient);
    const Vector3 at = Me() + PlayerCore::Ins().Player()->GetTransform().Forward() * 1.5f;
    patient.GetTransform().SetPosition(at);
    patient.GetTransform().SetEuler({0, YawOf(Me() - at), 0});
    Await("the patient's first blow", [] { return PlayerCore::Ins().PlayerAttr().Hp < 100; }, 10);

    GameUIObjective& hint = *Hud().objective;
    touch.Tap(TouchTarget(hint.helpBtn));
    Await("the hint's offer", [] { return IsShown("CommonADPopup/Confirm"); }, 5);
    touch.Tap("CommonADPopup/Confirm");
    Await("the advertisement", [] { return IsShown("Advertisement"); }, 2);
    const float health = PlayerCore::Ins().PlayerAttr().Hp;
    const Vector3 stood = patient.GetTransform().Position();
    while (IsShown("Advertisement")) {
        Step();
        ASSERT_EQ(PlayerCore::Ins().PlayerAttr().Hp, health) << "a blow landed during the advertisement";
        ASSERT_EQ(patient.GetTransform().Position(), stood) << "the patient moved during the advertisement";
    }
    Await("the hint", [&] { return hint.targetTip->IsShown() && !TimeTools::IsPause(); }, 5);
    Await("the fight going on", [&] { return PlayerCore::Ins().PlayerAttr().Hp < health; }, 10);
}

}  // namespace
}  // namespace nf
