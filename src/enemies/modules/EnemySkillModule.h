// Chooses a fighting enemy's next skill: by lot among those in range, weighted by how well each fits.
#pragma once

#include <vector>

#include "enemies/modules/IEnemyModule.h"

namespace nf {

class EnemySkillBase;

class EnemySkillModule : public Object, public IEnemyModule {
public:
    void OnUpdate(float dt) override;
    void OnPause() override;
    void OnResume() override;
    void Reset() override { OnExitFight(); }
    void Dispose() override { BreakEnd(); }

    Handle<EnemySkillBase> CurReleaseSkill() const { return curReleaseSkill; }
    bool IsReleasingSkill() const { return static_cast<bool>(curReleaseSkill); }

    // A release ends in one of these three ways.
    /// It has run its course. A tired enemy then confronts the player.
    void ReleaseEnd();
    void BreakEnd() { End(true); }
    void OnExitFight();

private:
    void End(bool broken);
    void UpdateSkill(float dt);
    void UpdateSkillPool();
    void StandBy(float dt);
    void UpdateSkillWeight();
    void TryReleaseSkill();

    std::vector<Handle<EnemySkillBase>> skillRandomPool;
    Handle<EnemySkillBase> curReleaseSkill;
    /// Seconds for which nothing has been in range.
    float noSkillTime = 0;
    /// How far the player is for the skills, as the pool was last made.
    float playerReach = 0;
};

}  // namespace nf
