// What bake refuses in a level's description, and what it lets through.
#include <set>

#include "engine/assets/Assets.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "level/points/LevelPointKinds.h"
#include "support/EngineTest.h"
#include "support/GameTest.h"

namespace nf {
namespace {

/// A level of one area, whose points are `points`.
std::string LevelWith(std::string_view points) {
    // fmt reads doubled braces as literal ones, so only the last `{}` is filled. The points are
    // pasted in as they stand, and their own braces stay single. Several points must be joined by
    // commas; an empty string gives an area without points.
    return fmt::format(R"({{"TheLevel": {{"levelId": 90000}}, "children": [
        {{"name": "Area", "extends": "Level/Area", "with": {{"id": 1}}, "children": [{}]}}]}})",
                       points);
}

// A point's id is the level's id times 10000 plus a number of its own: 90000 * 10000 + 1 =
// 900000001.
constexpr const char* kRevive =
    R"({"name": "R", "LevelPointGear": {"pointId": 900000001, "argType": "RevivePoint_Arg", "arg": {"scenes": [{"gameProgress": 1, "sceneName": "TestHall"}]}}})";

class LevelChecks : public EngineTest {};

TEST_F(LevelChecks, ALevelIsRefusedForWhatWouldGoWrongInPlay) {
    // Each pair is the points' JSON and the text handed to FailsWith. In the first, 10011001 /
    // 10000 is 1001 and not 90000. The second holds two points in one string.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"name": "A", "LevelPointNPC": {"pointId": 10011001}})",
         "point 10011001: its id does not belong to the level 90000"},
        {R"({"name": "A", "LevelPointNPC": {"pointId": 900000005}}, {"name": "B", "LevelPointNPC": {"pointId": 900000005}})",
         "point 900000005: another point has the same id"},
        {R"({"name": "A", "LevelPointNPC": {"pointId": 900000005, "messageSenders": [{"messageId": 7}]}})",
         "point 900000005: nothing receives its message 7"},
        {R"({"name": "A", "LevelPointGear": {"pointId": 900000005, "argType": "RevivePoint_Arg"}})",
         "revive point 900000005: no scene for the story's step 1"},
        {R"({"name": "A", "LevelPointGear": {"pointId": 900000005, "argType": "RevivePoint_Arg", "arg": {"scenes": [{"gameProgress": 1, "sceneName": "Nowhere"}]}}})",
         "revive point 900000005: there is no scene Nowhere"},
        {R"({"name": "A", "LevelPointNPC": {"pointId": 900000005, "messageReceives": [{"messageId": 7, "messageActions": [{"action": "LoadLevel", "actionArgs": "hall"}]}]}})",
         "LoadLevel needs a revive point's id, not \"hall\""},
        {R"({"name": "A", "LevelPointNPC": {"pointId": 900000005, "argType": "Nothing"}})",
         "argType: Nothing is no argument record"},
        {R"({"name": "A", "LevelPointNPC": {"pointId": 900000005, "arg": {"Int1Arg": "one"}}})", "arg"},
    };
    // Parse runs inside the lambda, so a fault thrown while reading counts as well as one thrown
    // by Check. EXPECT lets the remaining cases run, and the JSON printed tells which one failed.
    for (const auto& [points, fault] : cases) {
        EXPECT_THAT([&] { Template::Parse(LevelWith(points))->Check(); }, FailsWith(fault)) << points;
    }
}

TEST_F(LevelChecks, MessagesMayGoToOtherPointsOrToTheGamesOwnReceiver) {
    // A's message 5 is received by B, while no point here receives 90000010, so that one passes
    // only through the game's receiver. C receives 6, which nobody sends: a receiver without a
    // sender is no fault.
    const std::string points = std::string(kRevive) + R"(,
        {"name": "A", "LevelPointNPC": {"pointId": 900000005, "messageSenders": [{"messageId": 5}, {"messageId": 90000010}]}},
        {"name": "B", "LevelPointNPC": {"pointId": 900000006, "messageReceives": [{"messageId": 5, "messageActions": [{"action": "Hide"}]}]}},
        {"name": "C", "LevelPointNPC": {"pointId": 900000007, "messageReceives": [{"messageId": 6, "messageActions": [{"action": "Boss2WuDing"}]}]}})";
    EXPECT_NO_THROW(Template::Parse(LevelWith(points))->Check());
}

/// On the baked package, where a test may write over an asset.
class RoofCollapseCheck : public GameTest {};

// The roof's collapse switches Scene2's skylights on, which the hospital holds; a Scene2 without them is refused.
TEST_F(RoofCollapseCheck, IsRefusedUnlessScene2HoldsItsSkylights) {
    // Nothing sends message 7, yet the action is still checked, so the refusal does not depend on
    // the collapse ever being set off.
    const std::string collapse =
        R"({"name": "A", "LevelPointNPC": {"pointId": 900000005, "messageReceives": [{"messageId": 7, "messageActions": [{"action": "Boss2WuDing"}]}]}})";
    // Must be written before the check below reads Scene2. The container is there but empty, so it
    // is the objects that are lacking and not their holder.
    WriteAsset("Scenes/Scene2/Scene2" + std::string(Template::kExtension),
               R"({"children": [{"name": "Specials", "LevelContainer": {}}]})");
    EXPECT_THAT([&] { Template::Parse(LevelWith(collapse))->Check(); },
                FailsWith("Scene2 lacks the special objects 21, 22 and 23"));
}

// An enemy of the story's last layer may speak to the story level of its step, as the island's boss opens the credits
// walk, but a message that neither receives is refused there too.
class LayerMessageCheck : public GameTest {};

TEST_F(LayerMessageCheck, MayGoToTheStoryLevelOfTheLayersStep) {
    // The id 11049999 / 10000 gives 1104, so the point belongs to its level and only the message
    // can be at fault. In `{}}}` the first pair is the placeholder and the other two print one
    // brace.
    const auto layerSending = [](int message) {
        return fmt::format(R"({{"TheLevel": {{"levelId": 1104}}, "children": [
            {{"name": "Area", "extends": "Level/Area", "with": {{"id": 1}}, "children": [
             {{"name": "A", "LevelPointNPC": {{"pointId": 11049999, "messageSenders": [{{"messageId": {}}}]}}}}]}}]}})",
                           message);
    };
    // No point of the layer receives either message, so 100361 can pass only through the story
    // level. The two calls differ in nothing but the number.
    EXPECT_NO_THROW(Template::Parse(layerSending(100361))->Check());
    EXPECT_THAT([&] { Template::Parse(layerSending(100369))->Check(); },
                FailsWith("point 11049999: nothing receives its message 100369"));
}

TEST_F(LevelChecks, TheTestLevelHoldsAGearOfEveryKindThatHasATemplate) {
    // The loop below skips kinds without a template, so if these paths changed it would skip them
    // all and pass without checking anything. One known template guards against that.
    ASSERT_TRUE(Assets::Exists<Template>("Prefab/GearProp/Gear/RevivePoint_Gear"));
    // The level is made inactive, so the search below has to include inactive objects.
    const Handle<SceneObject> level = Assets::Load<Template>("LevelPrefabs/90000")->InstantiateInactive();
    std::set<GearType> placed;
    for (const Handle<LevelPointGear>& point : level->GetComponentsInChildren<LevelPointGear>(Inactive::Include)) {
        placed.insert(point->gearType);
    }
    // The kinds are already copied into `placed`, so the level can go before the checks.
    level->DestroyNow();
    const auto names = NamesOf<GearType>();
    // The index into `names` is the enum's value, which the cast below relies on. The loop starts
    // at 1, so value 0 is not asked for, and values without a name are skipped.
    for (size_t value = 1; value < names.size(); ++value) {
        const std::string path = fmt::format("Prefab/GearProp/Gear/{}", names[value]);
        if (names[value].empty() || !Assets::Exists<Template>(path)) continue;
        EXPECT_TRUE(placed.contains(static_cast<GearType>(value))) << names[value];
    }
}

}  // namespace
}  // namespace nf
