#include "ingame_ui/MapUI.h"

#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "framework/ColorUtil.h"
#include "framework/TimeTools.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "ingame_ui/GameUI.h"
#include "ingame_ui/GameUIObjective.h"
#include "ingame_ui/tutorials/TeachName.h"
#include "level/LevelCore.h"
#include "level/LevelTip.h"
#include "player/PlayerCore.h"
#include "server/rules/Account.h"
#include "services/RedPointCore.h"
#include "support/GameTest.h"

namespace nf {
namespace {

/// The lobby's save point, on the first floor.
constexpr int kLobbySave = 10011101;
constexpr int kFirstFloorMap = 50419;
constexpr int kLobbyArea = 309, kWardsArea = 301;
/// What the lobby holds to collect.
constexpr std::array kLobbyThings{10011150, 10011152};
/// The lessons of the display, which would otherwise start at the first step in the hospital.
constexpr std::array kDisplayLessons{1, 3, 4, 5, 6, 8, 9, 11, 14, 20, 21};

class MapUITest : public GameTest {
protected:
    void Enter(bool withMap) {
        server.Arrange(kAccount, [withMap](server::Account& account) {
            for (const int id : kDisplayLessons) account.FinishTutorial(id);
            account.FinishTutorial(static_cast<int>(TeachName::KaiChangTimeline));
            account.SetRevivePoint(kLobbySave);
            if (withMap) account.GiveItem(kFirstFloorMap, 1);
            account.state.mutable_story()->add_map_areas(kLobbyArea);
        });
        LogIn();
        EnterGame();
    }

    void OpenMap() {
        touch.Tap("GameUI/Map");
        Settle();
        map = Scenes::Find<MapUI>();
        ASSERT_TRUE(map);
    }

    /// By the name of a descendant, and a path below it.
    SceneObject& Part(std::string_view path) const {
        const size_t slash = path.find('/');
        const Handle<SceneObject> top = map->GetObject().FindDescendant(path.substr(0, slash));
        return *(slash == std::string_view::npos ? top : top->Find(path.substr(slash + 1)));
    }
    Image& MaskOf(int area) const { return *Part(fmt::format("Area{}", area)).GetComponent<Image>(); }

    Handle<MapUI> map;
};

TEST_F(MapUITest, OpensOnThePlayersFloorWithTheArrowWherePlayerStands) {
    Enter(true);
    OpenMap();

    EXPECT_TRUE(Part("First/On").IsActiveSelf());
    EXPECT_FALSE(Part("First/Idle").IsActiveSelf());
    EXPECT_TRUE(Part("First/Here").IsActiveSelf());
    EXPECT_FALSE(Part("Second/Here").IsActiveSelf());
    EXPECT_TRUE(Part("Picture").IsActiveInHierarchy());
    EXPECT_FALSE(Part("Lock").IsActiveSelf());

    // The picture starts at world (-8, -6), 15 pixels a metre.
    const PlayerMapInfo player = PlayerCore::Ins().GetPlayerMapInfo();
    EXPECT_EQ(player.floorLayer, 3);
    const Vector2 arrow = UiRect::Of(Part("Arrow")).AnchoredPosition();
    EXPECT_NEAR(arrow.x, (player.pos.x + 8) * 15, 0.5f);
    EXPECT_NEAR(arrow.y, (player.pos.z + 6) * 15, 0.5f);
    EXPECT_NEAR(Part("Arrow").GetTransform().LocalEuler().z, std::fmod(90 - player.rot.y + 360, 360), 0.1f);
    // The mark's drawing points up: turned with its frame, it points the way the player faces, north being up.
    const Vector3 tip = Part("Arrow/Point").GetTransform().Up();
    EXPECT_NEAR(tip.x, std::sin(glm::radians(player.rot.y)), 0.02f);
    EXPECT_NEAR(tip.y, std::cos(glm::radians(player.rot.y)), 0.02f);

    // The lobby has been visited and still holds its things; the wards have not.
    EXPECT_TRUE(MaskOf(kLobbyArea).IsEnabled());
    EXPECT_EQ(MaskOf(kLobbyArea).GetColor(), ColorUtil::MapRedMask);
    EXPECT_TRUE(Part("Area309/Name").IsActiveSelf());
    EXPECT_EQ(MaskOf(kWardsArea).GetColor(), Color(0, 0, 0, 1));
    EXPECT_FALSE(Part("Area301/Name").IsActiveSelf());
    Advance(0.5f);
    Screenshot("map-first-floor");
}

// Off the walkable mesh (up on the reception desk, where nothing walkable lies within reach underfoot), the player is
// still on the first floor: the map opens there, never on the island.
TEST_F(MapUITest, OffTheWalkableMeshThePlayerIsStillOnTheFloorNotOnTheIsland) {
    Enter(true);
    PlayerCore::Ins().PlayerTransport({24.5f, 1.1f, 7.6f}, FromEuler({0, 180, 0}));
    Settle();
    ASSERT_GT(PlayerCore::Ins().GetPlayerPos().y, 0.9f) << "up on the desk";
    EXPECT_EQ(MapUI::AreaOfFloorLayer(PlayerCore::Ins().GetPlayerMapInfo().floorLayer), MapArea::FirstFloor);
    OpenMap();
    EXPECT_TRUE(Part("First/Here").IsActiveSelf());
    EXPECT_FALSE(Part("Tabs/Island/Here").IsActiveSelf());
}

TEST_F(MapUITest, OnTheRoofItOpensOnTheRoofsOwnPictureWhichTheThirdFloorsMapShows) {
    // The lantern on the roof's east side, at the third step, with the third floor's map in the bag.
    constexpr int kRoofEastSave = 10011400, kThirdFloorMap = 50421, kDeckArea = 614, kEastSideArea = 601;
    server.Arrange(kAccount, [](server::Account& account) {
        for (const int id : kDisplayLessons) account.FinishTutorial(id);
        account.FinishTutorial(static_cast<int>(TeachName::KaiChangTimeline));
        account.SetRevivePoint(kRoofEastSave);
        account.GiveItem(kThirdFloorMap, 1);
        account.state.mutable_run()->set_progress(3);
        account.state.mutable_story()->add_map_areas(kDeckArea);
    });
    LogIn();
    EnterGame();
    Settle();
    ASSERT_GT(PlayerCore::Ins().GetPlayerPos().y, 17.5f);
    OpenMap();

    EXPECT_TRUE(Part("Tabs/Roof/On").IsActiveSelf());
    EXPECT_TRUE(Part("Tabs/Roof/Here").IsActiveSelf());
    EXPECT_FALSE(Part("Tabs/Third/Here").IsActiveSelf());
    EXPECT_TRUE(Part("Picture").IsActiveInHierarchy());
    EXPECT_FALSE(Part("Lock").IsActiveSelf());
    // The same frame as the floors below: 22 pixels a metre from world (-5, 16).
    const PlayerMapInfo player = PlayerCore::Ins().GetPlayerMapInfo();
    EXPECT_EQ(MapUI::AreaOfFloorLayer(player.floorLayer), MapArea::Roof);
    const Vector2 arrow = UiRect::Of(Part("Arrow")).AnchoredPosition();
    EXPECT_NEAR(arrow.x, (player.pos.x + 5) * 22, 0.5f);
    EXPECT_NEAR(arrow.y, (player.pos.z - 16) * 22, 0.5f);
    // Arriving on the east side visited it, as the deck was before; both still hold what lies there to take.
    for (const int area : {kEastSideArea, kDeckArea}) {
        EXPECT_EQ(MaskOf(area).GetColor(), ColorUtil::MapRedMask) << area;
        EXPECT_TRUE(MaskOf(area).IsEnabled()) << area;
    }
    Advance(0.5f);
    Screenshot("map-roof");

    // The floor below is the third, which the same map unlocks.
    touch.Tap("MapUI/Third");
    Settle();
    EXPECT_TRUE(Part("Picture").IsActiveInHierarchy());
    EXPECT_FALSE(Part("Arrow").IsActiveSelf());
}

TEST_F(MapUITest, TheHintsTargetOnTheRoofIsPinnedOnTheRoofsPicture) {
    // The third step with the floors below and the basement done: what is left is to climb to the roof, whose door,
    // at the west side of the stairwell's hut, is the objective.
    constexpr int kRoofEastSave = 10011400, kThirdFloorMap = 50421, kRoofDoor = 10011351;
    server.Arrange(kAccount, [](server::Account& account) {
        for (const int id : kDisplayLessons) account.FinishTutorial(id);
        account.FinishTutorial(static_cast<int>(TeachName::KaiChangTimeline));
        account.SetRevivePoint(kRoofEastSave);
        account.GiveItem(kThirdFloorMap, 1);
        saved::Run& run = *account.state.mutable_run();
        run.set_progress(3);
        auto& statuses = *run.mutable_point_statuses();
        const auto set = [&](std::initializer_list<int> points, PointStatus status) {
            for (const int point : points) statuses[point] = static_cast<int>(status);
        };
        set({10011130, 10011198, 10011168, 10011163, 10011159}, PointStatus::Destroy);
        set({10011185, 10019002, 10011110, 10011115, 10011119, 10011124, 10011127, 10011140, 10011303},
            PointStatus::On);
        set({10011170, 10011171, 10011172}, PointStatus::Show);
        set({10011183, 10011197, 10011021, 10011135, 10011312}, PointStatus::Hide);
    });
    LogIn();
    EnterGame();
    Settle();
    const LevelTipUnit* objective = LevelCore::Ins().GetCurTip();
    ASSERT_TRUE(objective);
    ASSERT_EQ(objective->mainTarget, kRoofDoor);
    GameUIObjective& hint = *GameUI::Get()->objective;
    touch.Tap(TouchTarget(hint.helpBtn));
    Await("the hint's offer", [] { return static_cast<bool>(UICore::Ins().CurrentPopup()); }, 5);
    touch.Tap("CommonADPopup/Confirm");
    Await("the hint", [&] { return hint.targetTip->IsShown() && !TimeTools::IsPause(); }, 30);
    OpenMap();

    EXPECT_TRUE(Part("Tabs/Roof/Objective").IsActiveSelf());
    EXPECT_FALSE(Part("Tabs/Third/Objective").IsActiveSelf());
    SceneObject& pin = Part("Frame/Roof/Objective");
    EXPECT_TRUE(pin.IsActiveInHierarchy());
    EXPECT_EQ(pin.Parent()->Name(), "Roof");
    // At the hut's door: 22 pixels a metre from world (-5, 16).
    const Vector2 at = UiRect::Of(pin).AnchoredPosition();
    EXPECT_NEAR(at.x, (25 + 5) * 22, 1);
    EXPECT_NEAR(at.y, (38 - 16) * 22, 1);
    Advance(0.5f);
    Screenshot("map-roof-objective");
}

TEST_F(MapUITest, AFloorWithoutItsMapShowsTheLockAndClearsTheRedDots) {
    Enter(true);
    RedPointCore::Ins().OpenRedPoint(E_RedPoint::MapSecondFloor);
    OpenMap();

    touch.Tap("MapUI/Second");
    Settle();
    EXPECT_TRUE(Part("Second/On").IsActiveSelf());
    EXPECT_FALSE(Part("First/On").IsActiveSelf());
    EXPECT_TRUE(Part("Lock").IsActiveSelf());
    EXPECT_FALSE(Part("Picture").IsActiveSelf());
    EXPECT_FALSE(Part("Arrow").IsActiveSelf()) << "the player is not on that floor";
    EXPECT_FALSE(RedPointCore::Ins().CheckIsOpen(E_RedPoint::MapSecondFloor));
    Advance(0.5f);
    Screenshot("map-locked-floor");

    touch.Tap("MapUI/GuideBtn");
    Advance(0.2f);
    EXPECT_TRUE(IsShown("MapUI/Guide"));
    Screenshot("map-guide");
    touch.Tap("Guide/Panel/Close");
    EXPECT_FALSE(IsShown("MapUI/Guide"));

    touch.Tap("MapUI/First");
    Settle();
    EXPECT_FALSE(Part("Lock").IsActiveSelf());
    EXPECT_TRUE(Part("Picture").IsActiveSelf());
    EXPECT_TRUE(Part("Arrow").IsActiveSelf());

    touch.Tap("MapUI/Header/Back");
    Settle();
    EXPECT_FALSE(UICore::Ins().IsUIOpened(MapUI::kName));
}

TEST_F(MapUITest, AVisitedAreaLosesItsTintOnceEverythingInItIsTaken) {
    Enter(true);
    OpenMap();
    EXPECT_TRUE(MaskOf(kLobbyArea).IsEnabled());
    touch.Tap("MapUI/Header/Back");
    Settle();

    LevelCore::Ins().CachePointStatus(kLobbyThings[0], PointStatus::Destroy);
    OpenMap();
    EXPECT_TRUE(MaskOf(kLobbyArea).IsEnabled()) << "one thing is still there";
    touch.Tap("MapUI/Header/Back");
    Settle();

    LevelCore::Ins().CachePointStatus(kLobbyThings[1], PointStatus::Destroy);
    OpenMap();
    EXPECT_FALSE(MaskOf(kLobbyArea).IsEnabled());
    EXPECT_TRUE(Part("Area309/Name").IsActiveSelf());
}

TEST_F(MapUITest, TheMapButtonWaitsForAMap) {
    Enter(false);
    EXPECT_FALSE(IsShown("GameUI/Map"));
}

TEST(MapUIPlaceTest, WorldPositionsLieOnThePicture) {
    const Vector2 picture{1000, 500};
    MapAreaSetting floor{.mapAreaId = MapArea::FirstFloor, .startPoint = {-10, 0}, .size = {100, 50}};
    MapAreaSetting turned = floor;
    turned.revert = true;
    MapAreaSetting island{.mapAreaId = MapArea::Island, .startPoint = {-10, 0}, .size = {100, 50}};
    struct Case {
        const MapAreaSetting& setting;
        Vector3 world;
        Vector2 expected;
    };
    for (const Case& each : {Case{floor, {40, 3, 25}, {500, 250}}, Case{floor, {-10, 0, 0}, {0, 0}},
                             Case{turned, {0, 0, 10}, {900, 400}}, Case{island, {40, 0, 10}, {800, 250}}}) {
        const Vector2 at = MapUI::GetMapPos(each.setting, picture, each.world);
        EXPECT_NEAR(at.x, each.expected.x, 1e-3f);
        EXPECT_NEAR(at.y, each.expected.y, 1e-3f);
    }
    EXPECT_EQ(MapUI::AreaOfFloorLayer(3), MapArea::FirstFloor);
    EXPECT_EQ(MapUI::AreaOfFloorLayer(0), MapArea::Island);
    EXPECT_EQ(MapUI::AreaOfFloorLayer(6), MapArea::Basement);
    EXPECT_EQ(MapUI::AreaOfFloorLayer(7), MapArea::Roof);
    EXPECT_EQ(MapUI::AreaOfFloorLayer(2), MapArea::None);
}

}  // namespace
}  // namespace nf
