// Wherever the story takes the player, the map opens on the picture of the floor or place underfoot, with the arrow
// inside that picture: the hospital's floors, basement and roof before its fall and after it, the breach, the quay out
// of its front doors, the island and its wharves, and the wreck's decks. A picture of each new or changed map goes to
// build/screens/.

#include "engine/render/Texture.h"
#include "ingame_ui/MapUI.h"
#include "level/JourneyTest.h"

namespace nf {
namespace {

/// Every map there is to find: the three floors', the basement's and the island's.
constexpr std::array kMaps{50419, 50420, 50421, 50422, 50423};
constexpr int kRoofLantern = 10011350, kWreckLantern = 10011520;

struct Place {
    const char* name;
    Vector3 at;
    int area;
    const char* tab;
    /// Saved as map-<name>.png.
    bool picture = false;
};

class MapPlacesTest : public JourneyTest {
protected:
    void ComeTo(int lantern, int progress, std::string_view scene, int unfound = 0) {
        SkipTutorials();
        server.Arrange(kAccount, [lantern, progress, unfound](server::Account& account) {
            account.SetRevivePoint(lantern);
            for (const int map : kMaps) {
                if (map != unfound) account.GiveItem(map, 1);
            }
            saved::Run& run = *account.state.mutable_run();
            run.set_progress(progress);
            if (progress < 4) return;
            for (const int done : kObjectivesBeforeTheIsland) {
                (*run.mutable_point_statuses())[done] = static_cast<int>(PointStatus::Destroy);
            }
        });
        LogIn();
        EnterGame();
        Settle();
        ASSERT_TRUE(SceneCore::Ins().IsCurScene(scene));
    }

    void ExpectOnItsMap(std::span<const Place> places) {
        for (const Place& place : places) {
            SCOPED_TRACE(place.name);
            PlayerCore::Ins().PlayerTransport(place.at, FromEuler({0, 150, 0}));
            Settle();
            EXPECT_EQ(MapUI::AreaOfFloorLayer(PlayerCore::Ins().GetPlayerMapInfo().floorLayer), place.area);

            UICore::Ins().Open(MapUI::kName);
            Await("the map", [] { return UICore::Ins().IsUIOpened(MapUI::kName); }, 5);
            Settle();
            EXPECT_TRUE(IsShown(fmt::format("MapUI/Tabs/{}/Here", place.tab)));
            EXPECT_TRUE(IsShown("MapUI/Picture")) << "the place's picture, not its lock";
            const Handle<MapUI> map = Scenes::Find<MapUI>();
            ASSERT_TRUE(map);
            SceneObject& arrow = *map->GetObject().FindDescendant("Arrow");
            ASSERT_TRUE(arrow.IsActiveSelf());
            const Vector2 at = UiRect::Of(arrow).AnchoredPosition();
            const Vector2 size = UiRect::Of(*map->GetObject().FindDescendant("Picture")).Size();
            EXPECT_TRUE(at.x > 0 && at.x < size.x && at.y > 0 && at.y < size.y)
                << "the arrow at " << at.x << ", " << at.y << " lies off the picture";
            if (place.picture) {
                Advance(0.5f);
                Screenshot(fmt::format("map-{}", place.name));
            }
            Tap("MapUI/Back");
            Await("the game again", [] { return !UICore::Ins().IsUIOpened(MapUI::kName) && !TimeTools::IsPause(); }, 5);
        }
    }
};

TEST_F(MapPlacesTest, TheHospitalBeforeItsFallFromTheRoofsLanternDownToTheBasement) {
    ComeTo(kRoofLantern, 3, "Scene2");
    const Place places[] = {
        {"roof-lantern", PlaceOf(kRoofLantern), MapArea::Roof, "Roof"},
        {"roof-deck", {12, 18, 33}, MapArea::Roof, "Roof"},
        {"stairwell-second", {26, 6, 39}, MapArea::SecondFloor, "Second"},
        // Up the stairwell, the flight to a floor reads that floor, the one from it the floor it climbs from.
        {"stairwell-up-from-second", {31, 8.2f, 40.7f}, MapArea::SecondFloor, "Second"},
        {"stairwell-third-top", {28.5f, 11.2f, 37.3f}, MapArea::ThirdFloor, "Third", true},
        {"third-corridor", {10, 12, 33.25f}, MapArea::ThirdFloor, "Third", true},
        {"lobby", {20, 0, 6}, MapArea::FirstFloor, "First"},
        {"basement-tunnel", {10, -6, 33.25f}, MapArea::Basement, "Basement"},
    };
    ExpectOnItsMap(places);
}

TEST_F(MapPlacesTest, TheHospitalAfterItsFallTheBreachAndTheQuayOutOfItsFrontDoors) {
    ComeTo(kRoofLantern, 4, "Scene3");
    const Place places[] = {
        {"scene3-roof-lantern", PlaceOf(kRoofLantern), MapArea::Roof, "Roof", true},
        {"breach", {40, 12, 33}, MapArea::ThirdFloor, "Third", true},
        {"breach-deck", {46, 15, 32}, MapArea::ThirdFloor, "Third"},
        {"breach-top", {37.5f, 18, 32}, MapArea::Roof, "Roof"},
        {"lobby-after", {20, 0, 6}, MapArea::FirstFloor, "First"},
        {"forecourt", {20, 0, -12}, MapArea::Quay, "Quay", true},
        {"lodge", {7, 0, -9}, MapArea::Quay, "Quay"},
        {"jetty", {20, 0, -30}, MapArea::Quay, "Quay"},
    };
    ExpectOnItsMap(places);
}

/// On a floor whose map is not found yet, the walls and the lock show, and the player's arrow shows over both: in the
/// third floor's lift hall, under the lock's middle, as much of it as in the corridor beside.
TEST_F(MapPlacesTest, OnAFloorWhoseMapIsNotFoundTheArrowShowsOverTheLock) {
    constexpr int kThirdFloorMap = 50421;
    ComeTo(kRoofLantern, 4, "Scene3", kThirdFloorMap);
    const auto arrowPixels = [&](Vector3 at) {
        PlayerCore::Ins().PlayerTransport(at, FromEuler({0, 150, 0}));
        Settle();
        UICore::Ins().Open(MapUI::kName);
        Await("the map", [] { return UICore::Ins().IsUIOpened(MapUI::kName); }, 5);
        Advance(0.6f);
        EXPECT_TRUE(IsShown("MapUI/Tabs/Third/Here"));
        EXPECT_TRUE(IsShown("MapUI/Map/Frame/Lock")) << "the lock of a floor whose map is not found";
        const Bitmap screen = Screenshot(fmt::format("map-unfound-{}-{}", at.x, at.z));
        int count = 0;
        for (int y = 100; y < 700; ++y) {
            for (int x = 400; x < 1180; ++x) {
                const Color c = screen.At(x, y);
                count += c.g > 0.67f && c.g - c.r > 0.18f && c.g - c.b > 0.04f;
            }
        }
        Tap("MapUI/Back");
        Await("the game again", [] { return !UICore::Ins().IsUIOpened(MapUI::kName) && !TimeTools::IsPause(); }, 5);
        return count;
    };
    const int aside = arrowPixels({10, 12, 33.25f}), underTheLock = arrowPixels({20, 12, 38});
    EXPECT_GT(aside, 200);
    EXPECT_GT(underTheLock, aside * 4 / 5) << "the arrow is hidden under the lock";
}

TEST_F(MapPlacesTest, TheIslandAndItsWharves) {
    ComeTo(kIslandLanding, 4, "Scene4");
    const Place places[] = {
        {"island-landing", {530, 0, 528}, MapArea::Island, "Island"},
        {"wharf-a", {530, 0, 521}, MapArea::Island, "Island"},
        {"wharf-b", {579, 0, 530}, MapArea::Island, "Island"},
        {"wharf-c", {570, 0, 589}, MapArea::Island, "Island", true},
        {"causeway", {535, 0, 605}, MapArea::Island, "Island"},
    };
    ExpectOnItsMap(places);
}

TEST_F(MapPlacesTest, TheWrecksDecks) {
    ComeTo(kWreckLantern, 4, "Scene13");
    const Place places[] = {
        {"wreck-hold", {-594, 0, 606}, MapArea::Wreck, "Ship", true},
        {"wreck-cabin", {-572, 0, 606}, MapArea::Wreck, "Ship"},
    };
    ExpectOnItsMap(places);
}

}  // namespace
}  // namespace nf
