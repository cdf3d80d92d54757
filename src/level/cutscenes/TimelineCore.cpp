#include "level/cutscenes/TimelineCore.h"

#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"

namespace nf {

// Until the cutscenes of these moments are there, each finishes at once.

void TimelineCore::PlayerDead(Action<> finish) {
    if (finish) finish();
}

namespace {

/// A cutscene takes the player's hands back to rest as it starts.
void FinishAtOnce(const Action<>& finish) {
    if (const auto& player = PlayerCore::Ins().Player()) player->Player_None();
    if (finish) finish();
}

}  // namespace

void TimelineCore::PlayerRevive(Action<> finish) {
    FinishAtOnce(finish);
}

void TimelineCore::PlayerReviveRoom(Vector3, Vector3, Action<> finish) {
    FinishAtOnce(finish);
}

Handle<TimelineBase> TimelineCore::PlayerEnemyAssassin(Handle<LevelEnemy>, bool, Action<> finish) {
    if (finish) finish();
    return nullptr;
}

}  // namespace nf
