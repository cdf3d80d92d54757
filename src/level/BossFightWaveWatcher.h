// Runs a fight in waves: when every enemy of the current wave is dead, the next wave is shown, and when the last is
// cleared, the level hears the fight's end. Placed in the scene of the fight; starts over whenever it is enabled.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace nf {

class LevelPointEnemy;

struct BossWaveUnit {
    void Describe(Fields& fields);

    std::vector<Handle<LevelPointEnemy>> enemyList;
    /// A level message sent when this wave starts; 0 for none. The first wave's is never sent.
    int waveClearId = 0;
};

class BossFightWaveWatcher : public Component {
public:
    void Describe(Fields& fields) override;

    void Init() { Restart(); }
    void OnReset() { Restart(); }
    /// Once a frame while enabled.
    void OnUpdate(float dt) override;
    void NextWave();
    void FightOver();

    int CurrentWave() const { return _currentWave; }

private:
    void OnEnabled() override;
    void Restart();

    std::vector<BossWaveUnit> Wave;
    std::vector<int> deadEventIdList;
    /// Set when a cutscene ends the fight: the bodies are hidden for it.
    std::string endTimelineName;

    int _currentWave = 0;
    int _deadCount = 0;
};

}  // namespace nf
