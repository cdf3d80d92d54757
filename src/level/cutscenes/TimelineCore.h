// Starts cutscenes: the pooled templates below "Timeline/". Each `finish` runs when its cutscene completes or is
// skipped.
#pragma once

#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Maths.h"
#include "framework/CoreComponent.h"

namespace nf {

class LevelEnemy;
class SceneObject;
class TimelineBase;
class Transform;

class TimelineCore : public CoreComponent<TimelineCore> {
public:
    static constexpr const char* TimelineZhuaQuPath = "Timeline/TL_{0}_ZhuaQu_{1}";
    static constexpr const char* TimelineAssassinPath = "Timeline/TL_{0}_Assassin_{1}";
    static constexpr const char* TimelinePlayerDeadPath = "Timeline/TL_Player_Dead";
    static constexpr const char* TimelinePlayerRevivePath = "Timeline/TL_Player_Revive";
    static constexpr const char* TimelinePlayerReviveRoomPath = "Timeline/TL_Player_ReviveRoom";
    static constexpr const char* TimelineCommonPath = "Timeline/{0}";

    /// The template of an enemy's cutscene: kinds of enemy share the cutscenes of their family.
    static std::string ZhuaQuPath(std::string_view enemyClass, bool dead);
    static std::string AssassinPath(std::string_view enemyClass, bool dead);

    /// Shows the skip button, unless this is the first time that the device sees what the key stands for.
    static void OfferSkip(const std::string& key);

    /// A story cutscene, in world coordinates. Live enemies are not drawn into it.
    void PlayScene(const std::string& name, bool canJump, Action<> finish);
    /// At the place, and through the cutscene's own Camera.
    void PlayBackHome(const std::string& name, const Transform& place, Action<> finish);

    /// The game goes on during this one.
    void PlayerDead(Action<> finish);
    void PlayerRevive(Action<> finish);
    void PlayerReviveRoom(Vector3 position, Vector3 euler, Action<> finish);

    /// The enemy seizes the player, who may die of it.
    Handle<TimelineBase> PlayEnemyZhuaQu(Handle<LevelEnemy> enemy, bool dead, Action<> finish);
    /// The player stabs the enemy, who may die of it. If the kind has no such cutscene, it finishes at once.
    Handle<TimelineBase> PlayerEnemyAssassin(Handle<LevelEnemy> enemy, bool dead, Action<> finish);

    // Into and out of the lift, on floor 1, 2, 3 or -1.
    void PlayJinDianTi(int floor, Action<> finish);
    void PlayChuDianTi(int floor, Action<> finish);
    struct DianTiObjects {
        Handle<SceneObject> anchor, lift;
    };
    /// Empty for any other floor.
    static DianTiObjects GetDianTiObj(int floor, bool entering);
    /// Whether the loaded scene has the car and both cutscenes' spots of that floor's lift.
    static bool CanStageLift(int floor);

    void PlayerBoss1Born(Action<> finish) { PlayBoss("TL_Boss1_Born", std::move(finish)); }
    void PlayerBoss2Born(Action<> finish) { PlayBoss("TL_Boss2_Born", std::move(finish)); }
    void PlayerBoss2Dead(Action<> finish) { PlayBoss("TL_Boss2_Dead", std::move(finish)); }
    void PlayerBoss3Born(Action<> finish) { PlayBoss("TL_Boss3_Born", std::move(finish)); }
    void PlayerBoss4Born(Action<> finish) { PlayBoss("TL_Boss4_Born", std::move(finish)); }
    void PlayerBoss4Dead(Action<> finish) { PlayBoss("TL_Boss4_Dead", std::move(finish)); }

private:
    static Handle<TimelineBase> Spawn(const std::string& path);
    void PlayLift(const std::string& name, int floor, bool entering, Action<> finish);
    void PlayBoss(const std::string& name, Action<> finish);
};

}  // namespace nf
