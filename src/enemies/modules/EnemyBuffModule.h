// Status effects. Hits build up fire, electricity and ice, each of which wears off again or, at its threshold, sets in.
#pragma once

#include <array>
#include <initializer_list>

#include "enemies/modules/EnemyBuffs.h"
#include "enemies/modules/IEnemyModule.h"

namespace nf {

class EnemyBuffModule : public Object, public IEnemyModule {
public:
    /// Also while the enemy is paused: a freeze is itself a pause, and must end.
    void OnUpdate(float dt) override;
    /// The thresholds stay as high as earlier effects have left them.
    void Reset() override;

    void OnAbnormalHurt(const ToEnemyDamage& damage, double finalDamage);
    /// One that is active only starts its time over. Empty for a type that has no effect on enemies.
    Handle<EnemyBuffBase> AddBuff(EnemyBuffType type, float time, const std::string& args = {});
    void ForceRemoveBuff(EnemyBuffType type);
    void ClearAllBuff();

    /// Empty unless it is active.
    Handle<EnemyBuffBase> GetBuff(EnemyBuffType type) const;
    bool ContainsBuff(EnemyBuffType type) const { return static_cast<bool>(GetBuff(type)); }
    bool ContainsOneBuff(std::initializer_list<EnemyBuffType> types) const;
    int GetAbnormalBuffCount() const { return static_cast<int>(buffs.size()); }

    /// The share of a hit's build-up that counts.
    float GetAbnormalResistant(EnemyBuffType type) const;
    /// The build-up as a share of its threshold.
    float GetBuffAccPercent(EnemyBuffType type) const;

private:
    static constexpr size_t kKindCount = 3;

    struct Meter {
        float buildUp = 0;
        float sinceLastHit = 0;  ///< Seconds.
        size_t patienceIndex = 0;
    };

    float Threshold(size_t kind) const;
    void Recover(float dt);

    std::array<Meter, kKindCount> meters;
    std::vector<Ref<EnemyBuffBase>> buffs;  ///< In the order in which they began.
};

}  // namespace nf
