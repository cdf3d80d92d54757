// The status effects themselves: burning, paralysis and frost.
#pragma once

#include <string>
#include <vector>

#include "enemies/ToEnemyDamage.h"
#include "engine/core/Object.h"

namespace nf {

class AudioSourceProxy;
class EnemyBase;
class ParticleProxy;

class EnemyBuffBase : public Object {
public:
    virtual EnemyBuffType BuffType() const = 0;

    virtual void OnAdd(EnemyBase& enemy, float time, const std::string& args);
    virtual void OnUpdate(float dt) { lastTime += dt; }
    virtual void OnRemove();
    void OnResetTime() { lastTime = 0; }
    bool IsOver() const { return lastTime >= totalTime; }
    /// Too young to be shattered.
    virtual bool IsInProtectTime() const { return false; }
    /// The share of its time that is left.
    float GetPercent() const { return 1 - lastTime / totalTime; }

    // What it shows and sounds like, for as long as it lasts. A skill can put its own in their place.
    void ManualAddEffect(Handle<ParticleProxy> effect) { allEffects.push_back(std::move(effect)); }
    void ManualClearEffect();
    void ManualAddAudio(Handle<AudioSourceProxy> sound) { buffAudio = std::move(sound); }
    void ManualClearAudio();

protected:
    void ShowEffect(const char* name);

    Handle<EnemyBase> owner;
    float lastTime = 0;

private:
    float totalTime = 0;
    std::vector<Handle<ParticleProxy>> allEffects;
    Handle<AudioSourceProxy> buffAudio;
};

/// At intervals, deals a share of the hit that lit it, whose damage is its argument.
class EnemyBuff_Fire : public EnemyBuffBase {
public:
    EnemyBuffType BuffType() const override { return EnemyBuffType::Fire; }
    void OnAdd(EnemyBase& enemy, float time, const std::string& args) override;
    void OnUpdate(float dt) override;

private:
    float baseBurnDamage = 0;
    double lastTick = 0;
};

class EnemyBuff_Electric : public EnemyBuffBase {
public:
    EnemyBuffType BuffType() const override { return EnemyBuffType::Electric; }
    void OnAdd(EnemyBase& enemy, float time, const std::string& args) override;
};

class EnemyBuff_Ice : public EnemyBuffBase {
public:
    EnemyBuffType BuffType() const override { return EnemyBuffType::Ice; }
    void OnAdd(EnemyBase& enemy, float time, const std::string& args) override;
    void OnRemove() override;
    bool IsInProtectTime() const override { return lastTime < 1; }

private:
    void SetFrost(float value) const;
};

}  // namespace nf
