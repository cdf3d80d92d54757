// The boiler room is built around the melee lesson: its dead man stands between the shutter and the pipe. Whichever
// way a newcomer comes in under the shutter, and however long they stay there, the lesson hands over the pipe before
// he can get at them.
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
};

class BoilerRoomTest : public JourneyTest, public testing::WithParamInterface<Way> {
protected:
    /// A newcomer who has learnt to crouch, and comes to by the bay's lantern.
    void ComeToTheBay() {
        server.Arrange(kAccount, [](server::Account& account) {
            for (const TeachName done : {TeachName::MoveRotateTeach, TeachName::RuningTeach, TeachName::CrouchTeach,
                                         TeachName::KaiChangTimeline}) {
                account.FinishTutorial(static_cast<int>(done));
            }
            account.SetRevivePoint(kBayRevivePoint);
        });
        LogIn();
        EnterGame();
        Settle();
    }

    static bool Hurt() { return !PlayerCore::Ins().PlayerAttr().IsFullHp(); }
};

TEST_P(BoilerRoomTest, TheMeleeLessonComesBeforeTheDeadManCanStrike) {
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
    Ways, BoilerRoomTest,
    testing::Values(Way{"straight in", {{49.5f, 0, -83.6f}}, 0},
                    // Half way under the shutter, and a long look round the room before going on.
                    Way{"a long look from under the shutter", {{49.5f, 0, -85.05f}}, 12},
                    // In under the shutter and along the wall, away from the table and its pipe.
                    Way{"along the wall", {{49.5f, 0, -85.05f}, {48.9f, 0, -84.75f}, {46, 0, -84.75f}}, 8}),
    [](const testing::TestParamInfo<Way>& info) {
        std::string name = info.param.name;
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    });

}  // namespace
}  // namespace nf
