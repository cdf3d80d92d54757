// The hospital's second and third floors in the story, as a player meets them at steps 2 and 3: their enemies, the
// records terminal and the shutter that it raises, the sluice's boards and crate, the strange box and the body bag,
// the intern who talks, and the family photograph that takes the player home.
#include <fstream>

#include <nlohmann/json.hpp>

#include "enemies/EnemyKinds.h"
#include "enemies/modules/EnemySkillModule.h"
#include "enemies/skills/EnemySkillShootSkill.h"
#include "enemies/skills/EnemySkillThrowBase.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Scenes.h"
#include "framework/Core.h"
#include "framework/Lang.h"
#include "framework/SceneCore.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UILocker.h"
#include "framework/ui/UITools.h"
#include "ingame_ui/talk/NPCTalkUI.h"
#include "ingame_ui/talk/OneDrawGameUI.h"
#include "level/JourneyTest.h"
#include "level/TheLevel.h"
#include "level/cutscenes/TimelineBase.h"
#include "level/gears/Containers.h"
#include "level/gears/Doors.h"
#include "level/gears/Puzzles.h"
#include "level/props/HomeProps.h"
#include "level/props/NPCBase.h"
#include "player/PlayerAttr.h"
#include "player/PlayerCharacterCtrl.h"
#include "protocol/Cmd.h"
#include "services/BagCore.h"
#include "support/Screenshot.h"

namespace nf {
namespace {

constexpr int kNorthSave = 10011103;
constexpr int kTerminal = 10011220, kShutter = 10011221, kPlanks = 10011222, kCrate = 10011223, kCrateRounds = 10011224;
constexpr int kOnCallCutters = 10011229, kOnCallChest = 10011230, kHerb = 50303;
constexpr int kBodyBag = 10011226, kBodyBagPills = 10011227, kIntern = 10011232, kStrangeBox = 10011233,
              kStrangeBoxRounds = 10011234, kNote = 10011235, kFamilyPhoto = 10011267;
constexpr int kEmblem = 50412, kCutters = 50410;
/// The third floor's store, whose door is of the floor's own.
constexpr int kStoreDoor = 10011191;
/// The doors of the walk-only rooms: the first floor's store and the third floor's quiet room.
constexpr int kFirstStoreDoor = 10011116, kQuietRoomDoor = 10011193;
/// The staff card on the intern's table, the reader that it opens the quiet room with, and the barriers at the ends
/// of the upper corridors.
constexpr int kStaffCardPoint = 10011272, kQuietRoomCardReader = 10011273, kStaffCard = 50405;
constexpr int kSecondFloorPlanks = 10011274, kThirdFloorGlass = 10011276;
/// The lifts' call panels, floor by floor, and the second floor's lantern where its car lets the player out.
constexpr int kLift1 = 10011170, kLift2 = 10011171, kLift3 = 10011172, kLiftSave2 = 10011173;
/// Offered a few seconds after the game has begun to wait on an overdue reply.
constexpr const char* kRetry = "HttpMgr/TimeOutPanel/Retry";
/// The melee weapon that a player of the first floor has found by now.
constexpr int kPipe = 1050201;
// Step 2's enemies.
constexpr int kConsultingDoctor = 11023201, kWardDoctor = 11023202, kCleaner = 11023203, kFarWardPatient = 11023204,
              kGirl = 11023211;
constexpr std::array kStepTwoEnemies{kConsultingDoctor, kWardDoctor, kCleaner, kFarWardPatient, kGirl,
                                     11023212,          11023213};
constexpr int kBedroomRevivePoint = 10000001;

class UpperFloorsTest : public JourneyTest {
protected:
    /// Logs in past every lesson, at the story's step, with the pistol in hand and rounds for it and a melee weapon,
    /// and comes to by the first floor's lift hall.
    void ComeToStep(int step, const std::function<void(server::Account&)>& arrange = {}) {
        server.Arrange(kAccount, [&](server::Account& account) {
            account.state.mutable_run()->set_progress(step);
            for (const int weapon : {kGun, kPipe}) {
                account.GiveWeapon(weapon);
                account.Equip(weapon);
            }
            account.GiveItem(kPistolRounds, 90);
            account.GiveItem(ItemId::Pill, 4);
            if (arrange) arrange(account);
        });
        ComeToAt(kNorthSave);
        ASSERT_EQ(LevelCore::Ins().CurEnemyLevel()->LevelId(), 1100 + step);
    }

    /// Puts the player down there, facing that way, and lets the areas about them load.
    void StandAt(Vector3 place, float yaw) {
        PlayerCore::Ins().PlayerTransport(place, FromEuler({0, yaw, 0}));
        Step(5);
    }

    template <class T>
    static T& Gear(int pointId) {
        const Handle<LevelPoint> point = LevelCore::Ins().GetPoint(pointId);
        const Handle<T> gear = point ? point->Instance<T>() : nullptr;
        if (!gear) Fail("{} is not loaded", pointId);
        return *gear;
    }

    static bool Visible(int pointId) {
        const Handle<LevelPoint> point = LevelCore::Ins().GetPoint(pointId);
        return point && point->IsLoaded() && point->Instance<PointBase>()->GetObject().IsActiveInHierarchy();
    }

    static PointStatus EnemyStatus(int pointId) { return LevelCore::Ins().GetEnemy(pointId)->CurStatus(); }

    /// Every enemy that stands about the player now falls, as if the player had dealt with them on the way.
    void ClearTheFloor() {
        for (const int id : kStepTwoEnemies) {
            if (const Handle<EnemyBase> enemy = EnemyAt(id))
                enemy->OnHurt(ToEnemyDamage::GenSpecial(SpecialDamage::Suicide, 0));
        }
        Advance(3);
    }

    /// Uses the thing, and reads on its button the text that it shows.
    void ExpectToRead(int pointId, int text) {
        Reach(pointId);
        Step(10);
        const Handle<UIBtnBase> button = UseButtonOf(pointId);
        ASSERT_TRUE(button);
        const Handle<SceneObject> message = button->GetObject().Parent()->Find("Message");
        ASSERT_TRUE(message && message->IsActiveInHierarchy());
        EXPECT_EQ(TextOf(TouchTarget(message)), Lang::Get(text));
    }

    /// On each upper floor, every enemy of the current layer stands where the level put it, on ground that it can walk.
    void ExpectEveryEnemyOnWalkableGround() {
        for (const float floor : {6.0f, 12.0f}) {
            StandAt({22, floor, 33.25f}, -90);
            for (const Handle<LevelPointEnemy>& point : LevelCore::Ins().CurEnemyLevel()->AllEnemies()) {
                const Vector3 at = point->GetTransform().Position();
                if (std::abs(at.y - floor) > 1) continue;
                SCOPED_TRACE(point->PointId());
                EXPECT_TRUE(EnemyAt(point->PointId())) << "loaded with its floor";
                const auto ground = Navigation::Sample(at, 0.3f);
                ASSERT_TRUE(ground) << at.x << "," << at.y << "," << at.z;
                EXPECT_NEAR(ground->position.y, at.y, 0.2f);
                EXPECT_LT(Flat(ground->position, at), 0.05f);
            }
        }
    }

    /// Walks up to the thing, round whatever is in the way, and uses it.
    void Reach(int pointId) {
        WalkInSightOf(LookPlaceOf(pointId));
        Use(pointId);
    }

    /// Uses a locked thing whose key the bag holds, and uses the key in the bag.
    void UseWithKey(int pointId) {
        Reach(pointId);
        Await("the bag", [] { return IsShown("BagUI/Use"); }, 5);
        touch.Tap("BagUI/Use");
        Settle();
    }

    /// What the player would see of the enemy from a couple of strides towards them, without the interface.
    void Picture(const std::string& name, const EnemyBase& enemy) {
        std::vector<Handle<Camera>> cameras;
        for (const auto& camera : Scenes::FindAll<Camera>()) {
            if (camera->IsEnabled()) cameras.push_back(camera);
            camera->SetEnabled(false);
        }
        std::vector<Handle<Canvas>> canvases;
        for (const auto& canvas : Scenes::FindAll<Canvas>()) {
            if (!canvas->GetObject().IsActiveSelf()) continue;
            canvases.push_back(canvas);
            canvas->GetObject().SetActive(false);
        }
        const Vector3 target = enemy.GetTransform().Position() + Vector3(0, 1.1f, 0);
        const auto viewer = Spawn(R"({"Camera": {"fieldOfView": 55, "postProcessing": true, "cullingMask": [
            "Default", "Water", "Wall", "Ground", "LevelThing", "Enemy", "EnemyWeapon", "Debris", "Ammo"]}})");
        // From the player's side, at most a couple of strides off.
        const Vector3 towards = Me() - enemy.GetTransform().Position();
        const Vector3 side = glm::normalize(Vector3(towards.x, 0, towards.z));
        viewer->GetTransform().SetPosition(target + side * std::min(2.2f, Flat(towards) - 0.3f) + Vector3(0, 0.35f, 0));
        viewer->GetTransform().LookAt(target);
        Screenshot(name);
        viewer->DestroyNow();
        for (const auto& camera : cameras) camera->SetEnabled(true);
        for (const auto& canvas : canvases) canvas->GetObject().SetActive(true);
    }
};

// ---- The enemies.

TEST_F(UpperFloorsTest, StepTwoPutsTheDoctorsTheCleanerAndTheGirlOnTheUpperFloorsWithTheirOwnThings) {
    ComeToStep(2);
    // The first floor is left to the dead that the first step's layer held: nothing of this one stands there.
    for (const Handle<LevelPointEnemy>& point : LevelCore::Ins().CurEnemyLevel()->AllEnemies()) {
        EXPECT_GT(point->GetTransform().Position().y, 5.5f) << point->PointId();
    }
    struct Case {
        int pointId;
        Vector3 watch;
        float yaw;
        const char* picture;
        std::function<bool(const EnemyBase&)> isKind;
    };
    const Case cases[] = {
        {kConsultingDoctor,
         {17, 6, 30.6f},
         180,
         "upper-doctor",
         [](const EnemyBase& e) { return dynamic_cast<const SangShiYiSheng*>(&e) != nullptr; }},
        {kCleaner,
         {29.2f, 12, 30.8f},
         110,
         "upper-cleaner",
         [](const EnemyBase& e) { return dynamic_cast<const QingJieZhe*>(&e) != nullptr; }},
        {kGirl,
         {4, 12, 31},
         180,
         "upper-girl",
         [](const EnemyBase& e) { return dynamic_cast<const ZhenZi*>(&e) != nullptr; }},
    };
    ExpectEveryEnemyOnWalkableGround();
    PlayerCore::Ins().PlayerCtrl()->Crouch(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        StandAt(c.watch, c.yaw);
        Await("the enemy", [&] { return static_cast<bool>(EnemyAt(c.pointId)); }, 5);
        EnemyBase& enemy = Enemy(c.pointId);
        EXPECT_TRUE(c.isKind(enemy));
        // It stands on the floor where the level put it, on ground that it can walk.
        const Vector3 at = enemy.GetTransform().Position();
        const auto ground = Navigation::Sample(at, 0.3f);
        ASSERT_TRUE(ground) << at.x << "," << at.y << "," << at.z;
        EXPECT_NEAR(ground->position.y, at.y, 0.2f);
        Step(20);
        Picture(c.picture, enemy);
        // The cleaner's organ is whole, and the doctor's innards are still inside him.
        if (c.pointId == kCleaner) EXPECT_TRUE(enemy.GetObject().FindDescendant("OrganWhole")->IsActiveSelf());
        if (c.pointId == kConsultingDoctor) EXPECT_FALSE(enemy.GetObject().FindDescendant("NeiZang")->IsActiveSelf());
    }
}

TEST_F(UpperFloorsTest, TheWardsDoctorThrowsHisInnardsAtAPlayerHeSeesAndFallsToThePistol) {
    ComeToStep(2);
    StandAt({-1.2f, 6, 27.6f}, 90);
    Await("the doctor", [] { return static_cast<bool>(EnemyAt(kWardDoctor)); }, 5);
    EnemyBase& doctor = Enemy(kWardDoctor);
    Await("the doctor's fight", [&] { return doctor.IsFighting(); }, 15);
    const float before = PlayerCore::Ins().PlayerAttr().Hp;
    // Come close he claws; from across the ward he throws what he tears out of himself. The player keeps out of reach,
    // stepping back to the far end of the ward whenever he closes in.
    const std::array ends{Vector3(-1.2f, 6, 27.6f), Vector3(7.3f, 6, 27.6f)};
    Await(
        "the innards in flight",
        [&] {
            if (!Scenes::FindAll<EnemySkillShootBase>().empty()) return true;
            const Vector3 at = doctor.GetTransform().Position();
            if (Flat(Me(), at) < 3 && !doctor.SkillModule->IsReleasingSkill()) {
                const Vector3 away = Flat(ends[0], at) > Flat(ends[1], at) ? ends[0] : ends[1];
                PlayerCore::Ins().PlayerTransport(away, FromEuler({0, YawOf(at - away), 0}));
            }
            return false;
        },
        60);
    Step(4);
    Screenshot("upper-doctor-throw");
    Await("a hurt player", [&] { return PlayerCore::Ins().PlayerAttr().Hp < before; }, 10);
    Kill(kWardDoctor);
    EXPECT_EQ(EnemyStatus(kWardDoctor), PointStatus::Destroy);
}

TEST_F(UpperFloorsTest, TheCleanerShutInTheStoreFightsWithWhatItThrowsSpitsAndGrabsOnceItsDoorIsOpened) {
    ComeToStep(2);
    StandAt({28, 12, 33.3f}, 180);
    Await("the cleaner", [] { return static_cast<bool>(EnemyAt(kCleaner)); }, 5);
    EnemyBase& cleaner = Enemy(kCleaner);
    // A shot in the corridor is heard, but the store's door, never opened, keeps it in.
    const int trigger = touch.Press(TouchTarget(Controls().attackBtn));
    Step(14);
    touch.Release(trigger);
    Advance(8);
    EXPECT_LT(cleaner.GetTransform().Position().z, 31.5f) << "still in the store";
    OpenDoor(kStoreDoor);
    Await("the cleaner's fight", [&] { return cleaner.IsFighting(); }, 40);
    // A hand that it hurls, bile that it retches, or its grab, whose cutscene holds the player.
    Await(
        "the cleaner's attack",
        [] {
            return !Scenes::FindAll<DuanShou>().empty() || !Scenes::FindAll<EnemySkillThrowContinuousBase>().empty() ||
                   static_cast<bool>(TimelineBase::CurPlayingTimeline());
        },
        30);
    Step(6);
    Screenshot("upper-cleaner-attack");
    Await("the player free", [] { return !TimelineBase::CurPlayingTimeline(); }, 10);
    EXPECT_TRUE(cleaner.IsFighting());
}

TEST_F(UpperFloorsTest, TheGirlIsUntouchableUntilSheSeesThePlayerAndThenOneShotEndsHer) {
    ComeToStep(2);
    PlayerCore::Ins().PlayerCtrl()->Crouch(true);
    StandAt({4, 12, 33.8f}, 180);
    Await("the girl", [] { return static_cast<bool>(EnemyAt(kGirl)); }, 5);
    const auto girl = Handle<ZhenZi>(dynamic_cast<ZhenZi*>(&Enemy(kGirl)));
    ASSERT_TRUE(girl);
    EXPECT_TRUE(girl->IsGodMode);
    EXPECT_FALSE(girl->CanAss());

    // In front of her, she sees the player.
    PlayerCore::Ins().PlayerCtrl()->Crouch(false);
    StandAt({4.6f, 12, 25.9f}, 0);
    Await("the girl's fight", [&] { return girl->IsFighting() && !girl->IsGodMode; }, 15);
    Kill(kGirl);
    EXPECT_EQ(EnemyStatus(kGirl), PointStatus::Destroy);
}

TEST_F(UpperFloorsTest, StepThreeFillsTheFloorsAgainButNoRoomWithTheKindThatStepTwoPutThere) {
    ComeToStep(3);
    const auto read = [](const std::string& asset) {
        std::ifstream file(BakedPackageDir() / Assets::Locate(asset));
        return nlohmann::json::parse(file, nullptr, true, true);
    };
    const nlohmann::json rooms = read("Plans/Scene2.markers.json");
    // The room that a place lies in, by the plan's rooms.
    const auto roomOf = [&](Vector3 at) -> std::string {
        for (const auto& [name, marker] : rooms.items()) {
            const auto& size = marker["size"];
            const auto& centre = marker["position"];
            if (size[0] < 2.5f || size[2] < 2.5f) continue;
            if (std::abs(at.x - float(centre[0])) < float(size[0]) / 2 &&
                std::abs(at.z - float(centre[2])) < float(size[2]) / 2 && at.y >= float(centre[1]) - 0.1f &&
                at.y < float(centre[1]) + float(size[1])) {
                return name;
            }
        }
        return "";
    };
    const auto enemies = [&](int level) {
        std::vector<std::pair<int, std::string>> found;
        const nlohmann::json layer = read(fmt::format("LevelPrefabs/{}.object.json", level));
        for (const auto& area : layer["children"]) {
            for (const auto& point : area["children"]) {
                if (!point.contains("LevelPointEnemy")) continue;
                const auto& p = point["position"];
                const std::string room = roomOf({p[0], p[1], p[2]});
                EXPECT_FALSE(room.empty()) << point["name"] << " stands in no room";
                found.emplace_back(point["LevelPointEnemy"]["enemyId"], room);
            }
        }
        return found;
    };
    ExpectEveryEnemyOnWalkableGround();
    const auto second = enemies(1102), third = enemies(1103);
    ASSERT_FALSE(third.empty());
    for (const auto& [kind, room] : third) {
        EXPECT_EQ(std::ranges::count(second, std::pair{kind, room}), 0) << kind << " again in " << room;
    }
    // Heavier doctors and a second girl are among them, and they are there to be met.
    EXPECT_TRUE(std::ranges::any_of(third, [](const auto& e) { return e.first == 10031; }));
    EXPECT_TRUE(std::ranges::any_of(third, [](const auto& e) { return e.first == 10070; }));
    StandAt({11, 6, 33}, 180);
    Await("the consulting room's doctor", [] { return static_cast<bool>(EnemyAt(11033201)); }, 5);
    EXPECT_TRUE(dynamic_cast<SangShiYiSheng*>(&Enemy(11033201)));
    StandAt({13.2f, 6, 27.2f}, 0);
    Step(20);
    Picture("upper-heavier-doctor", Enemy(11033201));
}

TEST_F(UpperFloorsTest, TheHardestDifficultyMeetsTheSameDoctorInItsOwnCopyOfTheLayerAndTheStory) {
    SkipTutorials();
    server.Arrange(kAccount, [](server::Account& account) {
        account.state.mutable_run()->set_progress(2);
        account.SetRevivePoint(10031173);
    });
    LogIn();
    EnterGame();
    Settle();
    EXPECT_EQ(Core::Ins().GameDifficulty(), 3);
    ASSERT_EQ(LevelCore::Ins().CurEnemyLevel()->LevelId(), 1110);
    EXPECT_TRUE(LevelCore::Ins().GetPoint(10031220)) << "the terminal, in the story's own copy";
    StandAt({17, 6, 30.6f}, 180);
    Await("the doctor", [] { return static_cast<bool>(EnemyAt(11103201)); }, 5);
    EXPECT_TRUE(dynamic_cast<SangShiYiSheng*>(&Enemy(11103201)));
}

// ---- The mechanisms.

class UpperBoardTest : public UpperFloorsTest {
protected:
    static OneDrawGameUI& Window() { return *UITools::UIRoot()->GetComponentInChildren<OneDrawGameUI>(); }

    void Stroke(std::initializer_list<int> ids) {
        const auto node = [](int id) { return TouchTarget(Window().NodeOf(id)->GetObject()); };
        const int finger = touch.Press(node(*ids.begin()));
        for (auto id = ids.begin() + 1; id != ids.end(); ++id) touch.MoveTo(finger, Touches::PointOn(node(*id)));
        touch.Release(finger);
    }
};

TEST_F(UpperBoardTest, TheRecordsBoardRaisesTheShutterOfTheOnCallRoomWithItsCuttersAndGildedChest) {
    ComeToStep(2);
    // Locked, the shutter only says what works it.
    StandAt({31, 6, 33}, 180);
    ExpectToRead(kShutter, 229320);
    EXPECT_EQ(StatusOf(kShutter), PointStatus::Lock);
    Screenshot("upper-shutter-down");

    StandAt({24, 6, 26}, 180);
    Reach(kTerminal);
    Await("the board", [] { return UICore::Ins().IsUIOpened(OneDrawGameUI::kName); }, 5);
    ASSERT_EQ(Window().Nodes().size(), 6u);
    ASSERT_EQ(Window().Links().size(), 10u);
    Step(10);
    Screenshot("upper-board");
    // Begun in the middle, the stroke cannot be finished: two corners are left with a line each.
    Stroke({5, 1, 3, 6, 4, 3, 5, 4, 2, 5});
    EXPECT_FALSE(IsShown("OneDrawGameUI/Win"));
    touch.Tap("OneDrawGameUI/Reset");
    // From a lower corner to the other, every line once.
    Stroke({1, 3, 6, 4, 3, 5, 4, 2, 5, 1, 2});
    EXPECT_TRUE(IsShown("OneDrawGameUI/Win"));
    Step(60);
    Screenshot("upper-board-won");
    ASSERT_TRUE(Window().IsWin());
    touch.Tap("OneDrawGameUI/Win/Tap");
    EXPECT_FALSE(UICore::Ins().IsUIOpened(OneDrawGameUI::kName));
    EXPECT_EQ(StatusOf(kTerminal), PointStatus::On);

    // The shutter that it works rolls up.
    StandAt({31, 6, 33.2f}, 180);
    EXPECT_EQ(StatusOf(kShutter), PointStatus::On);
    Advance(2);
    const Handle<SceneObject> leaf = Gear<DoorUpDown_Gear>(kShutter).GetObject().Find("Shutter");
    EXPECT_GT(leaf->GetTransform().LocalPosition().y, 2);
    Screenshot("upper-shutter-up");
    WalkTo({31, 6, 29});
    EXPECT_LT(Flat(Me(), {31, 6, 29}), 0.6f) << "into the on-call room";

    // Behind it: the cutters on the nightstand, and the gilded chest, whose herbs come as they are without the
    // advertisement.
    PickUp(kOnCallCutters);
    EXPECT_EQ(BagCore::Ins().GetItemNum(kCutters), 1);
    Reach(kOnCallChest);
    Await("the chest's offer", [] { return IsShown("AdBoxPopup/Cancel"); }, 5);
    Step(40);
    Screenshot("upper-on-call-chest");
    touch.Tap("AdBoxPopup/Cancel");
    Settle();
    EXPECT_EQ(BagCore::Ins().GetItemNum(kHerb), 3);
    EXPECT_EQ(StatusOf(kOnCallChest), PointStatus::Destroy);
}

TEST_F(UpperFloorsTest, TheFirstWardsDeadPatientHoldsANoteThatATapReads) {
    ComeToStep(2);
    StandAt({3, 6, 30.6f}, 180);
    ClearTheFloor();
    ExpectToRead(kNote, 229323);
    Screenshot("upper-first-ward-note");
}

TEST_F(UpperFloorsTest, TheSluicesBoardsComeDownAndTheCrateBehindThemBreaksToAShot) {
    ComeToStep(2);
    StandAt({11.5f, 6, 33.4f}, 0);
    Screenshot("upper-sluice-boarded");
    Use(kPlanks);
    EXPECT_EQ(StatusOf(kPlanks), PointStatus::Destroy);
    Advance(ManLiMuTiao_Gear::kCloseSeconds + 0.5f);
    WalkTo({11.2f, 6, 37.4f});
    EXPECT_GT(Me().z, 36) << "inside the sluice";

    EXPECT_FALSE(Visible(kCrateRounds));
    const Vector3 crate = PlaceOf(kCrate) + Vector3(0, 0.4f, 0);
    LookAt(crate, 2);
    Screenshot("upper-sluice");
    for (int shot = 0; shot < 4 && StatusOf(kCrate) != PointStatus::Destroy; ++shot) {
        LookAt(crate, 2);
        const int trigger = touch.Press(TouchTarget(Controls().attackBtn));
        Step(14);
        touch.Release(trigger);
        Step(20);
    }
    EXPECT_EQ(StatusOf(kCrate), PointStatus::Destroy);
    Step(30);
    EXPECT_TRUE(Visible(kCrateRounds));
    Screenshot("upper-sluice-crate");
}

TEST_F(UpperFloorsTest, TheEmblemOpensTheStrangeBoxAndTheCuttersTheBodyBag) {
    ComeToStep(2, [](server::Account& account) {
        account.GiveItem(kEmblem, 1);
        account.GiveItem(kCutters, 1);
    });
    // What the floor's enemies would do is for the tests above: here they are gone already.
    StandAt({4, 6, 36}, 90);
    ClearTheFloor();
    EXPECT_FALSE(Visible(kBodyBagPills));
    WalkInSightOf(LookPlaceOf(kBodyBag));
    LookAt(LookPlaceOf(kBodyBag));
    Screenshot("upper-far-ward");
    UseWithKey(kBodyBag);
    EXPECT_EQ(StatusOf(kBodyBag), PointStatus::On);
    EXPECT_TRUE(Visible(kBodyBagPills));
    Screenshot("upper-body-bag");

    StandAt({28.2f, 12, 30.4f}, 180);
    ClearTheFloor();
    EXPECT_FALSE(Visible(kStrangeBoxRounds));
    UseWithKey(kStrangeBox);
    EXPECT_EQ(StatusOf(kStrangeBox), PointStatus::On);
    Advance(1.5f);
    EXPECT_TRUE(Visible(kStrangeBoxRounds));
    Screenshot("upper-strange-box");
}

// ---- The intern.

class InternTalkTest : public UpperFloorsTest {
protected:
    static NPCTalkUI& Panel() { return *UITools::NPCTalk(); }
    void TalkToHer() {
        StandAt({12.4f, 12, 30.8f}, 160);
        Reach(kIntern);
        Await("the talk panel", [] { return UITools::IsNPCTalkShown() && Panel().IsTyping(); }, 5);
    }
    void FinishTyping() {
        Await("the line", [] { return !Panel().IsTyping(); }, 10);
    }
    static bool ChoiceShown(int index) { return IsShown("NPCTalkUI/Choice" + std::to_string(index)); }
};

TEST_F(InternTalkTest, SheTalksAnswersEachQuestionAndLetsThePlayerGoThenSaysMoreOnASecondVisit) {
    ComeToStep(2);
    TalkToHer();
    EXPECT_LT(Flat(Me(), {13.84f, 12, 29.22f}), 0.01f) << "where she wants the listener";
    EXPECT_TRUE(TimeTools::IsPause());
    FinishTyping();
    EXPECT_EQ(Panel().ShownText(), Lang::Get(229301));
    touch.Tap("NPCTalkUI/Next");
    FinishTyping();
    EXPECT_EQ(Panel().ShownText(), Lang::Get(229302));
    Screenshot("upper-intern-talk");

    // Four answers: three questions, each of which she answers and offers the same again, and a farewell.
    touch.Tap("NPCTalkUI/Next");
    Step(2);
    EXPECT_TRUE(ChoiceShown(0) && ChoiceShown(1) && ChoiceShown(2) && ChoiceShown(3));
    EXPECT_EQ(TextOf("NPCTalkUI/Choice2"), Lang::Get(229305));
    Screenshot("upper-intern-choices");
    for (const auto& [choice, reply] : {std::pair{0, 229311}, {1, 229304}, {2, 229306}}) {
        touch.Tap("NPCTalkUI/Choice" + std::to_string(choice));
        FinishTyping();
        EXPECT_EQ(Panel().ShownText(), Lang::Get(reply));
        EXPECT_TRUE(ChoiceShown(3)) << "the same answers again";
    }
    Screenshot("upper-intern-reply");
    touch.Tap("NPCTalkUI/Choice3");
    EXPECT_FALSE(UITools::IsNPCTalkShown());
    EXPECT_FALSE(TimeTools::IsPause());
    EXPECT_EQ(StatusOf(kIntern), PointStatus::On);

    // Talked to, she asks after the way up, and still tells the board's trick.
    TalkToHer();
    FinishTyping();
    EXPECT_EQ(Panel().ShownText(), Lang::Get(229308));
    touch.Tap("NPCTalkUI/Next");
    Step(2);
    touch.Tap("NPCTalkUI/Choice0");
    FinishTyping();
    EXPECT_EQ(Panel().ShownText(), Lang::Get(229306));
    touch.Tap("NPCTalkUI/Choice1");
    EXPECT_FALSE(UITools::IsNPCTalkShown());
}

// ---- The keepsake.

TEST_F(UpperFloorsTest, TheStaffCardLiesOnTheInternsTableAndTheCorridorsEndsAreBarred) {
    ComeToStep(2);
    // The card, in reach from beside her table, before the store that it opens.
    StandAt({12.4f, 12, 30.8f}, 180);
    ClearTheFloor();
    WalkInSightOf(LookPlaceOf(kStaffCardPoint));
    PickUp(kStaffCardPoint);
    EXPECT_EQ(BagCore::Ins().GetItemNum(kStaffCard), 1);
    // Neither corridor's end lets the player through: the planks on the second floor, the glass on the third.
    struct Barrier {
        const char* name;
        int pointId;
        Vector3 before, beyond;
    };
    for (const Barrier& barrier : {Barrier{"the planks", kSecondFloorPlanks, {31.8f, 6, 33.25f}, {35.4f, 6, 33.25f}},
                                   Barrier{"the glass", kThirdFloorGlass, {27.8f, 12, 33.25f}, {32, 12, 33.25f}}}) {
        SCOPED_TRACE(barrier.name);
        StandAt(barrier.before, 90);
        ASSERT_TRUE(LevelCore::Ins().GetPoint(barrier.pointId)->IsLoaded());
        EXPECT_FALSE(CanReach(barrier.beyond)) << "no path past it";
        Screenshot(std::string("upper-corridor-end-") + (barrier.pointId == kThirdFloorGlass ? "glass" : "planks"));
        // The stick held forward, towards it and on.
        const float start = Me().x;
        Face(barrier.beyond);
        const int stick = touch.Press(Controls().JoystickRepositionable);
        touch.MoveBy(stick, {0, 70});
        Advance(3);
        touch.Release(stick);
        EXPECT_GT(Me().x, start + 0.3f) << "walked up to it";
        EXPECT_LT(Me().x, PlaceOf(barrier.pointId).x - 0.1f) << "and no further";
    }
}

// ---- The lifts.

TEST_F(UpperFloorsTest, ARideWhoseLanternsReplyIsLostEndsOnTheNewFloorOnceTheRetryIsAnsweredAndStaysThere) {
    ComeToStep(2, [](server::Account& account) {
        auto& statuses = *account.state.mutable_run()->mutable_point_statuses();
        for (const int lift : {kLift1, kLift2, kLift3}) statuses[lift] = static_cast<int>(PointStatus::Show);
    });
    StandAt({20.2f, 0, 40.6f}, 0);
    Settle();
    // The car lets the player out into the second floor's lantern, whose word with the server never comes back.
    server.DropNext(Cmd::RevivePointSync);
    Use(kLift1);
    Await("the lift's panel", [] { return IsShown("ElevatorUI/Floor2"); }, 5);
    touch.Tap("ElevatorUI/Floor2");
    Await("the retry", [] { return Touches::CanReach(kRetry); }, 60);
    EXPECT_NEAR(Me().y, 6, 0.1f) << "let out on the second floor";
    EXPECT_TRUE(TimeTools::IsPause()) << "the game waits behind its panel";
    touch.Tap(kRetry);
    Await(
        "the lantern", [] { return LevelCore::Ins().CurRevivePointUnitId == kLiftSave2 && !UILocker::IsUILocked(); },
        30);
    Settle();
    EXPECT_FALSE(TimeTools::IsPause());
    EXPECT_FALSE(IsShown("HttpMgr/TimeOutPanel"));
    server.Arrange(kAccount,
                   [](server::Account& account) { EXPECT_EQ(account.state.story().revive_point(), kLiftSave2); });
    // Quitting now comes back to the second floor.
    Relaunch();
    LogIn();
    EnterGame();
    Settle();
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kLiftSave2);
    EXPECT_NEAR(Me().y, 6, 0.1f);
    EXPECT_FALSE(UILocker::IsUILocked());
}

TEST_F(UpperFloorsTest, RidingStraightPastTheSecondFloorLeavesItsObjectiveBehindAndAfterAQuitToo) {
    ComeToStep(2, [](server::Account& account) {
        auto& statuses = *account.state.mutable_run()->mutable_point_statuses();
        for (const int lift : {kLift1, kLift2, kLift3}) statuses[lift] = static_cast<int>(PointStatus::Show);
        // The first floor's objectives, all behind the player by now.
        for (const int done : kObjectivesBeforeTheIsland) {
            if (done == kLift1) break;
            statuses[done] = static_cast<int>(PointStatus::Destroy);
        }
    });
    const auto objective = [] {
        return IsShown("GameUI/Help/TargetText") ? TextOf("GameUI/Help/TargetText") : std::string();
    };
    StandAt({20.2f, 0, 40.6f}, 0);
    Settle();
    EXPECT_EQ(objective(), "Take the lift up to the second floor");
    // The panel offers the third floor at once, and the player takes it.
    Use(kLift1);
    Await("the lift's panel", [] { return IsShown("ElevatorUI/Floor3"); }, 5);
    touch.Tap("ElevatorUI/Floor3");
    Await(
        "the ride", [] { return std::abs(Me().y - 12) < 0.1f && !UILocker::IsUILocked() && !TimeTools::IsPause(); },
        30);
    Settle();
    EXPECT_EQ(objective(), "Find the stone key");
    Relaunch();
    LogIn();
    EnterGame();
    Settle();
    EXPECT_NEAR(Me().y, 12, 0.1f);
    EXPECT_EQ(objective(), "Find the stone key");
}

TEST_F(UpperFloorsTest, TheBasementsCarThatTheChapelsButtonSendsDownStillGoesDownAfterAQuitStraightAway) {
    constexpr int kChapelButton = 10019002, kLiftB = 10011300;
    ComeToStep(2, [](server::Account& account) {
        auto& statuses = *account.state.mutable_run()->mutable_point_statuses();
        for (const int lift : {kLift1, kLift2, kLift3}) statuses[lift] = static_cast<int>(PointStatus::Show);
    });
    StandAt({20.2f, 12, 40.6f}, 0);
    Settle();
    ASSERT_EQ(StatusOf(kLiftB), PointStatus::Lock);
    // The button's one message both moves the story on and sends the car down: the car's word comes after the step's.
    LevelCore::Ins().GetPoint(kChapelButton)->MsgSender().TrySend(PointMotion::WhenOn);
    Await("the third step", [] { return LevelCore::Ins().levelSaveCache.GetGameProgress() == 3; }, 10);
    Settle();
    EXPECT_NE(StatusOf(kLiftB), PointStatus::Lock);
    EXPECT_FALSE(LevelCore::Ins().levelSaveCache.HasUnsentChanges());
    // Quitting before anything else is saved: the story is at its third step, and the car still answers it.
    Relaunch();
    LogIn();
    EnterGame();
    Settle();
    EXPECT_EQ(LevelCore::Ins().levelSaveCache.GetGameProgress(), 3);
    EXPECT_NE(StatusOf(kLiftB), PointStatus::Lock) << "the basement's car is locked at the step that opens it";
}

// ---- The walk-only rooms.

TEST_F(UpperFloorsTest, WalkingIntoAWalkOnlyRoomPutsTheGunAwayAndWalkingOutTakesItOutAgain) {
    struct Room {
        const char* name;
        int door;
        Vector3 outside, inside;
    };
    const Room rooms[] = {
        {"the first floor's store", kFirstStoreDoor, {10.2f, 0, 30}, {13.6f, 0, 30}},
        {"the quiet room", kQuietRoomDoor, {1, 12, 33.4f}, {1, 12, 37.6f}},
    };
    ComeToStep(2, [](server::Account& account) { account.GiveItem(kStaffCard, 1); });
    const auto held = [] { return PlayerCore::Ins().Player()->CurWeapon(); };
    for (const Room& room : rooms) {
        SCOPED_TRACE(room.name);
        StandAt(room.outside, 0);
        ClearTheFloor();
        Settle();
        ASSERT_FALSE(Hud().IsOnlyWalk());
        ASSERT_TRUE(held());
        if (room.door == kQuietRoomDoor) {
            // Locked, and it says what opens it: the staff card, put to the reader beside it, which keeps the card.
            Use(room.door);
            Step(10);
            EXPECT_EQ(StatusOf(room.door), PointStatus::Lock);
            UseWithKey(kQuietRoomCardReader);
            Await("the door", [] { return StatusOf(kQuietRoomDoor) == PointStatus::On; }, 5 + serverSlack);
            EXPECT_EQ(StatusOf(kQuietRoomCardReader), PointStatus::On);
            EXPECT_EQ(BagCore::Ins().GetItemNum(kStaffCard), 1);
            Step(30);
        }
        if (StatusOf(room.door) != PointStatus::On) OpenDoor(room.door);
        WalkTo(room.inside, 0.4f);
        Step(10);
        EXPECT_TRUE(Hud().IsOnlyWalk());
        EXPECT_FALSE(held());
        EXPECT_FALSE(Controls().attackBtn->GetObject().IsActiveInHierarchy()) << "no fire button";
        // The display coming back from another window keeps to the room, not to the lantern lit last.
        Hud().ChooseLayout();
        EXPECT_TRUE(Hud().IsOnlyWalk());
        WalkTo(room.outside, 0.4f);
        Step(10);
        EXPECT_FALSE(Hud().IsOnlyWalk());
        ASSERT_TRUE(held());
        EXPECT_EQ(held()->Config().ID, kGun);
    }
}

TEST_F(UpperFloorsTest, NoEnemyFollowsThePlayerIntoAWalkOnlyRoomOrStartsAFightThere) {
    constexpr int kPlayroomPatient = 11023213;
    ComeToStep(2, [](server::Account& account) { account.GiveItem(kStaffCard, 1); });
    StandAt({1, 12, 33.4f}, 0);
    UseWithKey(kQuietRoomCardReader);
    Await("the door", [] { return StatusOf(kQuietRoomDoor) == PointStatus::On; }, 5 + serverSlack);
    Step(30);

    EnemyBase& patient = Enemy(kPlayroomPatient);
    patient.ForceBother(EnterFightWay::BeAttacked);
    Step(5);
    ASSERT_EQ(patient.EnemyStateEnum(), EnemyState::Fight);
    const float before = PlayerCore::Ins().PlayerAttr().Hp;
    WalkTo({1, 12, 37.6f}, 0.4f);
    Step(10);
    ASSERT_TRUE(Hud().IsOnlyWalk());
    EXPECT_EQ(patient.EnemyStateEnum(), EnemyState::Idle) << "gives the chase up at the door";
    Advance(8);
    EXPECT_GT(Flat(patient.GetTransform().Position(), Me()), 4) << "back to its post, not in the room";
    EXPECT_EQ(PlayerCore::Ins().PlayerAttr().Hp, before);

    // Called or hit from outside, it still does not come in after the player.
    patient.ForceBother(EnterFightWay::Call);
    Step(5);
    EXPECT_EQ(patient.EnemyStateEnum(), EnemyState::Idle);
}

TEST_F(UpperFloorsTest, TheMusicBoxLeadsOnlyToAHomeRevivePointNeverToTheKeepsakesThatShareTheNumbers) {
    constexpr int kFirstHome = 10011266;
    ComeToStep(2);
    EXPECT_EQ(BackHomeProp::HomePoint(1), kFirstHome);
    // Once the first home point has served, the next number is the family photograph, a keepsake in the quiet room.
    LevelCore::Ins().GetPoint(kFirstHome)->SetStatus(PointStatus::Destroy);
    EXPECT_EQ(BackHomeProp::HomePoint(1), kFirstHome);
}

TEST_F(UpperFloorsTest, TheFamilyPhotographInTheQuietRoomTakesThePlayerHome) {
    ComeToStep(2);
    StandAt({1, 12, 35.6f}, 60);
    ASSERT_TRUE(LevelCore::Ins().GetPoint(kFamilyPhoto)->IsLoaded());
    EXPECT_GE(LevelCore::Ins().GetPoint(kFamilyPhoto)->AreaId(), 3) << "a walk-only room";
    WalkInSightOf(LookPlaceOf(kFamilyPhoto));
    LookAt(LookPlaceOf(kFamilyPhoto));
    Step(5);
    Screenshot("upper-quiet-room");
    Use(kFamilyPhoto);
    Await(
        "the bedroom",
        [] { return SceneCore::Ins().IsCurScene("Scene12") && !LoadingUI::IsOpen() && !UILocker::IsUILocked(); }, 40);
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kBedroomRevivePoint);
    EXPECT_TRUE(LevelCore::Ins().IsInBedroom());
}

}  // namespace
}  // namespace nf
