// A level's template: a root with areas below it, and points below the areas. An area's points have their behaviours
// only while the player is near.
#pragma once

#include <map>
#include <optional>

#include "engine/core/Maths.h"
#include "engine/scene/Component.h"
#include "level/points/PointEnums.h"

namespace nf {

class LevelPoint;
class LevelPointEnemy;
class MultiTrigger;

enum class LevelType { Main = 1, Challenge, Bedroom };

class LevelArea : public Component {
public:
    /// The area that loaded last, unless it has unloaded since.
    static Handle<LevelArea> CurArea();
    /// Areas with an id below 3, and area 10, allow full play; in the others the player may only walk.
    static bool IsWalkOnly(int areaId);
    /// Whether one of the areas whose enter volume holds the player now is walk-only; empty while the player stands in
    /// none, as before the first contact after a level has loaded.
    static std::optional<bool> PlayerWalksOnly();

    void Describe(Fields& fields) override;

    int AreaId() const { return areaId; }
    /// Whether the player standing there is inside the enter volume.
    bool Encloses(Vector3 position) const;
    bool IsLoaded() const { return loaded; }

    /// Gives the points their statuses, and starts to watch for the player.
    void FirstLoadArea();
    void LastUnloadArea();
    void LoadArea();
    void UnloadArea();

private:
    void OnCreated() override;
    void OnDisabled() override { StopListening(); }
    void StopListening();
    void OnPlayerEnter();
    void OnPlayerLeave();

    int areaId = 0;
    Handle<MultiTrigger> enterTrigger, exitTrigger;

    std::vector<Handle<LevelPoint>> points;
    bool loaded = false;
};

class TheLevel : public Component {
public:
    /// The receivers that belong to no level.
    static constexpr const char* kCommonMessager = "Level/CommonMessager";

    void Describe(Fields& fields) override;
    /// Ids that belong to the level and to no other point, a receiver for every message, a scene at every revive point
    /// for every step of the story, and the special objects that its messages switch.
    void Validate() override;

    int LevelId() const { return levelId; }
    LevelType GetLevelType() const { return levelType; }
    const std::vector<Handle<LevelPoint>>& AllPoints() const { return allPoints; }
    const std::vector<Handle<LevelPointEnemy>>& AllEnemies() const { return allEnemies; }
    /// Empty if it has no such point.
    Handle<LevelPoint> GetPoint(int pointId) const;

    /// Does nothing more until it has been unloaded.
    void LoadLevel();
    void Unload();
    void SendMessageToUnit(int pointId, PointAction action, std::string args = {});

private:
    void OnCreated() override;
    void OnUpdate(float dt) override;

    LevelType levelType = LevelType::Main;
    int levelId = 0;

    std::vector<Handle<LevelArea>> allAreas;
    std::vector<Handle<LevelPoint>> allPoints;
    std::vector<Handle<LevelPointEnemy>> allEnemies;
    bool loaded = false;
};

/// The objects of a scene that gears and cutscenes know by number.
class LevelContainer : public Component {
public:
    /// Of the loaded scene. Throws if it has no such object.
    static SceneObject& SpecialObject(int index);
    /// What the second boss breaks through when it appears.
    static void ShowBossRoof(bool show);

    void Describe(Fields& fields) override;
    /// Whether the scene has a living object at that index.
    bool HasSpecialObject(int index) const {
        const auto found = specialObjects.find(index);
        return found != specialObjects.end() && found->second;
    }

private:
    std::map<int, Handle<SceneObject>> specialObjects;
};

}  // namespace nf
