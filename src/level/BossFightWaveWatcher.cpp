/*
 * Recounts the dead of the current wave each frame, and calls NextWave once that count equals the
 * wave's size. NextWave shows the following wave's enemies or, past the last one, calls FightOver.
 * The first wave gets no Show message from here. All of it hangs on _currentWave: when it reaches
 * the number of waves, updates do nothing until Restart sets it back to 0.
 */
#include "level/BossFightWaveWatcher.h"

#include "enemies/EnemyBase.h"
#include "engine/core/Fields.h"
#include "level/LevelCore.h"
#include "level/points/LevelPointKinds.h"

namespace nf {

void BossWaveUnit::Describe(Fields& fields) {
    fields.Optional("enemyList", enemyList);
    fields.Optional("waveClearId", waveClearId);
}

void BossFightWaveWatcher::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("Wave", Wave);
    fields.Optional("deadEventIdList", deadEventIdList);
    fields.Optional("endTimelineName", endTimelineName);
    fields.Method("Init", this, &BossFightWaveWatcher::Init);
    fields.Method("OnReset", this, &BossFightWaveWatcher::OnReset);
}

void BossFightWaveWatcher::OnEnabled() {
    Restart();
}

void BossFightWaveWatcher::Restart() {
    _currentWave = 0;
    _deadCount = 0;
}

void BossFightWaveWatcher::OnUpdate(float) {
    // An empty Wave list stops here too, so it never leads to FightOver.
    if (_currentWave >= static_cast<int>(Wave.size())) return;
    const BossWaveUnit& wave = Wave.at(static_cast<size_t>(_currentWave));
    // A point whose enemy was never spawned keeps its wave going: the wave waits for it to be shown and killed.
    _deadCount = static_cast<int>(std::ranges::count_if(wave.enemyList, [](const Handle<LevelPointEnemy>& point) {
        if (!point) return false;
        const Handle<EnemyBase> enemy = point->Instance<EnemyBase>();
        return enemy && enemy->IsDead();
    }));
    // With three enemies, two dead keep the wave going and the third ends it. A wave that lists no
    // enemies passes at once, as 0 equals 0.
    if (_deadCount == static_cast<int>(wave.enemyList.size())) NextWave();
}

void BossFightWaveWatcher::NextWave() {
    // With two waves, the first call goes from 0 to 1 and shows the second; the next goes to 2 and
    // ends the fight.
    ++_currentWave;
    if (_currentWave >= static_cast<int>(Wave.size())) {
        FightOver();
        return;
    }
    const BossWaveUnit& wave = Wave.at(static_cast<size_t>(_currentWave));
    for (const Handle<LevelPointEnemy>& point : wave.enemyList) {
        if (point) point->SelfMessage(PointAction::Show);
    }
    if (wave.waveClearId > 0) LevelCore::Ins().SendUnitMessage({.messageId = wave.waveClearId});
}

void BossFightWaveWatcher::FightOver() {
    for (const int id : deadEventIdList) {
        if (id > 0) LevelCore::Ins().SendUnitMessage({.messageId = id});
    }
    if (!endTimelineName.empty()) {
        for (const BossWaveUnit& wave : Wave) {
            for (const Handle<LevelPointEnemy>& point : wave.enemyList) {
                // Points without a spawned enemy have no body to hide and are passed over.
                if (const Handle<EnemyBase> enemy = point ? point->Instance<EnemyBase>() : nullptr) {
                    enemy->BodyRenderActive(false);
                }
            }
        }
    }
    if (!Wave.empty() && !Wave.front().enemyList.empty() && Wave.front().enemyList.front()) {
        Wave.front().enemyList.front()->SetStatus(PointStatus::Hide);
    }
}

}  // namespace nf
