/*
 * Brings the contents of a level in and out area by area as the player crosses trigger volumes,
 * and checks a level's data for broken references. LoadLevel gives the points their statuses and
 * switches the triggers on; entering an enter volume then creates the points' behaviours, and
 * leaving the exit volume gives them back. The areas share one slot held by the engine, from which
 * the current area and the walk-only state are read. Validation gathers points and areas afresh
 * instead of using the lists that creation fills.
 */
#include "level/TheLevel.h"

#include <charconv>
#include <set>

#include "config/Tables.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "framework/Clog.h"
#include "framework/ConfigCheck.h"
#include "framework/EventKey.h"
#include "framework/EventTool.h"
#include "framework/LayerTools.h"
#include "framework/TimeTools.h"
#include "level/LevelCore.h"
#include "level/MultiTrigger.h"
#include "level/points/LevelPointKinds.h"

namespace nf {
namespace {

// The two members follow different events: `area` changes with loading and unloading, `around`
// with entering and leaving an enter volume. An area can therefore be current while the player
// stands in none.
struct CurAreaSlot {
    Handle<LevelArea> area;
    /// Those whose enter volume holds the player, in the order entered.
    std::vector<Handle<LevelArea>> around;
};

/// Areas below this, and the one below, allow full play.
constexpr int kFirstWalkOnlyArea = 3;
constexpr int kFullPlayArea = 10;

/// Scene2's roof, which the second boss comes through.
constexpr int kBossRoof[] = {21, 22, 23};

}  // namespace

Handle<LevelArea> LevelArea::CurArea() {
    return Engine::Get<CurAreaSlot>().area;
}

bool LevelArea::IsWalkOnly(int areaId) {
    return areaId >= kFirstWalkOnlyArea && areaId != kFullPlayArea;
}

std::optional<bool> LevelArea::PlayerWalksOnly() {
    std::vector<Handle<LevelArea>>& around = Engine::Get<CurAreaSlot>().around;
    // A destroyed area leaves an empty handle, which must go before the test below reads its id.
    std::erase_if(around, [](const Handle<LevelArea>& area) { return !area; });
    if (around.empty()) return std::nullopt;
    // Enter volumes may overlap, and one walk-only area is enough: with areas 2 and 3 both around
    // the player, the answer is true.
    return std::ranges::any_of(around, [](const Handle<LevelArea>& area) { return IsWalkOnly(area->AreaId()); });
}

void LevelArea::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("areaId", areaId);
    fields.Required("enterTrigger", enterTrigger);
    fields.Required("exitTrigger", exitTrigger);
}

void LevelArea::OnCreated() {
    // Leaving the enter volume changes only the room that the player counts as being in. The
    // points stay loaded until the exit volume is left.
    enterTrigger->OnTriggerEnterAction.Add({this, &LevelArea::LoadArea});
    enterTrigger->OnTriggerEnterAction.Add({this, &LevelArea::OnPlayerEnter});
    enterTrigger->OnTriggerExitAction.Add({this, &LevelArea::OnPlayerLeave});
    exitTrigger->OnTriggerExitAction.Add({this, &LevelArea::UnloadArea});
    // Out of the way of shots and sight.
    enterTrigger->SetLayer(LayerTools::LevelAreaTriggerLayer);
    exitTrigger->SetLayer(LayerTools::LevelAreaTriggerLayer);
    points = GetObject().GetComponentsInChildren<LevelPoint>();
}

// Tests the boxes of the enter trigger one by one, each in its own local space, so that rotation
// and scale are accounted for. With a centre of (0, 1, 0) and a size of (4, 2, 4), the local point
// (1.5, 1.5, 0) becomes (1.5, 0.5, 0) and lies within the half size (2, 1, 2). A point on a face
// counts as inside, and colliders of other shapes are not considered.
bool LevelArea::Encloses(Vector3 position) const {
    for (const Handle<BoxCollider>& box :
         enterTrigger->GetObject().GetComponentsInChildren<BoxCollider>(Inactive::Include)) {
        const Vector3 local = box->GetTransform().InverseTransformPoint(position) - box->Center();
        if (glm::all(glm::lessThanEqual(glm::abs(local), box->Size() / 2.0f))) return true;
    }
    return false;
}

// Runs both on the last unload and when the component is disabled, so it must bear being called
// twice. The triggers are tested because they may have been destroyed before the area. Each
// removal has to name the same object and method as its counterpart in OnCreated.
void LevelArea::StopListening() {
    if (enterTrigger) {
        enterTrigger->OnTriggerEnterAction.Remove({this, &LevelArea::LoadArea});
        enterTrigger->OnTriggerEnterAction.Remove({this, &LevelArea::OnPlayerEnter});
        enterTrigger->OnTriggerExitAction.Remove({this, &LevelArea::OnPlayerLeave});
    }
    // An area that stops listening will hear of no exit, so it takes itself off the shared list
    // here. Otherwise it could go on deciding whether the player may only walk.
    OnPlayerLeave();
    if (exitTrigger) exitTrigger->OnTriggerExitAction.Remove({this, &LevelArea::UnloadArea});
}

// The room that the player walks into decides whether they may fight there, whatever the revive point says.
void LevelArea::OnPlayerEnter() {
    std::vector<Handle<LevelArea>>& around = Engine::Get<CurAreaSlot>().around;
    // The list holds an area at most once, however often contact is reported. The room change is
    // sent even if the area was listed already.
    if (std::ranges::none_of(around, [this](const Handle<LevelArea>& area) { return area == this; })) {
        around.emplace_back(*this);
    }
    EventTool::Send(EventKey::OnPlayerChangeRoom);
}

void LevelArea::OnPlayerLeave() {
    std::vector<Handle<LevelArea>>& around = Engine::Get<CurAreaSlot>().around;
    // Only a real removal is announced, so StopListening can call this for an area that the player
    // is not in without reporting a room change.
    if (std::erase_if(around, [this](const Handle<LevelArea>& area) { return area == this; }) > 0) {
        EventTool::Send(EventKey::OnPlayerChangeRoom);
    }
}

void LevelArea::FirstLoadArea() {
    for (const Handle<LevelPoint>& point : points) {
        const int cached = LevelCore::Ins().GetPointStatus(point->PointId());
        // A negative cached status means that there is none, and the point's own initial status
        // applies. 0 is a valid cached status.
        point->InitLoad(cached < 0 ? point->InitStatus() : PointStatus(cached));
    }
    // Switched on last, so that the points have their statuses before a contact can load them.
    enterTrigger->GetObject().SetActive(true);
    exitTrigger->GetObject().SetActive(true);
}

void LevelArea::LastUnloadArea() {
    UnloadArea();
    // The listeners come off before the triggers are switched off, so whatever that raises no
    // longer reaches this area.
    StopListening();
    enterTrigger->GetObject().SetActive(false);
    exitTrigger->GetObject().SetActive(false);
}

void LevelArea::LoadArea() {
    // Repeated contact does nothing while the area is loaded. An area without points never becomes
    // loaded or current, which also guarantees that there is a first point to read the level id
    // from below.
    if (loaded || points.empty()) return;
    loaded = true;
    // Every behaviour of the area is there before any of them looks for another.
    for (const Handle<LevelPoint>& point : points) point->LoadInstance();
    for (const Handle<LevelPoint>& point : points) point->AfterLoadInstance();
    EventTool::Send(EventKey::OnLevelUnitParentLoadOver, points.front()->LevelId());
    // Set after the message, so a handler that runs within Send still gets the previous area from
    // CurArea.
    Engine::Get<CurAreaSlot>().area = *this;
}

void LevelArea::UnloadArea() {
    if (!loaded) return;
    loaded = false;
    // Only those that have a behaviour: a destroyed point or a bare marker has nothing to give back.
    for (const Handle<LevelPoint>& point : points) {
        if (point && point->IsLoaded()) point->UnloadInstance(true);
    }
    Handle<LevelArea>& current = Engine::Get<CurAreaSlot>().area;
    // Another area may have taken the slot already. Walking from A to B, B loads and becomes
    // current before A's exit volume is left; unloading A must then leave B in place.
    if (current == this) current = {};
}

void TheLevel::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("levelType", levelType);
    fields.Required("levelId", levelId);
}

void TheLevel::OnCreated() {
    allAreas = GetObject().GetComponentsInChildren<LevelArea>(Inactive::Include);
    allPoints = GetObject().GetComponentsInChildren<LevelPoint>();
    allEnemies = GetObject().GetComponentsInChildren<LevelPointEnemy>();
}

Handle<LevelPoint> TheLevel::GetPoint(int pointId) const {
    // Points can be destroyed while the list keeps their handles, so each is tested before its id
    // is read.
    const auto found =
        std::ranges::find_if(allPoints, [&](const auto& point) { return point && point->PointId() == pointId; });
    return found == allPoints.end() ? Handle<LevelPoint>() : *found;
}

void TheLevel::LoadLevel() {
    if (loaded) return;
    loaded = true;
    // This only prepares the areas. The points' behaviours wait for contact with an enter volume,
    // so the message below does not mean that they exist.
    for (const Handle<LevelArea>& area : allAreas) area->FirstLoadArea();
    EventTool::Send(EventKey::OnLevelFileLoaded, levelId);
}

void TheLevel::Unload() {
    for (const Handle<LevelArea>& area : allAreas) {
        if (area) area->LastUnloadArea();
    }
    loaded = false;
}

void TheLevel::SendMessageToUnit(int pointId, PointAction action, std::string args) {
    if (const Handle<LevelPoint> point = GetPoint(pointId)) {
        point->SelfMessage(action, std::move(args));
    } else {
        Clog::LogEF("【SendMessageToUnit】 {0}的单元没有找到！", pointId);
    }
}

void TheLevel::OnUpdate(float dt) {
    if (TimeTools::IsPause()) return;
    // The points are driven from here, so the one pause test above holds for all of them. A point
    // in an inactive branch is passed over.
    for (const Handle<LevelPoint>& point : allPoints) {
        if (point && point->GetObject().IsActiveInHierarchy()) point->OnPointUpdate(dt);
    }
}

namespace {

/// The message ids that the level-independent receiver takes, as its template lists them.
std::set<int> CommonReceiverIds() {
    std::set<int> ids;
    // Reads the template's data without creating an instance, walking from the root through each
    // object's children.
    const Json tree = Assets::Load<Template>(TheLevel::kCommonMessager)->Tree();
    std::function<void(const Json&)> visit = [&](const Json& object) {
        const Json messager = object["LevelPointCommonMessager"];
        if (messager.IsMap() && messager.Has("messageReceives")) {
            for (const Json& unit : messager["messageReceives"].Items()) ids.insert(int(unit["messageId"].AsInteger()));
        }
        if (object.Has("children")) {
            for (const Json& child : object["children"].Items()) visit(child);
        }
    };
    visit(tree);
    return ids;
}

/// The message ids that the story levels of an enemy layer receive: a layer's enemy may speak to the level that it
/// stands in at its step, as the island's boss, dying, opens the credits walk.
std::set<int> LayerLevelReceiverIds(int layerId) {
    std::set<int> levels, ids;
    for (const GameProgressConfig& row : ConfigCheck::Rows().TbGameProgressConfig.DataList()) {
        // A row counts only if it pairs this layer with a different level. For layer 5, a row with
        // EnemyLevelId 5 and LevelId 2 adds level 2, while one with 5 in both adds nothing. If no
        // row matches, the result is empty.
        if (row.EnemyLevelId == layerId && row.LevelId != layerId) levels.insert(row.LevelId);
    }
    std::function<void(const Json&)> visit = [&](const Json& object) {
        // Unlike the walk in CommonReceiverIds, this one takes message lists under any component
        // and at any depth of nested maps.
        for (const auto& [key, value] : object.Members()) {
            if (key == "messageReceives" && value.IsArray()) {
                for (const Json& unit : value.Items()) ids.insert(int(unit["messageId"].AsInteger()));
            } else if (value.IsMap()) {
                visit(value);
            } else if (value.IsArray()) {
                for (const Json& item : value.Items()) {
                    if (item.IsMap()) visit(item);
                }
            }
        }
    };
    for (const int level : levels) {
        const std::string path = fmt::format("LevelPrefabs/{}", level);
        if (Assets::Exists<Template>(path)) visit(Assets::Load<Template>(path)->Tree());
    }
    return ids;
}

/// The steps of the story at which the level can be reached: those that its progress rows name, or the first.
std::set<int> StepsOfLevel(int levelId) {
    std::set<int> steps;
    for (const GameProgressConfig& row : ConfigCheck::Rows().TbGameProgressConfig.DataList()) {
        if (row.LevelId == levelId) steps.insert(row.Progress);
    }
    // A level that no row names is still checked at step 1, so its revive points need a scene
    // there.
    if (steps.empty()) steps.insert(1);
    return steps;
}

bool IsNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12" and "-5" pass, while "", "12a", " 12", "+12" and a
    // value too large for an int do not.
    return error == std::errc{} && end == text.data() + text.size();
}

/// Whether the scene's LevelContainer has an object at each index.
bool HasSpecialObjects(const std::string& scene, std::span<const int> indices) {
    const std::string path = fmt::format("Scenes/{0}/{0}", scene);
    if (!Assets::Exists<Template>(path)) return false;
    // A temporary copy is made so that the container's handles can be tested. It stays inactive
    // and is destroyed before the function returns.
    const Handle<SceneObject> root = Assets::Load<Template>(path)->InstantiateInactive();
    bool found = false;
    for (const Handle<LevelContainer>& container : root->GetComponentsInChildren<LevelContainer>(Inactive::Include)) {
        // One container must hold all the indices. Those of several containers are not added
        // together.
        found = std::ranges::all_of(indices, [&](int index) { return container->HasSpecialObject(index); });
        if (found) break;
    }
    root->DestroyNow();
    return found;
}

}  // namespace

void TheLevel::Validate() {
    const auto points = GetObject().GetComponentsInChildren<LevelPoint>(Inactive::Include);
    // Received ids are gathered from all points before any sender is checked, because a message
    // may go to a point further down the list.
    std::set<int> ids, received;
    for (const Handle<LevelPoint>& point : points) {
        // Its own faults first: what follows reads its record.
        Within([&] { return point->GetObject().Path() + ": " + point->Label(); }, [&] { point->Validate(); });
        if (point->LevelId() != levelId)
            Fail("point {}: its id does not belong to the level {}", point->PointId(), levelId);
        if (!ids.insert(point->PointId()).second) Fail("point {}: another point has the same id", point->PointId());
        for (const MsgUnit_Receive& unit : point->MessageReceives()) {
            received.insert(unit.messageId);
            for (const MsgReceiveAction& action : unit.messageActions) {
                if (action.action == PointAction::LoadLevel && !IsNumber(action.actionArgs)) {
                    Fail("point {}: LoadLevel needs a revive point's id, not \"{}\"", point->PointId(),
                         action.actionArgs);
                }
                // The roof belongs to the scene and not to this level's template, so the scene
                // itself has to be examined.
                if (action.action == PointAction::Boss2WuDing &&
                    !HasSpecialObjects("Scene2", std::span<const int>(kBossRoof))) {
                    Fail("point {}: Scene2 lacks the special objects 21, 22 and 23", point->PointId());
                }
            }
        }
    }

    const std::set<int> common = CommonReceiverIds(), levels = LayerLevelReceiverIds(levelId);
    for (const Handle<LevelPoint>& point : points) {
        for (const MsgUnit_Send& unit : point->MsgSender().messageSenders) {
            // A message needs a receiver in just one of three places: this level, the common
            // receivers, or a story level that uses this level as its enemy layer.
            if (!received.contains(unit.messageId) && !common.contains(unit.messageId) &&
                !levels.contains(unit.messageId)) {
                Fail("point {}: nothing receives its message {}", point->PointId(), unit.messageId);
            }
        }
    }

    const std::set<int> steps = StepsOfLevel(levelId);
    const auto areas = GetObject().GetComponentsInChildren<LevelArea>(Inactive::Include);
    for (const Handle<LevelPoint>& point : points) {
        const Ref<LevelPointArg> record = point->ReadArg();
        // Null for records of other kinds, which are skipped. `record` keeps the object alive
        // while `revive` points into it.
        const auto* revive = dynamic_cast<const RevivePoint_Arg*>(record.Get());
        if (!revive) continue;
        // The player arrives there, and only an area's enter volume brings its points.
        const Vector3 place = point->GetTransform().Position();
        if (std::ranges::none_of(areas, [&](const Handle<LevelArea>& area) { return area->Encloses(place); })) {
            Fail("revive point {}: it lies in no area's enter volume", point->PointId());
        }
        // SceneAt depends on the step, so each step at which the level can be reached is tried. A
        // scene named "Scene2" is looked for at "Scenes/Scene2/Scene2".
        for (const int step : steps) {
            const std::string scene = revive->SceneAt(step);
            if (scene.empty()) Fail("revive point {}: no scene for the story's step {}", point->PointId(), step);
            if (!Assets::Exists<Template>(fmt::format("Scenes/{0}/{0}", scene))) {
                Fail("revive point {}: there is no scene {}", point->PointId(), scene);
            }
        }
    }
}

SceneObject& LevelContainer::SpecialObject(int index) {
    const Handle<LevelContainer> container = Scenes::Find<LevelContainer>();
    if (!container) Fail("the scene has no LevelContainer");
    const auto found = container->specialObjects.find(index);
    // An entry whose object has been destroyed counts as missing, just like an index that was
    // never listed.
    if (found == container->specialObjects.end() || !found->second) Fail("the scene has no special object {}", index);
    return *found->second;
}

void LevelContainer::ShowBossRoof(bool show) {
    for (const int index : kBossRoof) SpecialObject(index).SetActive(show);
}

void LevelContainer::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("specialObjects", specialObjects);
}

}  // namespace nf
