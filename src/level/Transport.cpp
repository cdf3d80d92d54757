#include "level/Transport.h"
#include "engine/scene/Transform.h"

#include "framework/Clog.h"
#include "framework/SceneCore.h"
#include "framework/ui/UILocker.h"
#include "level/LevelCore.h"
#include "level/points/LevelPoint.h"
#include "player/PlayerCore.h"

namespace nf {
namespace {

/// Lets go of the lock when the journey ends, or is stopped.
struct LockRelease {
    HoldKey owner;
    ~LockRelease() { UILocker::UnlockUI(owner); }
};

Task Travel(HoldKey owner, int reviveId, Task journey) {
    const LockRelease release{owner};
    const auto answer = std::make_shared<std::optional<bool>>();
    LevelCore::Ins().ChangeRevivePoint(reviveId, Action<bool>::Unowned([answer](bool agreed) { *answer = agreed; }));
    co_await Until([answer] { return answer->has_value(); });
    // Refused: the revive point is as it was, and nothing starts.
    if (**answer) co_await std::move(journey);
}

}  // namespace

TaskHandle Transport::Start(HoldKey owner, int reviveId, Task journey, TaskStage stage) {
    UILocker::LockUI(owner);
    return Scheduler::Start(Travel(std::move(owner), reviveId, std::move(journey)), stage);
}

Task Transport::Arrive(int pointId, std::string sceneName, Action<> arrived) {
    if (sceneName.empty()) {
        const Ref<RevivePoint_Arg> revive = LevelCore::Ins().GetReviveParam(pointId);
        const int progress = LevelCore::Ins().levelSaveCache.GetGameProgress();
        if (revive) sceneName = revive->SceneAt(progress);
        if (sceneName.empty()) Clog::LogEF("没找到对应进度{0}的关卡，复活点id是:{1}", progress, pointId);
    }
    if (!sceneName.empty() && !SceneCore::Ins().IsCurScene(sceneName)) co_await SceneCore::Ins().LoadSceneCo(sceneName);
    if (const Handle<LevelPoint> point = LevelCore::Ins().GetPoint(pointId)) {
        PlayerCore::Ins().PlayerTransport(point->GetTransform().Position(), point->GetTransform().Rotation());
    } else {
        Clog::LogEF("the level has no point {0} to go to", pointId);
    }
    arrived();
}

}  // namespace nf
