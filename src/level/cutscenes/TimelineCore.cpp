#include "level/cutscenes/TimelineCore.h"

namespace nf {

// Until the cutscenes of these moments are there, each finishes at once.

void TimelineCore::PlayerDead(Action<> finish) {
    if (finish) finish();
}

void TimelineCore::PlayerRevive(Action<> finish) {
    if (finish) finish();
}

void TimelineCore::PlayerReviveRoom(Vector3, Vector3, Action<> finish) {
    if (finish) finish();
}

Handle<TimelineBase> TimelineCore::PlayerEnemyAssassin(Handle<LevelEnemy>, bool, Action<> finish) {
    if (finish) finish();
    return nullptr;
}

}  // namespace nf
