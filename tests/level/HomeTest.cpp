// The way home and back, in the test level, by touches: a keepsake takes the player to the bedroom, the doll there
// sends them back to their revive point; the credits, the fire trap and the computer that ends a run.
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiRect.h"
#include "framework/AssetMgr.h"
#include "framework/SceneCore.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UIBlackMask.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "framework/ui/UITools.h"
#include "ingame_ui/GameUI.h"
#include "ingame_ui/GameUIControls.h"
#include "ingame_ui/GameUIPrompts.h"
#include "ingame_ui/GivingThanks.h"
#include "ingame_ui/UISwipeArea.h"
#include "ingame_ui/tutorials/TeachCore.h"
#include "level/LevelCore.h"
#include "level/LookPoint.h"
#include "level/TheLevel.h"
#include "level/gears/HomeGears.h"
#include "level/points/LevelPoint.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "player/weapons/PlayerWeaponBase.h"
#include "server/rules/Account.h"
#include "support/GameTest.h"

namespace nf {
namespace {

constexpr int kKeepsake = 900000325, kOldTerminal = 900000326;
constexpr int kBedroomRevivePoint = 10000001, kDoll = 10000303;

class HomeTest : public GameTest {
protected:
    void SetUp() override {
        // One who has seen the openings, which would otherwise play on the next entry.
        server.Arrange(kAccount, [](server::Account& account) {
            account.FinishTutorial(static_cast<int>(TeachName::KaiChangTimeline));
        });
        LogIn();
        EnterGame(true);
        LevelCore::Ins().ChangeRevivePoint(kTestRevivePoint, {});
        Settle();
    }

    /// Stands there facing along the yaw, and lets the areas and look points catch up.
    void StandAt(Vector3 place, float yaw) {
        PlayerCore::Ins().PlayerTransport(place, FromEuler({0, yaw, 0}));
        Step(5);
    }

    /// The interact button of the point's look point, once it can be pressed.
    static Handle<SceneObject> UseButton(int pointId) {
        const Handle<GameUI> hud = GameUI::Get();
        if (!hud) return {};
        for (const Handle<GameUIInteractBtn>& button : hud->prompts->InteractBtnsCache()) {
            const LookPoint* point = button ? button->lookPoint.Get() : nullptr;
            if (!point || !point->Target() || point->Target()->UnitId() != pointId) continue;
            if (button->selfBtn->GetObject().IsActiveInHierarchy()) return button->selfBtn->GetObject();
        }
        return {};
    }

    /// Looks down a little at a time until the point offers its button on the screen, and taps it.
    void LookDownAndUse(int pointId) {
        const Handle<UISwipeArea> look = GameUI::Get()->controls->rotateArea;
        const auto offered = [pointId] {
            const Handle<SceneObject> button = UseButton(pointId);
            return button && Touches::CanReach(button);
        };
        for (int tries = 0; tries < 40 && !offered(); ++tries) {
            touch.Drag(look, {0, -3 / look->Sensitive()});
            Step(2);
        }
        touch.Tap(UseButton(pointId));
    }

    static float DistanceTo(int pointId) {
        return glm::distance(PlayerCore::Ins().GetPlayerPos(),
                             LevelCore::Ins().GetPoint(pointId)->GetTransform().Position());
    }
};

TEST_F(HomeTest, AKeepsakeTakesThePlayerHomeWhereTheyStayAfterQuittingAndTheDollBringsThemBack) {
    StandAt({23, 0, 24.8f}, 0);
    Screenshot("test-hall-keepsake");
    LookDownAndUse(kKeepsake);
    Await("the bedroom",
          [] { return LevelCore::Ins().IsInBedroom() && !UILocker::IsUILocked() && !LoadingUI::IsOpen(); });
    Settle();
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kBedroomRevivePoint);
    EXPECT_EQ(LevelCore::Ins().LastRevivePointUnitId, kTestRevivePoint);
    EXPECT_TRUE(SceneCore::Ins().IsCurScene("Scene12"));
    EXPECT_LT(DistanceTo(kBedroomRevivePoint), 0.01f);
    EXPECT_TRUE(GameUI::Get()->IsOnlyWalk()) << "the bedroom is walked, not fought in";
    EXPECT_FALSE(PlayerCore::Ins().Player()->CurWeapon());
    Screenshot("bedroom");

    // The server keeps where the player is: after quitting they wake in the bedroom again.
    Relaunch();
    LogIn();
    EnterGame();
    ASSERT_TRUE(LevelCore::Ins().IsInBedroom());
    EXPECT_EQ(LevelCore::Ins().LastRevivePointUnitId, kTestRevivePoint);
    Settle();

    StandAt({-500.4f, 0, -501.3f}, -90);
    Screenshot("bedroom-doll");
    LookDownAndUse(kDoll);
    const Handle<PlayerWoShiModel_Gear> doll = LevelCore::Ins().GetPoint(kDoll)->Instance<PlayerWoShiModel_Gear>();
    ASSERT_TRUE(doll);
    EXPECT_TRUE(doll->IsCrying());
    // A second tap would do nothing while it cries, so its button goes, though the player still looks at it.
    Advance(1);
    EXPECT_FALSE(UseButton(kDoll));
    Await(
        "the hall again",
        [] {
            const Handle<TheLevel> level = LevelCore::Ins().CurLevel();
            return level && level->LevelId() == kTestLevel && SceneCore::Ins().IsCurScene("TestHall") &&
                   !UILocker::IsUILocked() && !LoadingUI::IsOpen();
        },
        PlayerWoShiModel_Gear::kCrySeconds + 30);
    Settle();
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kTestRevivePoint);
    EXPECT_LT(DistanceTo(kTestRevivePoint), 0.01f);
    EXPECT_FALSE(doll) << "the bedroom went with its level";
    EXPECT_FALSE(UITools::Mask()->GetObject().IsActiveInHierarchy()) << "the black has faded away";
}

TEST_F(HomeTest, TheCreditsLeaveOnlyWalkingAndGiveTheWeaponBackWhenTheyEnd) {
    PlayerInstance& player = *PlayerCore::Ins().Player();
    const int weapon = player.CurWeapon() ? player.CurWeapon()->Config().ID : 0;
    LevelCore::Ins().ShowFinal();
    EXPECT_TRUE(GameUI::Get()->IsOnlyWalk());
    EXPECT_TRUE(UITools::GivingThanks()->GetObject().IsActiveInHierarchy());
    EXPECT_FALSE(player.CurWeapon());

    LevelCore::Ins().HideFinal();
    EXPECT_FALSE(UITools::GivingThanks()->GetObject().IsActiveInHierarchy());
    if (weapon) {
        ASSERT_TRUE(player.CurWeapon());
        EXPECT_EQ(player.CurWeapon()->Config().ID, weapon);
    }
}

TEST_F(HomeTest, TheFireTrapBurnsOnlyALivingPlayerWhoStandsInIt) {
    StandAt({35, 0, 28}, 0);
    EXPECT_TRUE(PlayerCore::Ins().ContainsBuff(PlayerBuffType::Debuff_Fire));

    PlayerCore::Ins().ForceRemoveBuff(PlayerBuffType::Debuff_Fire);
    PlayerCore::Ins().PlayerAttr().Hp = 0;
    Step(3);
    EXPECT_FALSE(PlayerCore::Ins().ContainsBuff(PlayerBuffType::Debuff_Fire));
}

TEST_F(HomeTest, TheComputerThatEndsARunStaysDarkUntilAStoryHasBeenFinished) {
    StandAt({26, 0, 25}, 0);
    const Handle<BackBedroomComputer_Gear> terminal =
        LevelCore::Ins().GetPoint(kOldTerminal)->Instance<BackBedroomComputer_Gear>();
    ASSERT_TRUE(terminal);
    EXPECT_FALSE(terminal->CanInteract());
    EXPECT_FALSE(UseButton(kOldTerminal));

    LevelCore::Ins().CurUnlockedDifficult = 2;
    EXPECT_TRUE(terminal->CanInteract());
    LookDownAndUse(kOldTerminal);
    touch.Tap("CommonTextPopup/Confirm");
    Await("the bedroom", [] { return LevelCore::Ins().IsInBedroom() && !LoadingUI::IsOpen(); });
    EXPECT_EQ(LevelCore::Ins().backBedRoomMode, BackMethod::Left);
}

TEST_F(HomeTest, ALookPointOffersItsThingOnlyInReachInSightAndFromTheSideThatItFaces) {
    // Something usable that faces +z, at eye height, in the open middle of the hall.
    WriteAsset("Tests/Lookable.object.json", R"({"layer": "LevelThing", "NormalProp": {},
        "children": [{"name": "LookPoint", "LookPoint": {"forwardShow": true, "distanceFix": 2}, "MeshRenderer": {}}]})");
    const Handle<SceneObject> thing = AssetMgr::LoadObjectSync("Tests/Lookable");
    thing->GetTransform().SetPosition({20, 1.7f, 16});
    const LookPoint& look = *thing->GetComponentInChildren<LookPoint>();
    const struct {
        Vector3 place;
        float yaw;
        bool offered, inReach;
    } cases[] = {
        {{20, 0, 19}, 180, true, true},      // in front, 3 m away, looking at it: within the doubled reach
        {{20, 0, 21.5f}, 180, true, false},  // 5.5 m: offered, but out of reach of the button
        {{20, 0, 23}, 180, false, false},    // 7 m: too far even for the doubled circle
        {{20, 0, 13}, 0, false, false},      // behind it, looking at its back
        {{20, 0, 19}, 0, false, false},      // in front, looking away
    };
    for (const auto& [place, yaw, offered, inReach] : cases) {
        StandAt(place, yaw);
        EXPECT_EQ(look.IsShowing(), offered) << place.z << " " << yaw;
        if (offered) EXPECT_EQ(look.IsInInteractDistance(), inReach) << place.z;
    }
    thing->DestroyNow();
}

// A keepsake is small: a player who looks at it from a stride away has its button over it, and the keepsake itself in
// sight.
TEST_F(HomeTest, AKeepsakesButtonLeavesTheKeepsakeInSight) {
    for (const int keepsake : {kKeepsake, 900000329, 900000330, 900000331, 900000332, 900000333}) {
        const Handle<PointBase> gear = LevelCore::Ins().GetPoint(keepsake)->Instance();
        const Vector3 thing = gear->GetObject().Find("Keepsake")->GetTransform().Position();
        Vector3 stand = thing + gear->GetTransform().Forward() * 1.3f;
        stand.y = 0;
        const Vector3 towards = thing - stand;
        StandAt(stand, glm::degrees(std::atan2(towards.x, towards.z)));
        PlayerCharacterCtrl& ctrl = *PlayerCore::Ins().PlayerCtrl();
        const Transform& eye = Camera::Main()->GetTransform();
        const auto offBy = [&] {
            return glm::degrees(
                std::acos(std::clamp(glm::dot(glm::normalize(thing - eye.Position()), eye.Forward()), -1.0f, 1.0f)));
        };
        const Vector3 want = thing - eye.Position();
        const float up = glm::degrees(std::atan2(want.y, std::hypot(want.x, want.z)));
        // Whichever way the controller counts its pitch.
        for (const float pitch : {up, -up}) {
            ctrl.SetPitchInput(pitch);
            Step(3);
            if (offBy() < 1.5f) break;
        }
        ASSERT_LT(offBy(), 1.5f) << keepsake;
        Step(5);
        const Handle<SceneObject> button = UseButton(keepsake);
        ASSERT_TRUE(button) << keepsake;
        const Vector2 seen = Vector2(Camera::Main()->WorldToScreenPoint(thing));
        EXPECT_FALSE(UiRect::Of(*button).ScreenRect().Contains(seen)) << keepsake << " is under its button";
        if (keepsake == 900000330) Screenshot("keepsake-shell-button");
    }
}

TEST_F(HomeTest, TheRedThreadLeadsBackToTheLastRevivePointOncePickedUp) {
    constexpr int kRedThread = 900000411, kCellRevivePoint = 900000002;
    LevelCore::Ins().ChangeRevivePoint(kCellRevivePoint, {});
    LevelCore::Ins().ChangeRevivePoint(kTestRevivePoint, {});
    Settle();
    ASSERT_EQ(LevelCore::Ins().LastRevivePointUnitId, kCellRevivePoint);

    StandAt({14, 0, 3.1f}, 0);
    LookDownAndUse(kRedThread);
    Await("the cell", [] {
        return SceneCore::Ins().IsCurScene("TestHallAnnex") && !UILocker::IsUILocked() && !LoadingUI::IsOpen();
    });
    Settle();
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kCellRevivePoint);
    EXPECT_LT(DistanceTo(kCellRevivePoint), 0.01f);
    EXPECT_EQ(LevelCore::Ins().GetPoint(kRedThread)->CurStatus(), PointStatus::Destroy);
}

TEST_F(HomeTest, TheMusicBoxPlaysThePlayerHomeToTheBedroomFromALevelWithoutHomePoints) {
    constexpr int kMusicBox = 900000412;
    StandAt({18, 0, 6.1f}, 0);
    LookDownAndUse(kMusicBox);
    Await("the bedroom", [] {
        return LevelCore::Ins().IsInBedroom() && !UILocker::IsUILocked() && !LoadingUI::IsOpen() &&
               !UITools::Mask()->GetObject().IsActiveInHierarchy();
    });
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kBedroomRevivePoint);
    EXPECT_LT(DistanceTo(kBedroomRevivePoint), 0.01f);
    EXPECT_TRUE(GameUI::Get()->IsOnlyWalk());
    Screenshot("bedroom-by-music-box");
}

TEST_F(HomeTest, TheEndOfTheStoryEndsTheRunInTheBedroomAndShowsItsRecordOnceTheBedroomShows) {
    LevelCore::Ins().CurUnlockedDifficult = 1;
    StandAt({38, 0, 28}, 0);
    Await("the record of the run", [] { return UICore::Ins().IsUIOpened("CompletedUI"); }, 40);
    EXPECT_TRUE(LevelCore::Ins().IsInBedroom());
    EXPECT_FALSE(LoadingUI::IsOpen());
    EXPECT_FALSE(UILocker::IsUILocked());
    EXPECT_EQ(LevelCore::Ins().backBedRoomMode, BackMethod::Completed);
    EXPECT_EQ(LevelCore::Ins().CurUnlockedDifficult, 2);
    EXPECT_EQ(server.Count(Cmd::SyncBackType.id), 1);
    // The record opens while the black still clears from over the bedroom.
    Await("the bedroom in full", [] { return !UITools::Mask()->GetObject().IsActiveInHierarchy(); }, 5);
    Screenshot("completed");
}

}  // namespace
}  // namespace nf
