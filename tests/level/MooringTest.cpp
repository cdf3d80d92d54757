// A mooring circle met at full ahead with the keys, as on the desktop: the boat does not run on while the player
// answers the question that it asked, nor under the bag that a dry pump opens for the fuel, and the throttle key that
// goes down as the question comes up is not lost.
#include "app/DesktopFingers.h"
#include "engine/input/Input.h"
#include "engine/scene/Transform.h"
#include "ingame_ui/GameUI.h"
#include "ingame_ui/GameUIBoat.h"
#include "level/JourneyTest.h"
#include "level/gears/Boats.h"

namespace nf {
namespace {

constexpr int kLandingFuel = 10011460, kWharfA = 10011451, kWharfB = 10011452;
/// How far from the middle of the mooring the boat's hull first touches its circle.
constexpr float kAtTheCircle = 7;

class MooringTest : public JourneyTest {
protected:
    static Wharf_Gear& Wharf(int pointId) {
        const Handle<Wharf_Gear> wharf = LevelCore::Ins().GetPoint(pointId)->Instance<Wharf_Gear>();
        if (!wharf) Fail("wharf {} is not loaded", pointId);
        return *wharf;
    }
    static Vector3 MooringOf(int pointId) { return Wharf(pointId).BoatPos()->Position(); }
    static const GameUIBoatControl& Throttle() { return *GameUI::Get()->boatControl; }

    /// Ashore with the landing's can, whose share goes into wharf A's pump, and aboard at wharf A; from then on the
    /// keys drive the boat.
    void Aboard() {
        ArrangeAshore();
        PickUp(kLandingFuel);
        Use(kWharfA);
        Await("the bag", [] { return IsShown("BagUI/Use") && BagIsDrawn(); }, 5);
        touch.Tap("BagUI/Use");
        Await("the pump", [] { return StatusOf(kWharfA) == PointStatus::On; }, 5 + serverSlack);
        Settle();
        Use(kWharfA);
        Await("the boat", [] { return PlayerCore::Ins().IsInBoat() && !Wharf(kWharfA).IsBusy(); }, 10 + serverSlack);
        Engine::Get<DesktopFingers>();
        Step(2);
    }

    /// Puts the boat out on the water before wharf B, at rest, its bow to the circle.
    void OffWharfB(float metres) {
        const Vector3 mooring = MooringOf(kWharfB);
        Vector3 out = mooring - Wharf(kWharfB).GetTransform().Position();
        out.y = 0;
        out = glm::normalize(out);
        PlayerCore::Ins().PlayerTransport(mooring + out * metres, LookRotation(-out));
        Step(2);
    }

    void Press(Key key) {
        InputFeed::SetKey(key, true);
        Step();
        InputFeed::SetKey(key, false);
        Step();
    }

    /// W, and full ahead into the circle; S goes down in the very frame that the circle holds the game to ask.
    void RunInWithSAsTheQuestionComes() {
        Press(Key::W);
        ASSERT_EQ(Throttle().NormalizedValue(), 1);
        ASSERT_TRUE(StepUntil([] { return TimeTools::IsPause(); }, 6)) << "no question by " << Me().x << "," << Me().z;
        EXPECT_LT(Flat(Me(), MooringOf(kWharfB)), kAtTheCircle);
        Press(Key::S);
        Await("the question", [] { return IsShown("CommonTextPopup/Confirm"); }, 5);
        // Faded in, as the player reads it; the game stands still meanwhile.
        Advance(0.5f);
        Screenshot("island-mooring-question");
    }
};

TEST_F(MooringTest, TheBoatWaitsOnTheAnswerAndTheThrottleKeyPressedAsTheQuestionCameIsKept) {
    Aboard();

    // A no, with the S that went down as the question came: the boat stops, a little beyond the circle, as a
    // throttle pulled back there stops it.
    OffWharfB(24);
    RunInWithSAsTheQuestionComes();
    Tap("CommonTextPopup/Cancel");
    Step(2);
    EXPECT_EQ(Throttle().NormalizedValue(), 0) << "the S was lost";
    Advance(4);
    EXPECT_LT(Flat(Me(), MooringOf(kWharfB)), 10) << "ran on to " << Me().x << "," << Me().z;
    EXPECT_TRUE(PlayerCore::Ins().IsInBoat());
    EXPECT_EQ(StatusOf(kWharfB), PointStatus::Lock);

    // A yes at the dry pump: the boat lies at the mooring under the bag, however long the player looks at it, and
    // is still there, at a stop, once the fuel has gone in; the circle then asks again, and a yes goes ashore.
    OffWharfB(24);
    RunInWithSAsTheQuestionComes();
    Tap("CommonTextPopup/Confirm");
    Await("the bag", [] { return IsShown("BagUI/Use") && BagIsDrawn(); }, 5);
    const Vector3 moored = Me();
    Advance(3);
    EXPECT_LT(Flat(Me(), moored), 0.01f) << "ran on under the bag";
    touch.Tap("BagUI/Use");
    Await("the pump", [] { return StatusOf(kWharfB) == PointStatus::On; }, 5 + serverSlack);
    Await("the question again", [] { return IsShown("CommonTextPopup/Confirm"); }, 5);
    EXPECT_EQ(Throttle().NormalizedValue(), 0);
    EXPECT_LT(Flat(Me(), moored), 0.05f) << "ran on to " << Me().x << "," << Me().z;
    Advance(0.5f);
    Screenshot("island-mooring-fuelled");
    Tap("CommonTextPopup/Confirm");
    Await("the quay", [] { return !PlayerCore::Ins().IsInBoat() && !UILocker::IsUILocked(); }, 10);
    EXPECT_LT(Flat(Me(), Wharf(kWharfB).ShorePos()->Position()), 0.5f);
}

}  // namespace
}  // namespace nf
