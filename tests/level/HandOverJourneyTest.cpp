// The hospital's first floor as a new player meets it after the street, by touches alone against the development
// server: the page on the shop as the vestibule is crossed, and the shop, the sign-in, the ranking and the season
// pass each opened by its button; then, after the pistol, the floor's first armour, its second gun, a formula that can
// be made and level 2, in that order, each with its lesson; and the music box that plays the player home, and the doll
// that brings them back. At home, and again at the end, the game is quit and the player logs in again to the same.
// A screenshot of each stage goes to build/screens/.
#include "engine/scene/Scenes.h"
#include "framework/Core.h"
#include "framework/SceneCore.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UIBlackMask.h"
#include "framework/ui/UITools.h"
#include "ingame_ui/GameUIWeaponWheel.h"
#include "ingame_ui/tutorials/GameUITeaches.h"
#include "ingame_ui/tutorials/TeachBase.h"
#include "level/JourneyTest.h"
#include "level/gears/HomeGears.h"
#include "player/PlayerAttr.h"
#include "screens/character/PlayerUI.h"
#include "screens/character/PlayerUIToggle.h"
#include "screens/workshop/ArmorViews.h"
#include "screens/workshop/SynthesisUI.h"
#include "services/ArmorCore.h"
#include "services/Ids.h"
#include "services/SynthesisCore.h"

namespace nf {
namespace {

// What the floor holds for the screens' lessons, and the way home.
constexpr int kCasings = 10011243, kPowder = 10011244;
constexpr int kMusicBox = 10011245, kHomeDoll = 10011246, kFirstHome = 10011266;
// The way there.
constexpr int kDeskRounds = 10011168;
constexpr int kStoreDoor = 10011116, kOfficeDoor = 10011115, kScrubDoor = 10011121, kTheatreDoor = 10011122;
constexpr int kIsolationDoor = 10011124;
constexpr int kPharmacyPowder = 10011158, kIsolationKey = 10011159;
constexpr int kOfficeKey = 10011163;
constexpr int kEastWalker = 11013105;
constexpr int kCorridorPatient = 11013110, kGuard = 11013112, kCellPatient = 11013113, kMorgueFirst = 11013114,
              kMorgueSecond = 11013115, kPowerPatient = 11013116;
constexpr int kCellDoor = 10011125, kMorgueDoor = 10011126, kPowerDoor = 10011127;
/// The street's two kills, the stoker and the one in the laundry's corner; the point that says that its door was gone
/// through.
constexpr std::array kStreetDead{11013075, 11013076};
constexpr int kStreetDoorUsed = 10011021;
/// Done on the street, before the hospital.
constexpr std::array kStreetLessons{
    TeachName::KaiChangTimeline, TeachName::MoveRotateTeach, TeachName::RuningTeach, TeachName::CrouchTeach,
    TeachName::MeleeAttackTeach, TeachName::AssMonsterTeach, TeachName::TipTeach};
/// The lessons of the screens, in the order that the floor brings them.
constexpr std::array kScreenLessons{TeachName::EquipTeach, TeachName::WeaponSelectTeach, TeachName::SynthesisTeach,
                                    TeachName::TalentTeach};

class HandOverJourneyTest : public JourneyTest {
protected:
    HandOverJourneyTest() {
        // The order in which the screens' lessons come up, each pictured as it does.
        reflex = [this] {
            const Handle<TeachBase>& current = TeachCore::Ins().CurTeaching();
            if (!current) return;
            const TeachName name = current->teachName();
            if (std::ranges::find(kScreenLessons, name) == kScreenLessons.end()) return;
            if (std::ranges::find(began, name) != began.end()) return;
            began.push_back(name);
            Screenshot(fmt::format("handover-lesson-{}", TeachNameText(name)));
        };
    }

    /// As the street leaves the player, on from what the act's journey kept there: at the hospital's door, with the
    /// street's lessons, its pipe and its kills, and the door gone through.
    void ArriveFromTheStreet() {
        ComeFrom("0");
        ComeIn("Scene2");
        ASSERT_EQ(LevelCore::Ins().CurRevivePointUnitId, kArrival);
        EXPECT_LT(Flat(Me(), PlaceOf(kArrival)), 1.0f);
        for (const TeachName lesson : kStreetLessons) {
            EXPECT_TRUE(TeachCore::Ins().IsTeachComplete(lesson)) << int(lesson);
        }
        EXPECT_GT(WeaponCore::Ins().GetWeaponData(WeaponId::TutorialMelee)->Level(), 0);
        const LevelCore& level = LevelCore::Ins();
        EXPECT_EQ(level.GetPointStatus(kStreetDoorUsed), static_cast<int>(PointStatus::Hide));
        for (const int dead : kStreetDead) {
            EXPECT_EQ(level.GetPointStatus(dead), static_cast<int>(PointStatus::Destroy)) << dead;
        }
    }

    /// Taps the button of the display, waits for its window, pictures it and goes back by the window's own button.
    void OpenAndLeave(const Handle<UIBtnBase>& button, const char* window, const std::string& back) {
        ASSERT_TRUE(button && button->GetObject().IsActiveInHierarchy()) << window << "'s button";
        Tap(TouchTarget(button));
        Await(window, [window] { return UICore::Ins().IsUIOpened(window); }, 10);
        Advance(0.6f);
        Screenshot(fmt::format("handover-{}", window));
        Tap(back);
        Await("the display again", [] { return IsShown("GameUI/Menu") && !TimeTools::IsPause(); }, 10);
    }

    /// Opens the display's panel of further buttons.
    void OpenMore() {
        Tap(TouchTarget(Hud().menu->moreBtn));
        Advance(0.5f);
    }

    void ThePageOnTheShop();
    void TheShopsButtons();
    void HomeByTheMusicBox();
    void TheFormula();
    void LevelTwo();

    std::vector<TeachName> began;
};

void HandOverJourneyTest::ThePageOnTheShop() {
    EXPECT_FALSE(Hud().menu->shopBtn->GetObject().IsActiveInHierarchy()) << "no shop before its page";
    // Crossing the vestibule towards the lobby's doors.
    StrollTo({20, 0, -0.9f});
    Await("the page on the shop", [] { return IsShown("PopupTeachUI"); }, 10);
    Settle();
    for (int page = 1; IsShown("PopupTeachUI/Next"); ++page) {
        Screenshot(fmt::format("handover-shop-page-{}", page));
        touch.Tap("PopupTeachUI/Next");
        Settle();
    }
    Screenshot("handover-shop-page-4");
    touch.Tap("PopupTeachUI/Over");
    Settle();
    EXPECT_TRUE(TeachCore::Ins().IsTeachComplete(TeachName::PopupRunTeach));
    EXPECT_FALSE(AnyLesson());
    EXPECT_FALSE(TimeTools::IsPause());
}

void HandOverJourneyTest::TheShopsButtons() {
    GameUIMenu& menu = *Hud().menu;
    Step(30);
    EXPECT_TRUE(menu.shopBtn->GetObject().IsActiveInHierarchy()) << "the shop's button";
    EXPECT_TRUE(menu.signInBtn->GetObject().IsActiveInHierarchy()) << "the sign-in's button";
    Screenshot("handover-buttons");
    OpenAndLeave(menu.shopBtn, "MallUI", "MallUI/Header/Back");
    OpenAndLeave(menu.signInBtn, "SignInUI", "SignInUI/Back");
    OpenMore();
    EXPECT_TRUE(menu.rankBtn->GetObject().IsActiveInHierarchy()) << "the ranking's button";
    EXPECT_TRUE(menu.achieveBtn->GetObject().IsActiveInHierarchy()) << "the season pass's button";
    Screenshot("handover-more");
    OpenAndLeave(menu.rankBtn, "RankUI", "RankUI/Back");
    OpenMore();
    OpenAndLeave(menu.achieveBtn, "BattlePassUI", "BattlePassUI/Header/Back");
}

void HandOverJourneyTest::HomeByTheMusicBox() {
    // The store, off the ward corridor, and the music box under its lamp.
    FightTo(PlaceOf(kStoreDoor) + Vector3(-1.3f, 0, 0));
    OpenDoor(kStoreDoor);
    // From just inside the door, the box on the floor under the lamp.
    WalkStraight(PlaceOf(kStoreDoor) + Vector3(1.2f, 0, 0), 0.4f);
    // Below it, so that it shows above the sights.
    LookAt(LookPlaceOf(kMusicBox) - Vector3(0, 0.6f, 0));
    Step(10);
    Screenshot("handover-music-box");
    WalkInSightOf(LookPlaceOf(kMusicBox));
    EXPECT_TRUE(Hud().IsOnlyWalk()) << "the store is walked, not fought in";
    const int before = LevelCore::Ins().CurRevivePointUnitId;
    Use(kMusicBox);
    Await(
        "home",
        [] {
            return SceneCore::Ins().IsCurScene("Scene12") && !UILocker::IsUILocked() && !LoadingUI::IsOpen() &&
                   !UITools::Mask()->GetObject().IsActiveInHierarchy();
        },
        60);
    Settle();
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kFirstHome);
    EXPECT_EQ(LevelCore::Ins().LastRevivePointUnitId, before);
    EXPECT_EQ(StatusOf(kFirstHome), PointStatus::Destroy) << "a home point serves once";
    EXPECT_TRUE(Hud().IsOnlyWalk());
    Screenshot("handover-home");
    // Quitting at home, where the home point is already gone, comes to there again, walking only.
    ComeBack("Scene12");
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kFirstHome);
    EXPECT_LT(Flat(Me(), PlaceOf(kFirstHome)), 1.0f);
    EXPECT_EQ(StatusOf(kFirstHome), PointStatus::Destroy);
    EXPECT_TRUE(Hud().IsOnlyWalk());

    // The doll on the bed brings the player back to the lantern they lit last.
    WalkTo(PlaceOf(kHomeDoll) + Vector3(1.2f, 0, 0), 0.4f);
    Use(kHomeDoll);
    Screenshot("handover-doll");
    Await(
        "the hospital again",
        [] { return SceneCore::Ins().IsCurScene("Scene2") && !UILocker::IsUILocked() && !LoadingUI::IsOpen(); },
        PlayerWoShiModel_Gear::kCrySeconds + 30);
    Settle();
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, before);
    EXPECT_LT(Flat(Me(), PlaceOf(before)), 1.0f);
    EXPECT_FALSE(Hud().IsOnlyWalk());
    EXPECT_EQ(StatusOf(kMusicBox), PointStatus::Destroy);
}

void HandOverJourneyTest::TheFormula() {
    // Just inside the isolation wing: casings, then powder, which with the pharmacy's make rounds; the crafting
    // lesson leads to the making.
    WalkInSightOf(LookPlaceOf(kCasings));
    Screenshot("handover-materials");
    PickUp(kCasings);
    EXPECT_FALSE(AnyLesson()) << "casings alone make nothing";
    WalkInSightOf(LookPlaceOf(kPowder));
    PickUp(kPowder);
    Await("the crafting lesson", [] { return Teaching(TeachName::SynthesisTeach); }, 10);
    Advance(0.4f);
    Tap(TouchTarget(Hud().menu->composeBtn));
    Advance(0.4f);
    const Handle<SynthesisUI> crafting = UICore::Ins().GetView<SynthesisUI>(SynthesisUI::kName);
    ASSERT_TRUE(crafting && !crafting->Tabs().empty());
    Screenshot("handover-crafting");
    // The lesson points at a formula that can be made: the pistol's rounds, of casings and powder.
    const Handle<SceneObject> guide = crafting->getGuideItem();
    ASSERT_TRUE(guide);
    Tap(TouchTarget(guide->GetComponent<PlayerUIToggle>()->SelfBtn()));
    Tap(TouchTarget(crafting->SynthesisButton()));
    Settle();
    if (IsShown("CommonRewardPopup/Confirm")) Tap("CommonRewardPopup/Confirm");
    EXPECT_TRUE(TeachCore::Ins().IsTeachComplete(TeachName::SynthesisTeach));
    Screenshot("handover-crafted");
    for (int windows = 0; windows < 3 && UICore::Ins().IsUIOpened(SynthesisUI::kName); ++windows) {
        Tap(IsShown("SynthesisUI/Header/Back") ? "SynthesisUI/Header/Back" : "SynthesisUI/Close");
    }
    ExpectLearnt(TeachName::SynthesisTeach);
    EXPECT_LT(PlayerCore::Ins().PlayerAttr().playerLevel, 2) << "level 2 before the formula";
}

void HandOverJourneyTest::LevelTwo() {
    // The isolation wing's guard, and the wing beyond, until the kills bring level 2 and its lesson, which the way
    // goes through by itself (the talents' tab).
    const auto learnt = [] { return TeachCore::Ins().IsTeachComplete(TeachName::TalentTeach); };
    FightTo({38, 0, 33.25f});
    KillIfThere(kGuard);
    // Each room of the wing, by its door, with whoever is in it.
    struct Room {
        int door;
        Vector3 before, inside;
        std::array<int, 2> enemies;
    };
    const std::array rooms{Room{kCellDoor, {43, 0, 32.8f}, {43, 0, 29.5f}, {kCellPatient, 0}},
                           Room{kMorgueDoor, {42, 0, 33.7f}, {42, 0, 37}, {kMorgueFirst, kMorgueSecond}},
                           Room{kPowerDoor, {48.7f, 0, 33.25f}, {54.5f, 0, 33.25f}, {kPowerPatient, 0}}};
    for (const Room& room : rooms) {
        if (learnt()) break;
        FightTo(room.before);
        if (StatusOf(room.door) != PointStatus::On) OpenDoor(room.door);
        FightTo(room.inside);
        for (const int enemy : room.enemies) {
            if (enemy) KillIfThere(enemy);
        }
        AwaitInput();
    }
    const PlayerAttr& attributes = PlayerCore::Ins().PlayerAttr();
    if (!learnt()) Fail("no level 2 on the floor: level {}, {} experience", attributes.playerLevel, attributes.curExp);
    EXPECT_GE(attributes.playerLevel, 2);
}

TEST_F(HandOverJourneyTest, ANewPlayerMeetsTheShopThenEachScreensLessonInTurnAndGoesHomeAndBack) {
    ArriveFromTheStreet();
    ThePageOnTheShop();
    TheShopsButtons();

    // The pistol on the reception desk; with it come the floor's armour and its second gun, which were not there.
    EXPECT_EQ(StatusOf(kTheatreSmock), PointStatus::Hide);
    EXPECT_EQ(StatusOf(kSofaShotgun), PointStatus::Hide);
    GoToTheReceptionDesk(false);
    TakeThePistol(false);
    EXPECT_EQ(StatusOf(kTheatreSmock), PointStatus::Show);
    EXPECT_EQ(StatusOf(kSofaShotgun), PointStatus::Show);
    Kill(kLobbyPatient);
    PickUp(kDeskRounds);
    FightTo({18.5f, 0, 10.6f});
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kLobbySave);

    // The ward corridor and the wards on its west: the sleeper, the pair in the second and its key; the pharmacy.
    FightTo({9.75f, 0, 16.5f});
    KillIfThere(kWestWalker);
    ThroughTheWestWards();
    WalkInSightOf(LookPlaceOf(kPharmacyPowder));
    PickUp(kPharmacyPowder);
    EXPECT_FALSE(AnyLesson()) << "powder alone makes nothing";
    FightTo(PlaceOf(kPharmacyDoorPoint) + Vector3(-1.3f, 0, 0));

    HomeByTheMusicBox();

    // Up the ward corridor to the theatre, for the office's key, and the armour.
    FightTo({9.75f, 0, 16.5f});
    FightTo({9.75f, 0, 33.25f});
    FightTo(PlaceOf(kScrubDoor) + Vector3(1.3f, 0, 0));
    OpenDoor(kScrubDoor);
    FightTo(PlaceOf(kTheatreDoor) + Vector3(1.4f, 0, 0));
    OpenDoor(kTheatreDoor);
    FightTo({2.6f, 0, 34.6f});
    KillIfThere(kTheatreNurse);
    FightTo({1.4f, 0, 36.2f});
    PickUp(kOfficeKey);
    PutOnTheSmock("handover");

    // Round by the north and east corridors to the director's office, and the second gun.
    FightTo({9.75f, 0, 33.25f});
    KillIfThere(kCorridorPatient);
    FightTo({30.25f, 0, 31});
    FightTo({30.25f, 0, 14});
    KillIfThere(kEastWalker);
    FightTo(PlaceOf(kOfficeDoor) + Vector3(0, 0, -1.3f));
    OpenDoor(kOfficeDoor, true);
    FightTo({24.2f, 0, 18.9f});
    PickUp(kIsolationKey);
    TakeTheSecondGun("handover");
    EXPECT_LT(PlayerCore::Ins().PlayerAttr().playerLevel, 2) << "level 2 before the isolation wing";

    // The isolation wing, with what makes a formula just inside its door, and the kills beyond it.
    FightTo(PlaceOf(kOfficeDoor) + Vector3(0, 0, -1.3f));
    FightTo({30.25f, 0, 27.2f});
    FightTo({30.25f, 0, 33.25f});
    FightTo(PlaceOf(kIsolationDoor) + Vector3(-1.3f, 0, 0));
    OpenDoor(kIsolationDoor, true);
    TheFormula();
    LevelTwo();
    EXPECT_EQ(began, std::vector<TeachName>(kScreenLessons.begin(), kScreenLessons.end()));
    Screenshot("handover-level-two");

    // Quitting after the save that the next pick-up or revive point makes, and logging in again, finds the same.
    LevelCore::Ins().levelSaveCache.SendSaveToServer({});
    Settle();
    const std::initializer_list<int> kept{kTheatreSmock, kSofaShotgun, kCasings,      kPowder,
                                          kMusicBox,     kFirstHome,   kIsolationDoor};
    std::map<int, int> statuses;
    for (const int id : kept) statuses[id] = LevelCore::Ins().GetPointStatus(id);
    const int revivePoint = LevelCore::Ins().CurRevivePointUnitId;
    const int level = PlayerCore::Ins().PlayerAttr().playerLevel;
    ComeBack("Scene2");
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, revivePoint);
    for (const int id : kept) EXPECT_EQ(LevelCore::Ins().GetPointStatus(id), statuses[id]) << id;
    EXPECT_EQ(PlayerCore::Ins().PlayerAttr().playerLevel, level);
    EXPECT_TRUE(ArmorCore::Ins().EquippedArmor(2));
    EXPECT_GT(WeaponCore::Ins().GetWeaponData(kShotgunId)->Level(), 0);
    for (const TeachName lesson : kScreenLessons) EXPECT_TRUE(TeachCore::Ins().IsTeachComplete(lesson)) << int(lesson);
    EXPECT_TRUE(TeachCore::Ins().IsTeachComplete(TeachName::PopupRunTeach));
    EXPECT_TRUE(Hud().menu->shopBtn->GetObject().IsActiveInHierarchy());
    EXPECT_FALSE(AnyLesson());
    Step(60);
    Screenshot("handover-again");
}

}  // namespace
}  // namespace nf
