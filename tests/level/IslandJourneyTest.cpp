// The island and the wreck, played by touches alone against the development server, from where the boat from the
// river puts the player ashore at the story's fourth step: the fuel found and poured into wharf A's pump, the boat
// boarded and driven round the island with the throttle and the wheel to wharf B, whose pump takes the rest of the
// can from the water, the sea chart found at the lighthouse, the boat taken again at wharf C out to the wreck's bow,
// the cutlass taken from the captain's cabin, and the hatch back out to the boat. The game is quit and logged into
// again on the island, inside the wreck and at sea, and finds the same place, the wharves, the things carried and the
// weapon. The journey plays on from where the hospital's left the visitor, on the landing, takes the fuel and boards
// the boat while the server misbehaves, and is kept, at the headland's lantern, for the island boss's journey. A
// screenshot of each place goes to build/screens/island-*.png, and of the start to story-5-start.png.
#include "engine/host/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Layout.h"
#include "framework/SceneCore.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UITools.h"
#include "ingame_ui/GameUIBoat.h"
#include "level/JourneyTest.h"
#include "level/gears/Boats.h"
#include "services/Ids.h"

namespace nf {
namespace {

constexpr int kLanding = 10011450, kHeadlandLantern = 10011454, kWreckInside = 10011520;
constexpr int kWharfA = 10011451, kWharfB = 10011452, kWharfC = 10011453;
constexpr int kLandingFuel = 10011460, kSeaChart = 10011465, kWreckBow = 10011470;
constexpr int kHatch = 10011530, kCutlassGear = 10011531, kIslandMap = 10011466, kFloater = 10011475;
constexpr int kFuel = Wharf_Gear::kFuel, kChart = ChenChuanRuKou_Gear::kChart, kCutlass = 1050502;
constexpr int kStoryStep = 4;
/// How tightly the boat turns at full speed with the wheel hard over, in metres.
constexpr float kTurnRadius = 16;

class IslandJourneyTest : public JourneyTest {
protected:
    /// Quits, logs in again, and enters the story by the start screen's button: as the chain's visitor, or as the
    /// account that the test arranged.
    void QuitAndComeBack(const std::string& scene) {
        Settle();
        if (chained) {
            ComeBack(scene);
            return;
        }
        Relaunch();
        LogIn();
        Tap("StartUI/Play");
        Await("the story again", [scene] { return SceneCore::Ins().IsCurScene(scene) && !LoadingUI::IsOpen(); }, 30);
        Settle();
    }

    static Wharf_Gear& Wharf(int pointId) {
        const Handle<Wharf_Gear> wharf = LevelCore::Ins().GetPoint(pointId)->Instance<Wharf_Gear>();
        if (!wharf) Fail("wharf {} is not loaded", pointId);
        return *wharf;
    }
    static Vector3 MooringOf(int pointId) { return Wharf(pointId).BoatPos()->Position(); }

    /// On the walkable floor of the land, and not in the water.
    static void ExpectOnLand() {
        const auto floor = Navigation::Sample(Me(), 0.3f);
        ASSERT_TRUE(floor) << "at " << Me().x << "," << Me().y << "," << Me().z;
        EXPECT_NE(floor->area, Wharf_Gear::kWaterArea) << "in the water at " << Me().x << "," << Me().z;
        EXPECT_LT(Flat(floor->position, Me()), 0.05f);
        EXPECT_FALSE(PlayerCore::Ins().IsInBoat());
    }

    /// Uses a locked wharf or door with what the bag holds for it.
    void UseFromTheBag() {
        Await("the bag", [] { return IsShown("BagUI/Use") && BagIsDrawn(); }, 5);
        touch.Tap("BagUI/Use");
        Settle();
    }

    void Board(int wharf) {
        Use(wharf);
        Await("the boat", [wharf] { return PlayerCore::Ins().IsInBoat() && !Wharf(wharf).IsBusy(); }, 10 + serverSlack);
        EXPECT_LT(Flat(Me(), MooringOf(wharf)), 0.05f);
    }

    /// Drives through the places in turn, with the throttle full ahead and the wheel turned towards the next. Into a
    /// circle, the last place, the throttle is eased to a stop near it, so that the boat drifts in rather than into
    /// the quay, and the drive ends when the circle asks its question.
    void Sail(std::initializer_list<Vector3> places, bool intoCircle = false, float near = 8,
              std::string picture = {}) {
        const float unit = UITools::UICanvas()->Scale();
        const int thumb = touch.Press("GameUI/Throttle");
        const int wheel = touch.Press("GameUI/Steering");
        float lever = 0, turn = 0;
        Vector3 before = Me();
        bool outward = false;
        const auto asked = [] { return IsShown("CommonTextPopup/Confirm"); };
        const Vector3* last = std::data(places) + places.size() - 1;
        for (const Vector3* place = std::data(places); place <= last && !asked(); ++place) {
            const bool circle = intoCircle && place == last;
            outward = false;
            for (int frame = 0; !asked(); frame += 3) {
                const float left = Flat(*place, Me());
                if (!circle && left < (place == last ? near : 8)) break;
                if (frame > 60 * 60)
                    Fail("the boat did not reach {},{} from {},{}", place->x, place->z, Me().x, Me().z);
                const float error = Wrapped(YawOf(*place - Me()) - Yaw());
                // A picture of what lies ahead, once on the last stretch.
                if (circle && left < 24 && std::abs(error) < 12 && !picture.empty())
                    Screenshot(std::exchange(picture, {}));
                // A place inside the boat's turning circle is never come about to: the boat runs on straight, away
                // from it, and turns once it has room.
                const float circleOfTurn = 2 * kTurnRadius * std::sin(glm::radians(std::min(std::abs(error), 90.0f)));
                // Nor can it run on once the harbour wall stops it.
                const bool blocked = lever > 0 && Flat(Me(), before) < 0.01f;
                if (left < circleOfTurn && !blocked) outward = true;
                if (left > circleOfTurn + 8 || blocked) outward = false;
                const float wanted = outward ? 0 : std::clamp(error * 4, -140.0f, 140.0f);
                touch.MoveBy(wheel, {(wanted - turn) * unit, 0});
                turn = wanted;
                // A boat at a stop does not answer the wheel: one that has come to rest short of the circle, or
                // pointing past it, goes ahead again.
                const bool resting = lever == 0 && Flat(Me(), before) < 0.01f;
                const float ahead = circle && left < 9 && std::abs(error) < 25 && !resting ? 0 : 90;
                touch.MoveBy(thumb, {0, (ahead - lever) * unit});
                lever = ahead;
                before = Me();
                Step(3);
            }
        }
        touch.MoveBy(thumb, {0, -lever * unit});
        touch.Release(wheel);
        touch.Release(thumb);
        Step(2);
    }

    /// Sails into the circle before the place and answers its question; on the way in, a picture of what is ahead.
    void SailInto(std::initializer_list<Vector3> places, bool yes = true, const std::string& picture = {}) {
        Sail(places, true, 0, picture);
        Await("the question", [] { return IsShown("CommonTextPopup/Confirm"); }, 15);
        EXPECT_TRUE(TimeTools::IsPause());
        Tap(yes ? "CommonTextPopup/Confirm" : "CommonTextPopup/Cancel");
    }

    /// Pictures of the boat under way, with the display in three shapes of screen.
    void PicturesUnderWay() {
        const Vector2 usual = Screen::Size();
        for (const auto& [name, width, height] :
             {std::tuple{"island-boat-16x9", 1280, 720}, std::tuple{"island-boat-20x9", 1600, 720},
              std::tuple{"island-boat-4x3", 960, 720}}) {
            Screen::Resize(width, height);
            Layout::RebuildNow();
            Step(2);
            Screenshot(name);
            EXPECT_TRUE(IsShown("GameUI/Throttle"));
            EXPECT_TRUE(IsShown("GameUI/Steering"));
        }
        Screen::Resize(static_cast<int>(usual.x), static_cast<int>(usual.y));
        Layout::RebuildNow();
        Step(2);
    }

    static bool HasTheCutlass() {
        const auto cutlass = WeaponCore::Ins().GetWeaponData(kCutlass);
        return cutlass && cutlass->Level() > 0;
    }

    /// Opens the map, which shows the island with the boat on it, takes its picture and closes it.
    void LookAtTheMap(const std::string& picture) {
        Tap(Hud().menu->mapBtn);
        Await("the map", [] { return UICore::Ins().IsUIOpened("MapUI"); }, 5);
        Advance(0.5f);
        EXPECT_TRUE(IsShown("MapUI/Island/Here"));
        EXPECT_TRUE(IsShown("MapUI/Picture")) << "the island's picture, not its lock";
        EXPECT_TRUE(IsShown("MapUI/Arrow"));
        // North lies to the left of the island's picture: the mark points the way the boat heads.
        const Vector3 tip = TouchTarget("MapUI/Arrow/Point").Get().GetTransform().Up();
        EXPECT_NEAR(tip.x, -std::cos(glm::radians(Yaw())), 0.05f);
        EXPECT_NEAR(tip.y, std::sin(glm::radians(Yaw())), 0.05f);
        EXPECT_EQ(IsShown("MapUI/Wreck"), BagCore::Ins().ContainsItem(kChart));
        Screenshot(picture);
        Tap("MapUI/Back");
        Await("the game again", [] { return !UICore::Ins().IsUIOpened("MapUI") && !TimeTools::IsPause(); }, 5);
    }

    static std::map<int, int> WharfStatuses() {
        std::map<int, int> statuses;
        for (const int id : {kWharfA, kWharfB, kWharfC}) statuses[id] = LevelCore::Ins().GetPointStatus(id);
        return statuses;
    }

    static std::map<int, int64_t> Carried() {
        std::map<int, int64_t> carried;
        for (const int id : {kFuel, kChart}) carried[id] = BagCore::Ins().GetItemNum(id);
        return carried;
    }

    /// Whether the journey plays on from the chapter before, as its visitor, rather than on an arranged account.
    bool chained = false;
};

TEST_F(IslandJourneyTest, FuelSailFindTheChartBoardTheWreckAndComeBackWhereverTheGameWasLeft) {
    // Where the hospital's journey left the visitor, ashore, and after a quit and a login, the same.
    chained = true;
    ComeFrom("4");
    ComeIn("Scene4");
    ExpectTheSameAfterComingBack("Scene4");
    EXPECT_EQ(StoryStep(), kStoryStep);
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kLanding);
    EXPECT_LT(Flat(Me(), PlaceOf(kLanding)), 0.5f);
    ExpectOnLand();
    ChapterPicture("story-5-start");

    // The island's map on the fish factory's desk.
    WalkTo({551, 0, 531});
    PickUp(kIslandMap);
    Screenshot("island-factory");

    // The fuel by the landing's crates; the pump of wharf A takes a share of it, once, though the line is rough.
    OnARoughLine(5, [&] {
        PickUp(kLandingFuel);
        LookAt(MooringOf(kWharfA) + Vector3(0, 1.2f, 0));
        Screenshot("island-wharf");
        Use(kWharfA);
        UseFromTheBag();
        Await("the pump", [] { return StatusOf(kWharfA) == PointStatus::On; }, 5 + serverSlack);
        ExpectAWayOn("the pump");
        EXPECT_EQ(LevelCore::Ins().levelSaveCache.GetPropUseCount(kFuel), 1);
        Board(kWharfA);
        ExpectAWayOn("the boat");
        EXPECT_EQ(LevelCore::Ins().levelSaveCache.GetPropUseCount(kFuel), 1);
    });
    Screenshot("island-boarded");

    // A quit at sea brings the player back to the landing's lantern, on foot, with the wharf fuelled.
    QuitAndComeBack("Scene4");
    EXPECT_LT(Flat(Me(), PlaceOf(kLanding)), 0.5f);
    ExpectOnLand();
    EXPECT_EQ(StatusOf(kWharfA), PointStatus::On);
    Board(kWharfA);
    EXPECT_EQ(LevelCore::Ins().levelSaveCache.GetPropUseCount(kFuel), 1) << "boarding again costs nothing";

    // Round the south of the island to wharf B, whose dry pump is filled from the boat.
    Sail({{556, -1.2f, 507}});
    PicturesUnderWay();
    LookAtTheMap("island-map");
    // On the way, the crate afloat in the channel gives up its pill to the boat that runs into it.
    const int64_t pills = BagCore::Ins().GetItemNum(ItemId::Pill);
    Sail({{604, -1.2f, 507}, {606, -1.2f, 548}, PlaceOf(kFloater)}, false, 6.5f);
    Await("the pill", [pills] { return BagCore::Ins().GetItemNum(ItemId::Pill) == pills + 1; }, 5 + serverSlack);
    Settle();
    Step(30);
    if (UICore::Ins().IsUIOpened("ItemDetailUI")) Tap("ItemDetailUI/Back");
    Await("the wheel", [] { return IsShown("GameUI/Throttle") && !UILocker::IsUILocked(); }, 5);
    SailInto({{606, -1.2f, 540}, MooringOf(kWharfB)});
    UseFromTheBag();
    EXPECT_EQ(StatusOf(kWharfB), PointStatus::On);
    EXPECT_TRUE(PlayerCore::Ins().IsInBoat());
    // With the fuel in, the boat still lies in the circle, which asks again; a no leaves the player at the wheel, and
    // out of the circle and in again, it asks once more.
    Await("the question again", [] { return IsShown("CommonTextPopup/Confirm"); }, 5);
    Tap("CommonTextPopup/Cancel");
    EXPECT_FALSE(TimeTools::IsPause());
    EXPECT_TRUE(PlayerCore::Ins().IsInBoat());
    SailInto({{606, -1.2f, 520}, MooringOf(kWharfB)});
    Await("the quay", [] { return !PlayerCore::Ins().IsInBoat() && !UILocker::IsUILocked(); }, 10);
    ExpectOnLand();
    EXPECT_EQ(LevelCore::Ins().levelSaveCache.GetPropUseCount(kFuel), 2) << "one share for each pump, once";
    Screenshot("island-east-quay");

    // Over the field to the lighthouse, where the sea chart lies: the wreck's bow shows on the water at once.
    const Handle<SceneObject> bow = LevelCore::Ins().GetPoint(kWreckBow)->Instance()->GetObject().Find("BoatPos");
    EXPECT_FALSE(bow->IsActiveSelf());
    WalkTo({568, 0, 577});
    PickUp(kSeaChart);
    EXPECT_TRUE(bow->IsActiveSelf());
    Screenshot("island-lighthouse");

    // Wharf C, on the headland's quay, out to the wreck.
    Use(kWharfC);
    UseFromTheBag();
    EXPECT_EQ(LevelCore::Ins().levelSaveCache.GetPropUseCount(kFuel), 3);
    Board(kWharfC);
    LookAtTheMap("island-map-wreck");
    SailInto({{600, -1.2f, 600}, {610, -1.2f, 602}, PlaceOf(10011521)}, true, "island-wreck-approach");
    Await(
        "the wreck",
        [] {
            return SceneCore::Ins().IsCurScene("Scene13") && !PlayerCore::Ins().IsInBoat() && !UILocker::IsUILocked();
        },
        20);
    EXPECT_TRUE(SceneCore::Ins().IsInWreck());
    EXPECT_LT(Flat(Me(), PlaceOf(kWreckInside)), 0.5f);
    ExpectOnLand();
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kWreckInside);
    Screenshot("island-wreck-hold");

    // The cutlass in the captain's cabin.
    Use(kCutlassGear);
    Await("the cutlass", [] { return HasTheCutlass(); }, 5 + serverSlack);
    Settle();
    Screenshot("island-wreck-cabin");

    // A quit aboard the wreck comes back aboard it.
    const auto wharves = WharfStatuses();
    const auto carried = Carried();
    QuitAndComeBack("Scene13");
    EXPECT_TRUE(SceneCore::Ins().IsInWreck());
    EXPECT_LT(Flat(Me(), PlaceOf(kWreckInside)), 0.5f);
    EXPECT_TRUE(HasTheCutlass());
    EXPECT_EQ(Carried(), carried);

    // The hatch puts the player back in the boat before the bow, and its circle does not ask at once.
    Use(kHatch);
    Await(
        "the boat outside",
        [] { return SceneCore::Ins().IsCurScene("Scene4") && PlayerCore::Ins().IsInBoat() && !UILocker::IsUILocked(); },
        20);
    Settle();
    EXPECT_FALSE(SceneCore::Ins().IsInWreck());
    // It waits at the bow's mooring, clear of the hull, which does not push it off.
    Step(30);
    EXPECT_LT(Flat(Me(), PlaceOf(10011521)), 0.05f);
    EXPECT_FALSE(IsShown("CommonTextPopup/Confirm"));
    Screenshot("island-wreck-bow");

    // A quit at sea now brings the player back to the headland's lantern, on land.
    QuitAndComeBack("Scene4");
    EXPECT_LT(Flat(Me(), PlaceOf(kHeadlandLantern)), 0.5f);
    ExpectOnLand();
    EXPECT_EQ(WharfStatuses(), wharves);
    EXPECT_EQ(Carried(), carried);
    EXPECT_TRUE(LevelCore::Ins().GetPoint(kWreckBow)->Instance()->GetObject().Find("BoatPos")->IsActiveSelf());
    EXPECT_TRUE(HasTheCutlass());
    Keep("5a");
}

// Every room of the island and of the wreck, stood in and looked across: none is so dark that a player sees nothing.
TEST_F(IslandJourneyTest, EveryRoomOfTheIslandAndTheWreckCanBeSeenIn) {
    struct Room {
        const char* name;
        Vector3 place;
        float yaw;
    };
    const auto tour = [&](std::initializer_list<Room> rooms) {
        for (const Room& room : rooms) {
            PlayerCore::Ins().PlayerTransport(room.place, FromEuler({0, room.yaw, 0}));
            Step(10);
            const Bitmap picture = Screenshot(std::string("island-room-") + room.name);
            float light = 0;
            int count = 0;
            for (int y = picture.height / 3; y < picture.height * 2 / 3; y += 4) {
                for (int x = picture.width / 3; x < picture.width * 2 / 3; x += 4) {
                    const Color pixel = picture.At(x, y);
                    light += 0.3f * pixel.r + 0.59f * pixel.g + 0.11f * pixel.b;
                    ++count;
                }
            }
            EXPECT_GT(light / static_cast<float>(count), 0.04f) << room.name;
        }
    };
    ArrangeAshore();
    tour({{"landing", {526, 0, 522}, 30},
          {"factory", {542, 0, 522}, 40},
          {"east-quay", {572, 0, 537}, 200},
          {"lane", {540, 0, 538}, 315},
          {"boathouse", {545, 0, 546}, 135},
          {"yard", {546, 0, 550}, 45},
          {"field", {558, 0, 542}, 45},
          {"arena", {523, 0, 563}, 40},
          {"headland", {553, 0, 563}, 45},
          {"causeway", {535, 0, 592}, 0}});

    server.Arrange(kAccount, [](server::Account& account) { account.SetRevivePoint(kWreckInside); });
    QuitAndComeBack("Scene13");
    tour({{"hold", {-598, 0, 602}, 45},
          {"engine-room", {-598, 0, 614}, 45},
          {"gangway", {-587, 0, 606}, 90},
          {"cabin", {-575, 0, 601}, 30}});
}

// A lantern's light is not taken from the boat: a quit afterwards brings the player back to one they walked past.
TEST_F(IslandJourneyTest, ALanternPassedInTheBoatIsNotTaken) {
    ArrangeAshore();
    PickUp(kLandingFuel);
    Use(kWharfA);
    UseFromTheBag();
    Board(kWharfA);

    PlayerCore::Ins().PlayerTransport(PlaceOf(kHeadlandLantern), FromEuler({0, 0, 0}));
    Step(10);
    Settle();
    EXPECT_TRUE(PlayerCore::Ins().IsInBoat());
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kLanding);
}

// A shore point set out over the water still puts the player down on the quay's floor.
TEST_F(IslandJourneyTest, GoingAshoreAtAShorePointOverTheWaterLandsOnTheNearestFloor) {
    ArrangeAshore();
    PickUp(kLandingFuel);
    Use(kWharfA);
    UseFromTheBag();
    Board(kWharfA);

    Wharf_Gear& wharf = Wharf(kWharfA);
    wharf.ShorePos()->SetLocalPosition({0, -1.2f, 3});
    wharf.Interact();
    Await("the quay", [] { return !PlayerCore::Ins().IsInBoat() && !UILocker::IsUILocked(); }, 10);
    ExpectOnLand();
    EXPECT_LT(Flat(Me(), wharf.GetTransform().Position()), Wharf_Gear::kShoreSearch);
}

// However often the pump's fuel is matched, it is charged once, and trips cost nothing more.
TEST_F(IslandJourneyTest, AWharfChargesItsFuelOnce) {
    ArrangeAshore();
    PickUp(kLandingFuel);
    Use(kWharfA);
    UseFromTheBag();
    Wharf(kWharfA).MatchSuccess();
    EXPECT_EQ(LevelCore::Ins().levelSaveCache.GetPropUseCount(kFuel), 1);

    for (int trip = 0; trip < 2; ++trip) {
        Board(kWharfA);
        Wharf(kWharfA).Interact();
        Await("the quay", [] { return !PlayerCore::Ins().IsInBoat() && !UILocker::IsUILocked(); }, 10);
    }
    EXPECT_EQ(LevelCore::Ins().levelSaveCache.GetPropUseCount(kFuel), 1);
    QuitAndComeBack("Scene4");
    EXPECT_EQ(LevelCore::Ins().levelSaveCache.GetPropUseCount(kFuel), 1);
}

}  // namespace
}  // namespace nf
