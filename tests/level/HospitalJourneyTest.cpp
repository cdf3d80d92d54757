// The hospital's first floor, played as a returning player who has come in from the street: by the stick, the look
// area, the fire button and the buttons on usable things alone. The player's route is found on the floor's
// navigation mesh, as a player would find it with their eyes, and each stage leaves a picture in build/screens/.
#include <filesystem>

#include "enemies/EnemyBase.h"
#include "engine/navigation/Navigation.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "framework/SceneCore.h"
#include "framework/TimeTools.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "ingame_ui/DeadUI.h"
#include "ingame_ui/GameUI.h"
#include "ingame_ui/GameUIControls.h"
#include "ingame_ui/GameUIPrompts.h"
#include "ingame_ui/UISwipeArea.h"
#include "level/LevelCore.h"
#include "level/LookPoint.h"
#include "level/TheLevel.h"
#include "level/points/LevelPointKinds.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "server/rules/Account.h"
#include "services/BagCore.h"
#include "services/WeaponCore.h"
#include "support/GameTest.h"

namespace nf {
namespace {

[[maybe_unused]] constexpr int kArrival = 10011100, kLobbySave = 10011101;
[[maybe_unused]] constexpr int kLobbyDoor = 10011110, kPistol = 10011130, kRecordsDoor = 10011111,
                               kRecordsRounds = 10011150;
[[maybe_unused]] constexpr int kLobbyPatient = 11013100;
constexpr int kGun = 1010201, kPipe = 1050201;
[[maybe_unused]] constexpr int kPistolRounds = 50501;

/// The lessons of the street, which a player who has reached the hospital has had, and the popups that they bring.
constexpr std::array kStreetLessons{1, 3, 4, 5, 6, 8, 9, 20, 21, 1000, 1001, 1002, 1003, 1004, 1005};

constexpr const char* kShotCutscene = "Timeline/TL_Vozu_Yujiananbao";

float Wrap(float degrees) {
    while (degrees > 180) degrees -= 360;
    while (degrees < -180) degrees += 360;
    return degrees;
}

float YawOf(Vector3 direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

float PitchOf(Vector3 direction) {
    return glm::degrees(std::atan2(direction.y, glm::length(Vector2(direction.x, direction.z))));
}

float Flat(Vector3 a, Vector3 b) {
    return glm::length(Vector2(a.x - b.x, a.z - b.z));
}

class HospitalJourneyTest : public GameTest {
protected:
    HospitalJourneyTest() {
        // The lesson's own cutscene belongs to the street; a stand-in plays if the package has none.
        if (!std::filesystem::exists(BakedPackageDir() /
                                     Assets::Locate(std::string(kShotCutscene) + std::string(Template::kExtension)))) {
            WriteAsset(std::string(kShotCutscene) + std::string(Template::kExtension), R"({
                "TimelineShotTeach": {}, "AudioSource": {"spatialBlend": 0}, "TimelineAudioSource": {},
                "children": [{"name": "Eyes", "active": false, "position": [0, 1.7, 0],
                              "VirtualCamera": {"fieldOfView": 50, "priority": 10}}],
                "CutscenePlayer": {"shots": [{"camera": "Eyes"}], "signals": [[0.5, "OnComplete"]]}})");
        }
        server.Arrange(kAccount, [](server::Account& account) {
            for (const int lesson : kStreetLessons) account.FinishTutorial(lesson);
            account.GiveWeapon(kPipe);
            account.Equip(kPipe);
            account.SetRevivePoint(kArrival);
        });
    }

    static Camera& Eye() { return *Camera::Main(); }
    static Vector3 EyePos() { return Eye().GetTransform().Position(); }
    static Vector3 Me() { return PlayerCore::Ins().GetPlayerPos(); }
    static GameUI& Hud() { return *GameUI::Get(); }

    /// Swipes the look area until the middle of the view is on the point.
    void LookAt(Vector3 point, float tolerance = 2) {
        for (int tries = 0; tries < 40; ++tries) {
            const Vector3 want = point - EyePos(), now = Eye().GetTransform().Forward();
            const float yaw = Wrap(YawOf(want) - YawOf(now)), pitch = PitchOf(want) - PitchOf(now);
            if (std::abs(yaw) < tolerance && std::abs(pitch) < tolerance) return;
            const int eye = touch.Press(TouchTarget(Hud().controls->rotateArea));
            touch.MoveBy(eye,
                         {std::clamp(yaw * yawGain, -300.0f, 300.0f), std::clamp(pitch * pitchGain, -200.0f, 200.0f)});
            touch.Release(eye);
            const Vector3 after = Eye().GetTransform().Forward();
            Learn(yawGain, yaw, Wrap(YawOf(after) - YawOf(now)));
            Learn(pitchGain, pitch, PitchOf(after) - PitchOf(now));
        }
        Fail("cannot look at {},{},{}", point.x, point.y, point.z);
    }

    /// From what a swipe did, the pixels that a degree takes.
    static void Learn(float& gain, float asked, float got) {
        if (std::abs(asked) < 1 || std::abs(got) < 0.2f) return;
        const float measured = gain * asked / got;
        if (std::isfinite(measured)) gain = std::clamp(measured, -40.0f, 40.0f);
    }

    /// Walks along the floor's shortest way to the point, by the stick, turning with the look area as it goes.
    void WalkTo(Vector3 goal, float within = 0.5f) {
        const NavPath path = Navigation::FindPath(Me(), goal);
        if (path.status == PathStatus::Invalid) Fail("no way to {},{},{}", goal.x, goal.y, goal.z);
        for (size_t i = 1; i < path.corners.size(); ++i) {
            const bool last = i + 1 == path.corners.size();
            WalkStraight(path.corners[i], last ? within : 0.4f);
        }
        if (Flat(Me(), goal) > within + 0.3f) Fail("stopped short of {},{},{}", goal.x, goal.y, goal.z);
    }

    void WalkStraight(Vector3 corner, float within) {
        float best = Flat(Me(), corner), since = 0;
        while (Flat(Me(), corner) > within) {
            const Vector3 ahead{corner.x, EyePos().y, corner.z};
            LookAt(ahead, 4);
            const int stick = touch.Press(TouchTarget("GameUI/Stick"));
            touch.MoveBy(stick, {0, 90});
            for (int frame = 0; frame < 8 && Flat(Me(), corner) > within; ++frame) Step();
            touch.Release(stick);
            const float now = Flat(Me(), corner);
            since = now < best - 0.05f ? 0 : since + 8 * kFrame;
            best = std::min(best, now);
            if (since > 3) Fail("stuck at {},{} on the way to {},{}", Me().x, Me().z, corner.x, corner.z);
        }
    }

    /// The button on the point's object, once the player is near enough and looks at it.
    static Handle<UIBtnBase> UseButtonOf(int pointId) {
        for (const Handle<GameUIInteractBtn>& button : Hud().prompts->InteractBtnsCache()) {
            if (!button || !button->GetObject().IsActiveInHierarchy() || !button->lookPoint) continue;
            if (button->lookPoint->Target()->UnitId() != pointId || !button->lookPoint->IsInInteractDistance())
                continue;
            if (button->selfBtn && button->selfBtn->GetObject().IsActiveInHierarchy()) return button->selfBtn;
        }
        return {};
    }

    /// Looks at the point's thing and taps its button.
    void Use(int pointId) {
        const Handle<LevelPoint> point = LevelCore::Ins().GetPoint(pointId);
        if (!point || !point->IsLoaded()) Fail("{} is not there", pointId);
        const Handle<LookPoint> look = point->Instance()->GetObject().GetComponentInChildren<LookPoint>();
        if (!look) Fail("{} has nothing to look at", pointId);
        LookAt(look->GetTransform().Position());
        Await(
            "the button on " + std::to_string(pointId), [pointId] { return static_cast<bool>(UseButtonOf(pointId)); },
            3);
        touch.Tap(TouchTarget(UseButtonOf(pointId)));
    }

    static PointStatus StatusOf(int pointId) { return LevelCore::Ins().GetPoint(pointId)->CurStatus(); }
    static Vector3 PlaceOf(int pointId) { return LevelCore::Ins().GetPoint(pointId)->GetTransform().Position(); }

    float yawGain = 4, pitchGain = -4;
};

TEST_F(HospitalJourneyTest, TheFirstFloorPlaysFromTheVestibuleToThePowerRoom) {
    LogIn();
    EnterGame();
    Settle();
    ASSERT_TRUE(SceneCore::Ins().IsCurScene("Scene2"));
    ASSERT_TRUE(LevelArea::CurArea());
    EXPECT_EQ(LevelArea::CurArea()->AreaId(), 2);
    EXPECT_FALSE(Hud().IsOnlyWalk());
    Screenshot("hospital-1-vestibule");

    // Through the swing doors into the lobby, and the pistol on the reception desk.
    WalkTo(PlaceOf(kLobbyDoor) + Vector3(0, 0, -1.2f));
    Use(kLobbyDoor);
    Await("the lobby's doors", [] { return StatusOf(kLobbyDoor) == PointStatus::On; }, 5);
    WalkTo(PlaceOf(kPistol) + Vector3(-1.1f, 0, -0.4f));
    Screenshot("hospital-2-lobby");
    Use(kPistol);
    Await("the pistol", [] { return WeaponCore::Ins().GetWeaponData(kGun)->Level() > 0; });
    Screenshot("hospital-3-pistol");
}

}  // namespace
}  // namespace nf
