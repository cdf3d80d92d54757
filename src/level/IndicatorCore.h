// The rings around the middle of the screen that point to the enemies who are noticing the player.
#pragma once

#include "engine/core/Maths.h"
#include "engine/scene/Component.h"
#include "framework/CoreComponent.h"

namespace nf {

class EnemyBase;
class Image;
class LevelEnemy;
enum class EnterFightWay;

namespace ScreenDirectionIndicatorTools {

struct EdgePlace {
    Vector2 position;
    float angle;  ///< Radians, anticlockwise from the right.
};

/// Where a marker goes for a projected point that is off the screen: on the rectangle of these half-extents, on the
/// side on which the point really lies.
EdgePlace GetArrowIndicatorPositionAndAngle(Vector3 screenPoint, Vector2 centre, Vector2 bounds);

}  // namespace ScreenDirectionIndicatorTools

/// A gauge that fills with its enemy's alert, and then turns red.
class AlertIndicator : public Component {
public:
    /// Degrees clockwise from the top. The 120 degrees in front of the player take the ring's upper half.
    static float GetAngleByDir(Vector3 forward, Vector3 direction);

    void Describe(Fields& fields) override;

    void Init(Handle<LevelEnemy> enemy);
    void Clear();
    /// False once there is nothing left to show.
    bool UpdateIndicator();

private:
    /// Not during a cutscene, nor while someone talks.
    static bool CheckCanShow();
    void OnEnemyEnterFight(Handle<EnemyBase> enemy, EnterFightWay way);

    Handle<SceneObject> root, effectRoot, red;
    Handle<Image> yellow;

    Handle<LevelEnemy> target;
};

class IndicatorCore : public CoreComponent<IndicatorCore> {
public:
    static constexpr const char* kAlertIndicatorPath = "Prefab/UIIndicator/AlertIndicator";

    void OnUpdate(float) override;

    Handle<AlertIndicator> GenAlertIndicator(Handle<LevelEnemy> enemy);
    /// Its slot stays empty until the next update.
    void RecycleTip(const Handle<AlertIndicator>& indicator);
    void RecycleAll();
    /// Those alive, and the empty slots of those recycled since the last update.
    const std::vector<Handle<AlertIndicator>>& Indicators() const { return indicators; }
    void OnTimelineStart() { ShowAll(false); }
    void OnTimelineEnd() { ShowAll(true); }

private:
    void ShowAll(bool show);

    std::vector<Handle<AlertIndicator>> indicators;
};

}  // namespace nf
