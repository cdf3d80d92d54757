// The manager of the player character, and everybody's way to it. It spawns the player, holds the touch controls'
// input and the buffs, puts the player into the boat, and revives them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Maths.h"
#include "framework/CoreComponent.h"
#include "player/PlayerAttr.h"
#include "player/PlayerBuff.h"

namespace nf {

class AimAssistTarget;
class AudioSourceProxy;
class PlayerCharacterCtrl;
class PlayerInstance;
class SceneObject;
class Transform;

/// Where the map shows the player.
struct PlayerMapInfo {
    int floorLayer = 0;  ///< The navigation area underfoot; 0 in the boat, -1 where none lies near.
    Vector3 pos;
    Vector3 rot;  ///< Euler angles.
};

class PlayerCore : public CoreComponent<PlayerCore> {
public:
    Task Init() override;
    void OnUpdate(float dt) override;

    /// Spawns the player at the origin. It lasts until a restart.
    Task LoadPlayerTemplate_EnterGame();

    /// Both are empty until a game is entered.
    const Handle<PlayerInstance>& Player() const { return player; }
    Handle<PlayerCharacterCtrl> PlayerCtrl() const;
    /// Made by Init(), or by the first reader that comes before it.
    nf::PlayerAttr& PlayerAttr() {
        if (!attributes) attributes.emplace();
        return *attributes;
    }

    bool IsPlayerDead() const;
    /// False without a player, while dead, in an assassination and while input is locked.
    bool CanMove() const;
    /// At the feet. Without a player, this is zero and the next two are far above the world.
    Vector3 PlayerPosition() const;
    Vector3 GetPlayerPos() const;
    /// The chest, which enemies shoot at.
    Vector3 GetPlayerAimPos() const;
    PlayerMapInfo GetPlayerMapInfo() const;
    /// Arrives at a standstill.
    void PlayerTransport(Vector3 position, Quaternion rotation);
    /// From "(x, y, z)|(Euler angles)".
    void PlayerTransport(const std::string& args);

    /// x to the right and y forwards. It holds until the next call.
    void MoveInput(Vector2 direction);
    /// Degrees to the right and upwards, before sensitivity. It counts for one frame.
    void RotateInput(Vector2 delta);
    Vector2 MoveDir() const { return moveDir; }
    Vector2 RotateDir() const { return rotateDir; }
    /// Steers straight from the keys, once a frame, for play without the heads-up display. The game does not call it:
    /// there the same keys are fingers on the display's controls.
    void UpdateKeyBoardInput();

    /// A bonus or protection that is already there stacks up to `maxValue`; a debuff stays as it is.
    void AddBuff(PlayerBuffType type, float lastTime, float value, float maxValue);
    void ForceRemoveBuff(PlayerBuffType type);
    void ForceRemoveAllBuff();
    /// Empty unless it is active.
    Handle<PlayerBuff> GetCurBuff(PlayerBuffType type) const;
    bool ContainsBuff(PlayerBuffType type) const { return static_cast<bool>(GetCurBuff(type)); }
    float GetBuffValue(PlayerBuffType type) const;
    /// In the order added.
    const std::vector<Ref<PlayerBuff>>& CurPlayerBuffs() const { return buffs; }

    // In pairs.
    void DriveBoat(const Transform& boat);
    void LeaveBoat(const Transform& shore);
    bool IsInBoat() const { return isInBoat; }
    /// The hull around the player, whose first child is the spray, and its engine. Empty on foot.
    const Handle<SceneObject>& BoatObj() const { return boatObj; }
    const Handle<AudioSourceProxy>& BoatAudioProxy() const { return boatAudioProxy; }

    /// A level message may name a cutscene for the player; none is played.
    void PlayTimeline(const std::string& /*timelineName*/) {}

    /// Reloads what the revive point needs, and gets the player up there.
    void PlayerRevive();
    void DeadAdd() { ++deadCount; }
    /// Deaths that the server has not been told of.
    int DeadCount() const { return deadCount; }
    void ClearDeadCount() { deadCount = 0; }
    /// Reports them, and the time played.
    void SyncDeadAndTimer();

    void AddAimAssistPoint(Handle<AimAssistTarget> target) { aimAssistTargets.push_back(std::move(target)); }
    void RemoveAimAssistPoint(const Handle<AimAssistTarget>& target) { std::erase(aimAssistTargets, target); }
    const std::vector<Handle<AimAssistTarget>>& AimAssistTargets() const { return aimAssistTargets; }

private:
    void UpdateBuffs(float dt);

    Handle<PlayerInstance> player;
    std::optional<nf::PlayerAttr> attributes;
    std::vector<Ref<PlayerBuff>> buffs;
    std::vector<Handle<AimAssistTarget>> aimAssistTargets;
    int deadCount = 0;

    Vector2 moveDir, rotateDir;
    bool keysWereMoving = false;

    bool isInBoat = false;
    Handle<SceneObject> boatObj;
    Handle<AudioSourceProxy> boatAudioProxy;
    float originHeight = 0, originRadius = 0;  ///< Of the capsule on foot.
};

}  // namespace nf
