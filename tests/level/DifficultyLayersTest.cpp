// The harder difficulties play the same world with enemy layers of their own: every step of every difficulty names a
// layer that exists, each holds the first difficulty's enemies of that step, where they stand there, under ids of its
// own, and whatever an enemy of a layer waits for is sent by its own difficulty's story, by the layer itself or by the
// game.
#include <set>
#include <tuple>

#include "config/ProgressRecords.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Template.h"
#include "framework/CfgCore.h"
#include "level/LevelIds.h"
#include "support/GameTest.h"

namespace nf {
namespace {

/// What a level's description says of its points.
struct Points {
    /// By id: the enemy's kind, or 0 for a point that is no enemy.
    std::map<int64_t, int64_t> kinds;
    std::set<int64_t> sent, received;
};

void Gather(const Json& json, Points& points) {
    if (json.IsArray()) {
        for (const Json& item : json.Items()) Gather(item, points);
        return;
    }
    if (!json.IsMap()) return;
    if (json.Has("pointId")) {
        points.kinds[json["pointId"].AsInteger()] = json.Has("enemyId") ? json["enemyId"].AsInteger() : 0;
        for (const auto& [key, into] :
             {std::pair{"messageSenders", &points.sent}, {"messageReceives", &points.received}}) {
            if (!json.Has(key)) continue;
            for (const Json& message : json[key].Items()) into->insert(message["messageId"].AsInteger());
        }
    }
    for (const auto& [key, value] : json.Members()) Gather(value, points);
}

Points PointsOf(int64_t level) {
    const std::string path = fmt::format("LevelPrefabs/{}", level);
    if (!Assets::Exists<Template>(path)) Fail("there is no level {}", level);
    Points points;
    Gather(Assets::Load<Template>(path)->Tree(), points);
    return points;
}

/// The enemies, by their place in the level's numbering and their kind.
std::set<std::pair<int64_t, int64_t>> Enemies(const Points& points) {
    std::set<std::pair<int64_t, int64_t>> enemies;
    for (const auto& [id, kind] : points.kinds) {
        if (kind != 0) enemies.emplace(id % kPointsPerLevel, kind);
    }
    return enemies;
}

class DifficultyLayersTest : public GameTest {};

TEST_F(DifficultyLayersTest, EachDifficultysLayersHoldTheStepsEnemiesUnderTheirOwnIdsAndHearTheirOwnStory) {
    Boot();
    std::map<std::pair<int, int>, int> layers;
    for (const GameProgressConfig& row : CfgCore::Configs().TbGameProgressConfig.DataList()) {
        layers[{row.Difficult, row.Progress}] = row.EnemyLevelId;
        EXPECT_EQ(row.LevelId, 1000 + row.Difficult) << row.Id;
    }
    const auto layerOf = [&](int difficulty, int step) {
        const auto found = layers.find({difficulty, step});
        if (found == layers.end()) Fail("no enemy layer for the step {} at difficulty {}", step, difficulty);
        return found->second;
    };
    for (int step = 1; step <= 4; ++step) {
        const Points first = PointsOf(layerOf(1, step));
        for (int difficulty = 1; difficulty <= 3; ++difficulty) {
            SCOPED_TRACE(fmt::format("step {}, difficulty {}", step, difficulty));
            const int layer = layerOf(difficulty, step);
            if (difficulty > 1) EXPECT_NE(layer, layerOf(1, step)) << "a layer of its own";
            const Points points = PointsOf(layer);
            EXPECT_FALSE(Enemies(points).empty());
            EXPECT_EQ(Enemies(points), Enemies(first));
            for (const auto& [id, kind] : points.kinds) EXPECT_EQ(LevelOfPoint(static_cast<int>(id)), layer) << id;
            const Points story = PointsOf(1000 + difficulty);
            for (const int64_t message : points.received) {
                // Those below 100 the game sends itself, on a revival or in a lesson.
                if (message < 100) continue;
                EXPECT_TRUE(story.sent.contains(message) || points.sent.contains(message))
                    << "nothing sends the message " << message << " that layer " << layer << " waits for";
            }
        }
    }
}

}  // namespace
}  // namespace nf
