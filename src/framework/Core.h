// The root of the game's logic. It brings the managers up and updates them, logs the player in, takes them into a
// level, and restarts the game.
#pragma once

#include <string>

#include "framework/SceneSingleton.h"

namespace protos {
class LoginResp;
}

namespace nf {

enum class EGameStatus {
    Loading,
    UIScene,  ///< The menus of the start scene.
    Game,     ///< Inside a level.
    Pause,
};

/// As the server numbers them.
enum class LoginMethod {
    Account = 1,  ///< Also a visitor who comes back.
    Platform = 2,
    NewVisitor = 3,
};

class Core : public SceneSingleton<Core> {
public:
    /// Handlers run every frame after the managers, with its game seconds. One that is added twice runs twice.
    static void RegisterUpdate(Action<float> handler);
    static void UnRegisterUpdate(const Action<float>& handler);
    /// Keeps the object across scene loads, until a restart.
    static void AddDontDestroy(SceneObject& object) { Scenes::KeepAcrossLoads(object); }

    EGameStatus GetGameStatus() const { return status; }
    /// A change sends GameStatusChange.
    void SetGameStatus(EGameStatus newStatus);

    /// Hands the reply to the managers, then sends OnLoginSuccess.
    void Login(const std::string& key, LoginMethod method);
    void RequestNotice();
    /// From the start screen to the current revive point, or with `test` to the test level.
    void OnClickEnterGame(bool test);
    /// From inside a level to another start point.
    void StartNewGameInGame(int reviveId, int gameDiff);

    /// Destroys every object and manager before it returns, and boots again at the end of the frame. The caller must
    /// use none of them afterwards.
    void RestartGame_JIT();

    int Uid() const { return uid; }
    const std::string& Nickname() const { return nickname; }
    bool IsNameChanged() const { return nameChanged; }
    /// The server has accepted a new nickname.
    void Rename(std::string newNickname);

    int GameDifficulty() const { return gameDifficulty; }
    void SetGameDifficulty(int difficulty) { gameDifficulty = difficulty; }
    /// -1 until the start-up has ended.
    int BedRoomRevivePointId() const { return bedRoomRevivePointId; }

    /// Game seconds of play since the level was entered or the count was cleared.
    float PassTime() const { return passTime; }
    void StopPassTimer();
    void ClearPassTimer() { passTime = 0; }

    void OnApplicationPause(bool paused) override;

private:
    void OnCreated() override;
    void OnUpdate(float dt) override;

    Task InitManagers();
    Task EnterUIScene();
    void OnGlobalTip(const std::string& type);
    void OfferRestart(int textId);

    void OnLoginResp(const protos::LoginResp& resp);
    void ApplyLogin(const protos::LoginResp& resp);

    Task EnterGame(bool test);
    /// The two opening cutscenes of a new player, then the first lesson.
    void PlayOpenings();
    void OnOpeningsSeen();
    Task ChangeStartPoint(int reviveId, int gameDiff);
    void StartPassTimer();
    Task UpdatePassTimer();

    EGameStatus status = EGameStatus::Loading;
    int uid = 0;
    std::string nickname;
    bool nameChanged = false;
    int gameDifficulty = 0;
    int bedRoomRevivePointId = -1;
    float passTime = 0;
    TaskHandle passTimer = 0;
};

}  // namespace nf
