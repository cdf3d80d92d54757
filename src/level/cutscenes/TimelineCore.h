// Starts cutscenes: the pooled templates below "Timeline/". Each `finish` runs when its cutscene completes or is
// skipped.
#pragma once

#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Maths.h"
#include "framework/CoreComponent.h"

namespace nf {

class LevelEnemy;
class TimelineBase;
class Transform;

class TimelineCore : public CoreComponent<TimelineCore> {
public:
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

    void PlayerBoss1Born(Action<> finish) { PlayBoss("TL_Boss1_Born", std::move(finish)); }
    void PlayerBoss2Born(Action<> finish) { PlayBoss("TL_Boss2_Born", std::move(finish)); }
    void PlayerBoss2Dead(Action<> finish) { PlayBoss("TL_Boss2_Dead", std::move(finish)); }
    void PlayerBoss3Born(Action<> finish) { PlayBoss("TL_Boss3_Born", std::move(finish)); }
    void PlayerBoss4Born(Action<> finish) { PlayBoss("TL_Boss4_Born", std::move(finish)); }
    void PlayerBoss4Dead(Action<> finish) { PlayBoss("TL_Boss4_Dead", std::move(finish)); }

private:
    void PlayBoss(const std::string& name, Action<> finish);
};

}  // namespace nf
