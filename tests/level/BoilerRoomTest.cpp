// The boiler room is built around the melee lesson: its dead man stands between the shutter and the pipe. Whichever
// way a newcomer comes in under the shutter, and however long they stay there, the lesson hands over the pipe before
// he can get at them. Crawling under the shutter, the view stays clear of it.
#include "ingame_ui/tutorials/TeachBase.h"
#include "level/JourneyTest.h"
#include "player/PlayerAttr.h"
#include "player/PlayerCharacterCtrl.h"

namespace nf {
namespace {

constexpr int kBayRevivePoint = 10011004, kStoker = 11013075;

/// A way into the room from the bay, crouched, and how long the player stands still at its end.
struct Way {
    const char* name;
    std::vector<Vector3> places;
    float lingerSeconds;
    /// Whether the player stands up once past the first place.
    bool standsUp = false;
};

class BoilerRoomTest : public JourneyTest {
protected:
    /// A newcomer who has learnt to crouch, and whatever else is given, and comes to by the bay's lantern.
    void ComeToTheBay(std::initializer_list<TeachName> alsoLearnt = {}) {
        std::vector<TeachName> learnt{TeachName::MoveRotateTeach, TeachName::RuningTeach, TeachName::CrouchTeach,
                                      TeachName::KaiChangTimeline};
        learnt.insert(learnt.end(), alsoLearnt);
        server.Arrange(kAccount, [learnt](server::Account& account) {
            for (const TeachName done : learnt) account.FinishTutorial(static_cast<int>(done));
            account.SetRevivePoint(kBayRevivePoint);
        });
        LogIn();
        EnterGame();
        Settle();
    }

    static bool Hurt() { return !PlayerCore::Ins().PlayerAttr().IsFullHp(); }
};

TEST_F(BoilerRoomTest, CrawlingUnderTheShutterTheViewKeepsClearOfIt) {
    ComeToTheBay({TeachName::MeleeAttackTeach, TeachName::TakePillTeach});
    Walk({{49.5f, 0, -86.4f}});
    Tap(Controls().crouchBtn);
    Face({49.5f, 0, -80});

    // What lies within a span of the eye fills the view: the underside of the shutter's rail, right overhead, would
    // be a wedge across the top of it rather than a bar.
    constexpr float kSpan = 0.25f;
    const auto near = [] {
        std::array<Handle<Collider>, 4> found;
        return Physics::OverlapSphere(Eye().GetTransform().Position(), kSpan, LayerTools::EnemyViewObstacleMask, found,
                                      Triggers::Ignore);
    };
    const int stick = touch.Press(Controls().JoystickRepositionable);
    touch.MoveBy(stick, {0, 40});
    float nearest = 0;
    for (int frame = 0; frame < 600 && Me().z < -84.2f; ++frame) {
        Step();
        if (near() > 0) {
            nearest = Me().z;
            break;
        }
    }
    touch.Release(stick);
    EXPECT_EQ(nearest, 0) << "something came within a span of the eye at z " << nearest;
    EXPECT_GT(Me().z, -84.4f) << "the crawl stopped short";

    // Back under the shutter's middle, looking along it, as the newcomer who saw a flat orange wedge there did.
    StrollTo({49.5f, 0, -85.05f}, 0.1f);
    LookAt(EyePos() + Vector3(-5, 0, 0), 3);
    Step(10);
    EXPECT_EQ(near(), 0);
    Screenshot("boiler-under-the-shutter");
}

class BoilerRoomWaysTest : public BoilerRoomTest, public testing::WithParamInterface<Way> {};

TEST_P(BoilerRoomWaysTest, TheMeleeLessonComesBeforeTheDeadManCanStrike) {
    const Way& way = GetParam();
    ComeToTheBay();
    Walk({{49.5f, 0, -87.6f}});
    Tap(Controls().crouchBtn);
    ASSERT_TRUE(PlayerCore::Ins().Player()->CharacterCtrl()->IsCrouching());

    bool begun = false;
    for (const Vector3& place : way.places) {
        if (!StrollTo(place, 0.2f)) {
            begun = true;
            break;
        }
        if (way.standsUp && &place == &way.places.front()) Tap(Controls().crouchBtn);
    }
    // Standing about, the player would be seen from the boilers.
    if (!begun) begun = StepUntil([] { return AnyLesson() || Hurt(); }, way.lingerSeconds) && AnyLesson();
    if (!begun) begun = StrollTo({49.5f, 0, -82.6f}, 0.2f) == false;
    ASSERT_TRUE(begun) << way.name << ": no lesson on the way in";
    ASSERT_TRUE(Teaching(TeachName::MeleeAttackTeach))
        << way.name << ": " << TeachNameText(TeachCore::Ins().CurTeaching()->teachName()) << " came first";
    EXPECT_FALSE(Hurt()) << way.name << ": struck before the lesson";
    EXPECT_EQ(Enemy(kStoker).EnemyStateEnum(), EnemyState::Idle) << way.name << ": he had noticed the player";

    Await("the melee prompt",
          [] { return Controls().meleeBtn->GetObject().Parent().Get() == &TeachMaskUI::Instance()->GetObject(); });
    EXPECT_FALSE(Hurt()) << way.name << ": struck while the lesson went on";
    Press(Controls().meleeBtn);
    ExpectLearnt(TeachName::MeleeAttackTeach);
    EXPECT_TRUE(WeaponCore::Ins().GetWeaponData(1050201)->Level() > 0);
    EXPECT_FALSE(IsDead(kStoker));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, BoilerRoomWaysTest,
    testing::Values(Way{"straight in", {{49.5f, 0, -83.6f}}, 0},
                    // Half way under the shutter, and a long look round the room before going on.
                    Way{"a long look from under the shutter", {{49.5f, 0, -85.05f}}, 12},
                    // In under the shutter and along the wall, away from the table and its pipe.
                    Way{"along the wall", {{49.5f, 0, -85.05f}, {48.9f, 0, -84.75f}, {46, 0, -84.75f}}, 8},
                    // Up on their feet just past the shutter, inside the room, looking round it.
                    Way{"standing just inside", {{49.5f, 0, -85.05f}, {49.5f, 0, -84.5f}}, 12, true}),
    [](const testing::TestParamInfo<Way>& info) {
        std::string name = info.param.name;
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    });

}  // namespace
}  // namespace nf
