// The manager of the level world. Each group of operations below has a source file of its own.
//
// A revive point's id names its level. With the story's step it also decides the scene, and the step and the difficulty
// decide the enemy level: a second template, which holds only enemies.
#pragma once

#include <set>

#include "engine/core/Task.h"
#include "framework/CoreComponent.h"
#include "level/ChallengeHandlerBase.h"
#include "level/LevelIds.h"
#include "level/points/LevelMessages.h"
#include "level/points/LevelPointArg.h"
#include "level/points/LevelSaveCache.h"

namespace nf {

class DropReward;
class EnemyBase;
class LevelEnemy;
class LevelPointEnemy;
class LevelPointGear;
class TheLevel;
struct GameProgressConfig;
struct LevelTipSO;
struct MapInfo;
struct LevelTipUnit;
enum class EnterFightWay;

/// How a run ended, as the server numbers it.
enum class BackMethod { None, Completed, Died, Left };

enum class FightState { Calm, Alert, Fight };

/// The results of the last completed run.
struct GameRecord {
    void Describe(Fields& fields);

    int Difficult = 0, DeadCount = 0, PassTime = 0, KillCount = 0, ConsumeAmmo = 0;
};

class LevelCore : public CoreComponent<LevelCore> {
public:
    Task Init() override;
    void OnUpdate(float dt) override;
    void OnGetLevelData(const protos::LoginResp& login);

    // Points, messages and objectives (LevelCore.cpp).

    /// Both are empty before the first load. Challenges and the test level have no enemy level.
    Handle<TheLevel> CurLevel() const { return curLoadTheLevel; }
    Handle<TheLevel> CurEnemyLevel() const { return curEnemyLevel; }
    bool IsInBedroom() const;
    bool IsInChallenge() const;

    /// Goes to the save cache.
    void CachePointStatus(int pointId, PointStatus status) { levelSaveCache.WriteCache(pointId, status); }
    /// -1 for a point that has never changed.
    int GetPointStatus(int pointId) const;

    // Each is empty if the current level has no such point.
    Handle<LevelPoint> GetPoint(int pointId) const;
    Handle<LevelPointGear> GetRevivePoint(int pointId) const;
    /// Read afresh from the point's text.
    Ref<RevivePoint_Arg> GetReviveParam(int pointId) const;

    void RegisterReceiver(LevelPointMsgReceiver& receiver) { messages.Register(receiver); }
    void UnRegisterReceiver(LevelPointMsgReceiver& receiver) { messages.UnRegister(receiver); }
    /// From code: SendUnitMessage({.messageId = 45}).
    void SendUnitMessage(const MsgUnit_Send& message, Handle<LevelPoint> sender = {}) {
        messages.Send(message, sender);
    }

    /// The objective; null if there is none. A new one switches its red dot on.
    const LevelTipUnit* GetCurTip();
    /// The map's description of the floors; null if the package has none.
    const MapInfo* GetMapInfo() const { return mapInfo.get(); }

    // Loading (LevelCoreLoading.cpp). Transport.h has the way to a revive point of the same level.

    /// Locks input, loads the point's level unless it is there, always reloads its scene, and moves the player.
    Task LoadLevelAndSceneByRevivePointAndMovePlayer(int reviveId, bool showLoading);
    /// Loads a challenge's level, and takes out the weapon for it.
    Task EnterChallengeLevel(int reviveId);
    /// Starts that task.
    void LoadLevelAndSceneByRevivePointAndMoveTo(int reviveId, bool showLoading);
    /// The same for the current revive point. Calls back while the loading screen is still up.
    void PlayerRevive(Action<> callback);
    void MovePlayerToRevivePoint(int reviveId) const;
    void MovePlayerToCurRevivePoint() const { MovePlayerToRevivePoint(CurRevivePointUnitId); }

    // The run (LevelCoreProgress.cpp).

    /// Pauses the game until the server has answered, and tells `done` whether it agreed.
    void ChangeRevivePoint(int pointId, Action<bool> done);
    /// The row of this step and difficulty; null if there is none.
    const GameProgressConfig* GetProgressConfig() const;
    /// Moves the story on, if this is the point that ends its step, and calls back once the server has answered.
    /// Returns whether it is: false, and no call back, when no row of this step and difficulty names the point.
    bool TryAddGameProgress(int pointId, Action<> callback = {});
    /// Ends the run. Calls back once the bedroom has begun to load.
    void BackToBedroom(BackMethod method, Action<> callback = {});
    /// The closing credits, through which the player can only walk.
    void ShowFinal();
    void HideFinal();
    /// The record of a completed run stays on the device until its window is closed: a quit before that shows it at
    /// the next login. Makes it gameRecord, and says whether there is one of this account's still to show.
    bool TakeUnseenRecord();
    void MarkRecordSeen() const;

    // Enemies (LevelCoreEnemies.cpp).

    /// Of the enemy level, or of the current one if there is none. Empty if there is no such point.
    Handle<LevelPointEnemy> GetEnemy(int pointId) const;
    /// Those that are loaded and shown.
    std::vector<Handle<LevelEnemy>> GetEnemysByDistance(Vector3 center, float radius) const;
    void ResetEnemy();
    void MakeNoise(int noiseId, Vector3 position);

    void OnEnemyEnterFight(Handle<EnemyBase> enemy, EnterFightWay way);
    void OnEnemyExitFight(Handle<EnemyBase> enemy);
    void OnEnemyEnterAlert(Handle<LevelEnemy> enemy);
    void OnEnemyExitAlert(Handle<LevelEnemy> enemy) { std::erase(alertEnemy, enemy); }
    void ClearEnemyFight() { fightEnemy.clear(); }
    bool IsEnemyInFightOrAlert(const Handle<LevelEnemy>& enemy) const;
    FightState GetCurEnemyFightState() const;
    int GetAllEnterFightEnemyCount() const { return static_cast<int>(fightEnemy.size()); }
    /// In the order in which they joined the fight.
    const std::vector<Handle<LevelEnemy>>& FightEnemies() const { return fightEnemy; }

    // Drops and pick-ups (LevelCoreDrops.cpp).

    /// Throws the drop out from that position. The oldest makes way if there are too many.
    void GenDrop(const protos::DropItem& drop, Vector3 position);
    /// Tells `done` whether the server agreed, before the drop goes back to its pool.
    void PickUpDrop(int uuid, Action<bool> done);
    /// The items and the experience of a kill.
    void HandleExp(const protos::LevelDropResp& reply);
    /// True the first time that this device asks about the item.
    bool FirstGetProp(int itemId);
    /// After a pick-up: notes it, if the item or the point can be had only once.
    void TryAddOneProp(int propId, int pointId);
    /// By an item's or a point's id.
    bool IsOnceTaken(int id) const { return curOncePropList.contains(id); }

    // Challenges (LevelCoreChallenges.cpp).

    /// Enters the level of the row, once the server has answered, with the handler of the row's kind.
    void StartChallenge(const ChallengeConfig& row);
    /// The same, with a handler made beforehand.
    void StartChallenge(Ref<ChallengeHandlerBase> handler);
    /// Empty unless one is running.
    Handle<ChallengeHandlerBase> ChallengeHandler() const { return challengeHandler; }
    void FinishChallenge();
    void ClearChallenge();
    void ChallengeFinishBackroom();
    void SweepChallenge(int taskId);
    /// Tells the server what has become of a failed challenge.
    void ChallengeTaskStatus(int type);
    /// One above the highest star whose challenges are all passed.
    int GetChallengeUnlockStar() const;

    LevelSaveCache levelSaveCache;
    int CurRevivePointUnitId = kFirstRevivePoint;
    int LastRevivePointUnitId = kFirstRevivePoint;
    /// The highest difficulty that may be chosen.
    int CurUnlockedDifficult = 0;
    /// Unless it is None, the game is entered in the bedroom.
    BackMethod backBedRoomMode = BackMethod::None;
    GameRecord gameRecord;
    std::vector<int> ChallengePassedList;
    int SweepNum = 0;
    bool ShowChallengeFailed = false;

private:
    struct Drop {
        int uuid;
        Handle<Component> reward;  ///< A DropReward.
    };

    Task LoadLevelAndScenesByRevivePoint(int reviveId);
    Task LoadLevelPrivate(int levelId);
    Task PlayerReviveLoadLevelAndMoveCo(Action<> callback);
    void LoadEnemyLevel(bool firstLoad);
    void UnloadLevel();
    void UnloadEnemyLevel();

    void EndRun(BackMethod method, int difficulty, const protos::SyncBackTypeResp& reply);
    /// Every enemy point that the player can meet: the step's layer's, then the story level's own, where a boss
    /// whose form moves the story on stands.
    std::vector<Handle<LevelPointEnemy>> EnemyPoints() const;

    void SyncDrops(const protos::LoginResp& login);
    DropReward& SpawnDrop(int uuid);
    void TakeDrop(int uuid, const protos::PickUpDropResp& reply);
    void GamePassClearDrops();

    MessageRegistry messages;
    Handle<TheLevel> curLoadTheLevel, curEnemyLevel;
    std::shared_ptr<LevelTipSO> levelTipSO;
    std::shared_ptr<MapInfo> mapInfo;
    int mainTargetTip = 0;
    std::vector<Handle<LevelEnemy>> fightEnemy, alertEnemy;
    std::vector<Drop> curDropObjs;  ///< The oldest first.
    std::set<int> curOncePropList;
    std::vector<int> firstPropGetList;
    Ref<ChallengeHandlerBase> challengeHandler;
};

}  // namespace nf
