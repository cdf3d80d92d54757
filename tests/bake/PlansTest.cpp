// The game's own floor plans, as baked.
#include "bake/rooms/Markers.h"
#include "engine/core/Files.h"
#include "engine/navigation/Navigation.h"
#include "support/EngineTest.h"

namespace nf::bake {
namespace {

struct Tour {
    const char* plan;
    /// The navigation areas of its storeys.
    std::vector<int> areas;
    /// Every marker can be walked to from one of these.
    std::vector<std::string> starts;
    /// But those whose names begin so, in a part of the plan that is shut on purpose.
    std::vector<std::string> shut = {};
};

class PlansTest : public EngineTest, public testing::WithParamInterface<Tour> {};

TEST_P(PlansTest, NoFurnitureCutsOffARoomOrSpot) {
    /// Spots for things lie on furniture, and a room's middle may be furnished, or open on a flight down through a
    /// well in its floor: there its ground is looked for within half the room's height.
    constexpr float kArmsReach = 1.8f;
    const Tour& tour = GetParam();
    const std::string path = fmt::format("Plans/{}", tour.plan);
    Assets::Load<Template>(path)->Instantiate();
    const auto markers =
        FromJson<Markers>(Json::Parse(ReadFile(BakedPackageDir() / Assets::Locate(path + ".markers.json"))));

    for (const auto& [name, marker] : markers) {
        const auto ground = Navigation::Sample(marker.position, std::max(kArmsReach, marker.size.y / 2));
        ASSERT_TRUE(ground) << name;
        EXPECT_NE(std::ranges::find(tour.areas, ground->area), tour.areas.end())
            << name << " lies in area " << ground->area;
        if (std::ranges::any_of(tour.shut, [&](const std::string& part) { return name.starts_with(part); })) continue;
        EXPECT_TRUE(
            std::ranges::any_of(tour.starts,
                                [&](const std::string& start) {
                                    return Navigation::FindPath(markers.at(start).position, ground->position).status ==
                                           PathStatus::Complete;
                                }))
            << name << " at " << ground->position.x << "," << ground->position.y << "," << ground->position.z;
    }
}

// Nobody walks upright under the prologue's shutter, so its two halves are toured apart. The hospital's floors are
// toured from its door, up the stairs to the roof and down them to the basement, before its boss and after, when the
// isolation wing's ceiling has come down inside its door. The island's land is toured from the landing, and
// its water, which nobody walks but the boat crosses, from the open sea to the south.
INSTANTIATE_TEST_SUITE_P(
    Game, PlansTest,
    testing::Values(Tour{"TestHall", {3}, {"Start"}}, Tour{"Scene1", {0}, {"Start", "End"}},
                    Tour{"Scene2", {3, 4, 5, 6, 7}, {"Start"}},
                    Tour{"Scene3", {3, 4, 5, 6, 7, 8}, {"Start"}, {"Isolation", "Cell", "Morgue", "Power"}},
                    Tour{"Scene12", {0}, {"Start"}}, Tour{"Scene4", {0, 1}, {"Arrival", "OpenSea"}},
                    Tour{"Scene13", {9}, {"Aboard"}}),
    [](const auto& info) { return info.param.plan; });

}  // namespace
}  // namespace nf::bake
