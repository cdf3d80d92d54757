// The argument records by which a level tells a pooled behaviour what it is at this point.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "level/points/PointEnums.h"

namespace nf {

class LevelPoint;

/// The numbered slots mean what each behaviour says. A subclass must be registered, since points name it.
class LevelPointArg : public Object {
public:
    void Describe(Fields& fields) override;

    /// Applies the record to the point's new behaviour, LevelPoint::Instance().
    virtual void Recover_ToIns(LevelPoint&) {}

    PointStatus initStatus = PointStatus::Show;
    int pointId = 0;
    int Int1Arg = 0, Int2Arg = 0;
    float Float1Arg = 0, Float2Arg = 0;
    std::string Str1Arg, Str2Arg;
    bool Bool1Arg = false, Bool2Arg = false;
    int MapLayer = -1;
};

struct ReviveScenes {
    void Describe(Fields& fields);

    int gameProgress = 0;
    std::string sceneName;
};

/// A record that leads to a scene, which depends on how far the story has come.
class TimelineTransport_Arg : public LevelPointArg {
public:
    void Describe(Fields& fields) override;

    /// Empty if it lists none for that step.
    std::string SceneAt(int gameProgress) const;

    std::vector<ReviveScenes> scenes;
};

/// Bool1Arg marks the point of the ending.
class RevivePoint_Arg : public TimelineTransport_Arg {
public:
    void Describe(Fields& fields) override;
    /// Places the gear and sizes its trigger.
    void Recover_ToIns(LevelPoint& point) override;

    /// Whether the player comes to in a cutscene that is played at `timelinePos`.
    bool isRoomRevive = false;
    Vector3 timelinePos, timelineRot;
    Vector3 pos, scale{1}, rot;
    Vector3 boxCenter, boxSize{1};
};

}  // namespace nf
