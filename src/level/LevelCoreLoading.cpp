// The load road: the level of a revive point, its enemy level, its scene, and the player set down there.
#include <set>

#include "config/Tables.h"
#include "engine/scene/Transform.h"
#include "framework/AssetMgr.h"
#include "framework/CfgCore.h"
#include "framework/Clog.h"
#include "framework/Core.h"
#include "framework/ResSandbox.h"
#include "framework/SceneCore.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UILocker.h"
#include "level/IndicatorCore.h"
#include "level/LevelCore.h"
#include "level/TheLevel.h"
#include "level/points/LevelPointKinds.h"
#include "player/PlayerCore.h"

namespace nf {
namespace {

std::string LevelTemplatePath(int levelId) {
    return fmt::format("LevelPrefabs/{}", levelId);
}

// A save made before a death was given something to show holds the death but not what it shows now: the credits walk
// of a run whose island boss died before its lantern waited for that death stays hidden, and nothing can show it
// again. Before the levels' first load, a point that starts hidden and is saved, has no saved status, and is shown by
// the message of a death that the save holds, is shown, and saved so, as the death would have shown it in play.
void ShowWhatSavedDeathsOpened(LevelSaveCache& save, std::initializer_list<Handle<TheLevel>> levels) {
    std::vector<Handle<LevelPoint>> points;
    for (const Handle<TheLevel>& level : levels) {
        if (level) points.insert(points.end(), level->AllPoints().begin(), level->AllPoints().end());
    }
    std::set<int> deaths;
    for (const Handle<LevelPoint>& point : points) {
        if (!point || save.GetCache(point->PointId()) != PointStatus::Destroy) continue;
        for (const MsgUnit_Send& unit : point->MsgSender().messageSenders) {
            if (unit.motion == PointMotion::MonsterDead) deaths.insert(unit.messageId);
        }
    }
    if (deaths.empty()) return;
    const auto shownByADeath = [&deaths](const MsgUnit_Receive& unit) {
        return deaths.contains(unit.messageId) &&
               std::ranges::any_of(unit.messageActions,
                                   [](const MsgReceiveAction& action) { return action.action == PointAction::Show; });
    };
    bool opened = false;
    for (const Handle<LevelPoint>& point : points) {
        if (!point || !point->NeedSave() || point->InitStatus() != PointStatus::Hide) continue;
        if (save.GetCache(point->PointId()) || std::ranges::none_of(point->MessageReceives(), shownByADeath)) continue;
        save.WriteCache(point->PointId(), PointStatus::Show);
        opened = true;
    }
    if (opened) save.SendSaveToServer();
}

}  // namespace

void LevelCore::LoadLevelAndSceneByRevivePointAndMoveTo(int reviveId, bool showLoading) {
    Scheduler::Start(LoadLevelAndSceneByRevivePointAndMovePlayer(reviveId, showLoading));
}

Task LevelCore::LoadLevelAndSceneByRevivePointAndMovePlayer(int reviveId, bool showLoading) {
    if (showLoading) LoadingUI::Open();
    co_await LoadLevelAndScenesByRevivePoint(reviveId);
    // After the areas' first load: the one around the point then loads as the player lands in its trigger.
    MovePlayerToRevivePoint(reviveId);
    if (showLoading) LoadingUI::Close();
}

Task LevelCore::LoadLevelAndScenesByRevivePoint(int reviveId) {
    UILocker::LockUI(this);
    co_await LoadLevelPrivate(LevelOfPoint(reviveId));
    if (const Handle<ResSandbox> sandbox = ResSandbox::Current()) co_await sandbox->Preload();

    const int progress = levelSaveCache.GetGameProgress();
    const Ref<RevivePoint_Arg> revive = GetReviveParam(reviveId);
    const std::string scene = revive ? revive->SceneAt(progress) : std::string();
    if (scene.empty()) {
        Clog::LogEF("没找到对应进度{0}的关卡，复活点id是:{1}", progress, reviveId);
        // The player must not be left without input.
        UILocker::UnlockUI(this);
        co_return;
    }
    co_await SceneCore::Ins().LoadSceneCo(scene);

    ShowWhatSavedDeathsOpened(levelSaveCache, {curLoadTheLevel, curEnemyLevel});
    if (curLoadTheLevel) curLoadTheLevel->LoadLevel();
    if (curEnemyLevel) curEnemyLevel->LoadLevel();
    AssetMgr::UnloadUnusedAsset();
    UILocker::UnlockUI(this);
}

Task LevelCore::LoadLevelPrivate(int levelId) {
    if (curLoadTheLevel && curLoadTheLevel->LevelId() == levelId) co_return;
    UnloadEnemyLevel();
    UnloadLevel();

    const auto arrived = std::make_shared<bool>(false);
    AssetMgr::LoadObjectAsync(LevelTemplatePath(levelId), {},
                              {this, [this, levelId, arrived](Handle<SceneObject> made) {
                                   *arrived = true;
                                   if (!made) return;
                                   made->SetName(std::to_string(levelId));
                                   curLoadTheLevel = AssetMgr::ComponentOf<TheLevel>(made, LevelTemplatePath(levelId));
                                   ResSandbox::SetCurrent(made->GetComponent<ResSandbox>());
                                   Core::AddDontDestroy(*made);
                               }});
    co_await Until([arrived] { return *arrived; });
    if (!curLoadTheLevel) {
        Clog::LogEF("the level {0} has no template", levelId);
        co_return;
    }
    if (curLoadTheLevel->GetLevelType() != LevelType::Challenge && levelId != kTestLevel) LoadEnemyLevel(false);
}

void LevelCore::LoadEnemyLevel(bool firstLoad) {
    const GameProgressConfig* row = GetProgressConfig();
    if (!row || row->EnemyLevelId <= 0) return;
    if (curEnemyLevel && curEnemyLevel->LevelId() == row->EnemyLevelId) return;
    const std::string path = LevelTemplatePath(row->EnemyLevelId);
    const Handle<SceneObject> made = AssetMgr::LoadObjectSync(path);
    if (!made) {
        Clog::LogEF("the enemy level {0} has no template", row->EnemyLevelId);
        return;
    }
    made->SetName(std::to_string(row->EnemyLevelId));
    curEnemyLevel = AssetMgr::ComponentOf<TheLevel>(made, path);
    Core::AddDontDestroy(*made);
    if (firstLoad) curEnemyLevel->LoadLevel();
}

void LevelCore::UnloadLevel() {
    if (!curLoadTheLevel) return;
    const Handle<TheLevel> level = std::exchange(curLoadTheLevel, {});
    level->Unload();
    if (const Handle<ResSandbox> sandbox = ResSandbox::Current()) sandbox->Disposed();
    ResSandbox::SetCurrent({});
    const int levelId = level->LevelId();
    level->GetObject().DestroyNow();
    AssetMgr::ReleaseAsset(LevelTemplatePath(levelId));
    // No ring may point at an enemy of a level that has gone.
    IndicatorCore::Ins().RecycleAll();
}

void LevelCore::UnloadEnemyLevel() {
    if (!curEnemyLevel) return;
    const Handle<TheLevel> level = std::exchange(curEnemyLevel, {});
    level->Unload();
    const int levelId = level->LevelId();
    level->GetObject().DestroyNow();
    AssetMgr::ReleaseAsset(LevelTemplatePath(levelId));
}

void LevelCore::MovePlayerToRevivePoint(int reviveId) const {
    const Handle<LevelPointGear> point = GetRevivePoint(reviveId);
    if (!point) {
        Clog::LogEF("the level has no revive point {0}", reviveId);
        return;
    }
    PlayerCore::Ins().PlayerTransport(point->GetTransform().Position(), point->GetTransform().Rotation());
}

void LevelCore::PlayerRevive(Action<> callback) {
    Scheduler::Start(PlayerReviveLoadLevelAndMoveCo(std::move(callback)));
}

Task LevelCore::PlayerReviveLoadLevelAndMoveCo(Action<> callback) {
    LoadingUI::Open();
    co_await NextFrame();
    co_await LoadLevelAndSceneByRevivePointAndMovePlayer(CurRevivePointUnitId, false);
    callback();
    LoadingUI::Close();
}

const GameProgressConfig* LevelCore::GetProgressConfig() const {
    const int progress = levelSaveCache.GetGameProgress();
    const int difficulty = Core::Ins().GameDifficulty();
    for (const GameProgressConfig& row : CfgCore::Configs().TbGameProgressConfig.DataList()) {
        if (row.Progress == progress && row.Difficult == difficulty) return &row;
    }
    return nullptr;
}

}  // namespace nf
